// The hidden credit line and the one set of dimensions that reveals it.
#include "credit_check.h"

bool CreditSumMatches(const ClassicDevelopment& development) {
  // Summed without rounding between the additions, so only an exact total of 8275 matches.
  const long double sum = static_cast<long double>(development.S) + development.Dv +
                          development.L1 + development.L2 + development.H;
  return sum == 8275;
}

const char* const kCreditText = "Разработчик программы: Kvel_KLENTORBAX.";
