// The parts of a pattern: the surface split at its seams, each part developed, given its
// allowance bands, its figures, its twin among the earlier parts and its fit on the sheet.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "flat_pattern.h"
#include "part_development.h"
#include "piece.h"
#include "seam_lines.h"
#include "unrolling.h"

namespace precise {

// Whether any seam of the list lies on a y face's middle, which splits the y faces.
bool SplitsYFaces(const std::vector<std::string>& seams);

// Allowance bands that would cross their part or each other: the allowance that alone already
// makes them cross, and the part (from 0).
class CrossingBands : public std::runtime_error {
 public:
  CrossingBands(PieceField field, std::size_t part)
      : std::runtime_error("allowance bands cross"), field(field), part(part) {}
  PieceField field;
  std::size_t part;
};

// Crossing bands in words, the allowance's figures with the decimal mark given.
PieceInputError CrossingBandsError(const CrossingBands& bands, const PieceInput& piece,
                                   char decimal_mark);

// The parts for the piece's seams and allowances with n divisions per quarter. When check_bands,
// bands that would cross the part or each other throw CrossingBands.
std::vector<PatternPart> MakeParts(const NeutralPiece& neutral, int n, const PieceInput& piece,
                                   bool check_bands);
// The same on a ring already made for the piece's seams; `whole`, when given, is the surface
// developed from the first seam round to it again, which is the one part of a single seam: that
// part takes its triangles over, leaving whole's empty.
std::vector<PatternPart> MakeParts(const Ring& ring, const PieceInput& piece, bool check_bands,
                                   PartShape* whole);

// The cutting outline's box fits the sheet one way or the other.
bool FitsSheet(const Bounds& box, const std::array<double, 2>& sheet);

// The first preset (from any side) with more parts than `parts` whose every part fits the sheet.
std::optional<SheetSuggestion> SuggestSeams(const NeutralPiece& neutral, int n,
                                            const PieceInput& piece, std::size_t parts);

}  // namespace precise
