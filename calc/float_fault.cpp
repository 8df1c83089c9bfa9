// The floating-point faults and the checked operations.
#include "float_fault.h"

#include <cassert>
#include <cmath>

namespace {

// The return after the switch covers a value outside the three enumerators, so the exception is
// never built from a missing text.
const char* FaultText(FloatFaultKind kind) {
  switch (kind) {
    case FloatFaultKind::InvalidOperation:
      return "Invalid floating point operation";
    case FloatFaultKind::DivisionByZero:
      return "Floating point division by zero";
    case FloatFaultKind::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

}  // namespace

FloatingPointFault::FloatingPointFault(FloatFaultKind kind)
    : std::runtime_error(FaultText(kind)), kind_(kind) {}

// The argument must already be finite, which the assert checks in debug builds. A value such as
// 1e400 fits the extended format but becomes infinite as a double, and raises Overflow.
double StoreDouble(long double value) {
  assert(std::isfinite(value));
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) throw FloatingPointFault(FloatFaultKind::Overflow);
  return stored;
}

long double CheckedSqrt(long double value) {
  if (value < 0) throw FloatingPointFault(FloatFaultKind::InvalidOperation);
  return std::sqrt(value);
}

// The divisor is tested before dividing: 5/0 raises DivisionByZero, 0/0 InvalidOperation. Negative
// zero compares equal to zero and is caught too.
long double CheckedDiv(long double dividend, long double divisor) {
  if (divisor == 0) {
    throw FloatingPointFault(dividend == 0 ? FloatFaultKind::InvalidOperation
                                           : FloatFaultKind::DivisionByZero);
  }
  return dividend / divisor;
}

// Zero is a pole of the logarithm, hence the same fault as 1/0.
long double CheckedLn(long double value) {
  if (value < 0) throw FloatingPointFault(FloatFaultKind::InvalidOperation);
  if (value == 0) throw FloatingPointFault(FloatFaultKind::DivisionByZero);
  return std::log(value);
}
