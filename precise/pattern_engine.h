// The precise engine: the development of any rectangle-to-round piece by triangulation.
#pragma once

#include <stdexcept>
#include <string>

#include "flat_pattern.h"
#include "piece.h"

namespace precise {

// The piece has no pattern (two circles of the construction do not meet); what() is the Russian
// message for the user.
class NoPatternError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every outline point of an automatic pattern lies within this of the exact development.
inline constexpr double kPrecisionTarget = 0.05;  // mm

// Validates the piece (PieceInputError, its figures with the decimal mark given: the full stop of
// kvel-razv general and the files, or the mark the piece was typed in) and develops it with the
// given divisions, or with the fewest that meet the precision target when piece.divisions is 0.
// NoPatternError when the piece has no pattern. A folding pattern is returned with folds_over set.
FlatPattern BuildFlatPattern(const PieceInput& piece, char decimal_mark = '.');

}  // namespace precise
