// The hidden credit line and the one set of dimensions that reveals it.
#include "credit_check.h"

bool CreditSumMatches(const TRazvDannye& razv) {
  // Summed without rounding between the additions, so only an exact total of 8275 matches.
  const long double sum = static_cast<long double>(razv.S) + razv.Dv + razv.L1 + razv.L2 + razv.H;
  return sum == 8275;
}

const char* const kCreditText = "Разработчик программы: Kvel_KLENTORBAX.";
