// Extended precision: the x87 80-bit format with a 64-bit significand.
//
// Every formula of the calculation is written in long double and rounded to double only where the
// result is stored; that only reproduces the expected digits when long double is the x87 format.
#pragma once

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must have the x87 extended exponent range");
