// What the engine throws for a piece that has no pattern, and the precision it develops to: low
// enough that every step of the construction can include it.
#pragma once

#include <stdexcept>

namespace precise {

// The piece has no pattern (two circles of the construction do not meet); what() is the Russian
// message for the user.
class NoPatternError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every outline point of an automatic pattern lies within this of the exact development.
inline constexpr double kPrecisionTarget = 0.05;  // mm

}  // namespace precise
