// The precise engine: validate, unroll with the chosen divisions, and gather the pattern.
#include "pattern_engine.h"

#include "unrolling.h"
#include "divisions_choice.h"
#include "float_fault.h"
#include "outline_crossings.h"

namespace precise {
namespace {

Point2 CentroidOf(const std::array<Point2, 3>& t) {
  return {(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
}

FlatPattern Gather(const PieceInput& piece, const NeutralPiece& neutral, const Construction& c) {
  const auto flat = [&c](int i) { return c.flat[static_cast<std::size_t>(i)]; };
  const auto space = [&c](int i) { return c.space[static_cast<std::size_t>(i)]; };
  const int n = c.n;

  FlatPatternData data;
  data.input = piece;
  data.input.divisions = n;
  data.neutral_diameter = neutral.Dn;
  data.developed_L1 = neutral.L1;
  data.developed_L2 = neutral.L2;

  const std::vector<int> outline = OutlineIndices(c);
  data.outline.reserve(outline.size());
  for (int i : outline) data.outline.push_back(flat(i));
  data.round_edge.reserve(static_cast<std::size_t>(4 * n + 1));
  for (int k = -2 * n; k <= 2 * n; ++k) data.round_edge.push_back(flat(c.Arc(k)));

  // Each corner's bend lines run to every (n / bends)-th arc point of its quarter, both ends of
  // the quarter included.
  const int every = n / piece.bends;
  const struct {
    Named corner;
    int first;  // the quarter's arc points, from first to first + n
    int sign;
  } kCorners[] = {{Named::A, 0, 1}, {Named::B, n, 1}, {Named::A1, 0, -1}, {Named::B1, n, -1}};
  for (const auto& corner : kCorners) {
    for (int k = corner.first; k <= corner.first + n; k += every) {
      data.bend_lines.push_back({flat(c.Index(corner.corner)), flat(c.Arc(corner.sign * k))});
    }
  }
  data.seam_edges = {{flat(c.Index(Named::C)), flat(c.Arc(2 * n))},
                     {flat(c.Index(Named::C1)), flat(c.Arc(-2 * n))}};

  data.named_points.push_back({"0", flat(c.Arc(0))});
  for (int named = 0; named < kNamedCount; ++named) {
    data.named_points.push_back({kNamedText[named], flat(c.Index(static_cast<Named>(named)))});
  }

  data.triangles.reserve(c.triangles.size());
  for (const TriangleIndices& t : c.triangles) {
    FlatTriangle triangle;
    for (std::size_t j = 0; j < 3; ++j) {
      triangle.flat[j] = flat(t[j]);
      triangle.space[j] = space(t[j]);
    }
    // Every triangle is unrolled counter-clockwise; one that came out flat as a line has lost
    // its face, and the pattern folds there.
    if (!(SignedArea2(triangle.flat[0], triangle.flat[1], triangle.flat[2]) > 0)) {
      data.fold_marks.push_back(CentroidOf(triangle.flat));
    }
    data.triangles.push_back(triangle);
  }
  for (const Point2& crossing : OutlineCrossings(data.outline)) data.fold_marks.push_back(crossing);
  data.folds_over = !data.fold_marks.empty();
  return FlatPattern(std::move(data));
}

}  // namespace

FlatPattern BuildFlatPattern(const PieceInput& piece) {
  ValidatePiece(piece);
  NeutralPiece neutral;
  try {
    neutral = NeutralPieceOf(piece);
  } catch (const FloatingPointFault& fault) {
    // Only dimensions near the limit of a double overflow the neutral-layer rules.
    throw NoPatternError(std::string("развертка не строится: ") + fault.what());
  }
  const Construction c = piece.divisions == 0
                             ? UnrollToPrecision(neutral, piece.bends, kPrecisionTarget)
                             : Unroll(neutral, piece.divisions);
  return Gather(piece, neutral, c);
}

}  // namespace precise
