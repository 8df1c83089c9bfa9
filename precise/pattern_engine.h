// The precise engine: the development of any rectangle-to-round piece by triangulation.
#pragma once

#include "flat_pattern.h"
#include "no_pattern.h"
#include "piece.h"

namespace precise {

// Validates the piece (PieceInputError, its figures with the decimal mark given: the full stop of
// kvel-razv general and the files, or the mark the piece was typed in) and develops it with the
// given divisions, or with the fewest that meet the precision target when piece.divisions is 0.
// NoPatternError when the piece has no pattern. A folding pattern is returned with folds_over set.
FlatPattern BuildFlatPattern(const PieceInput& piece, char decimal_mark = '.');

}  // namespace precise
