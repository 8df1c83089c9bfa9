// The floating-point faults of the calculation and the checked operations that raise them.
//
// Hardware traps stay off (the window toolkit is not written for them); instead every place where a
// fault can arise goes through one of these helpers, so no NaN or infinity is ever carried on.
#pragma once

#include <stdexcept>
#include <string>

#include "extended.h"

enum class FloatFaultKind { InvalidOperation, DivisionByZero, Overflow };

// Ends the running command; the window shows what() in the error box.
class FloatingPointFault : public std::runtime_error {
 public:
  explicit FloatingPointFault(FloatFaultKind kind);
  FloatFaultKind kind() const { return kind_; }

 private:
  FloatFaultKind kind_;
};

// Rounds an extended value to double as a store does: a finite value too large for a double
// raises "Floating point overflow".
double StoreDouble(long double value);

// Square root; a negative argument raises "Invalid floating point operation".
long double CheckedSqrt(long double value);

// Quotient; a zero divisor raises "Floating point division by zero", or "Invalid floating point
// operation" when the dividend is zero as well (0/0 is an invalid operation, not a division).
long double CheckedDiv(long double dividend, long double divisor);

// Natural logarithm; zero raises the division fault, a negative argument the invalid operation.
long double CheckedLn(long double value);
