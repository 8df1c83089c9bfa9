// The hidden credit line: shown instead of a calculation for one particular set of dimensions.
#pragma once

#include <string>

#include "classic_development.h"

// True when S + Dv + L1 + L2 + H, summed in that order in extended precision, is exactly 8275.
bool CreditSumMatches(const ClassicDevelopment& development);

// The credit line naming the developer.
extern const char* const kCreditText;
