// The precise engine: validate, unroll with the chosen divisions, and gather the pattern.
#include "pattern_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "cone_sector.h"
#include "divisions_choice.h"
#include "float_fault.h"
#include "message_figure.h"
#include "outline_crossings.h"
#include "part_development.h"
#include "pattern_parts.h"
#include "piece_reading.h"
#include "unrolling.h"

namespace precise {
namespace {

// The whole surface opened at the first seam, without allowances, as the top-level figures
// describe it; then the parts.
// The plain ring opened at x- unrolls as the construction does, step for step: its rulings' flat
// ends, taken from the construction, spare the pattern a second unrolling. The rectangle's C is
// there twice, opened: C1 with the turn's first ruling, C with its last.
std::vector<Segment2> RulingsOfConstruction(const Ring& ring, const Construction& c) {
  // Each rectangle point's construction point, by its name, matched once.
  static const std::array<Named, kRectPointCount> named_as = [] {
    std::array<Named, kRectPointCount> by_name{};
    for (int i = 0; i < kRectPointCount; ++i) {
      for (int named = 0; named < kNamedCount; ++named) {
        if (std::string_view(kNamedText[named]) == kRectPointText[i]) {
          by_name[static_cast<std::size_t>(i)] = static_cast<Named>(named);
        }
      }
    }
    return by_name;
  }();
  std::vector<Segment2> rulings;
  rulings.reserve(ring.rulings.size());
  for (std::size_t i = 0; i < ring.rulings.size(); ++i) {
    const Ruling& ruling = ring.rulings[i];
    const int point = ruling.rect - ring.RectIndex(RectPoint::P1);
    const Named at = i == 0 && static_cast<RectPoint>(point) == RectPoint::C
                         ? Named::C1
                         : named_as[static_cast<std::size_t>(point)];
    rulings.push_back({c.flat[static_cast<std::size_t>(c.Index(at))],
                       c.flat[static_cast<std::size_t>(ruling.top)]});
  }
  return rulings;
}

FlatPattern Gather(const PieceInput& piece, const NeutralPiece& neutral, int n,
                   std::optional<double> estimated_gap, const Construction* plain) {
  const bool split_y = SplitsYFaces(piece.seams);
  const Ring ring = MakeRing(neutral, n, split_y, plain);
  const int first = ring.PositionOf(piece.seams.front());
  // The plain ring's middle ruling is the seam's opposite; the general ring, with its own count
  // of rulings either side, is anchored there by name, so that opened at x- point 0 is the origin.
  std::optional<int> anchor;
  if (!neutral.Plain()) {
    anchor = ring.PositionOf(OppositeSeam(piece.seams.front()));
    if (*anchor < first) *anchor += ring.Turn();
  }
  std::vector<Segment2> known;
  if (plain != nullptr && !split_y && piece.seams.front() == "x-") {
    known = RulingsOfConstruction(ring, *plain);
  }
  PartShape whole = DevelopPart(ring, first, first + ring.Turn(), piece.bends, anchor,
                                known.empty() ? nullptr : &known);

  FlatPatternData data;
  for (const FlatTriangle& triangle : whole.triangles) {
    // Every triangle is unrolled counter-clockwise; one that came out flat as a line has lost
    // its face, and the pattern folds there.
    if (!(SignedArea2(triangle.flat[0], triangle.flat[1], triangle.flat[2]) > 0)) {
      data.fold_marks.push_back(Centroid(triangle.flat));
    }
  }
  for (const Point2& crossing : OutlineCrossings(whole.outline))
    data.fold_marks.push_back(crossing);
  data.folds_over = !data.fold_marks.empty();
  // A folding pattern is shown with its warning and refused for export; its bands are not judged.
  // Opened at one seam and anchored at its middle ruling, as a part is, the one part is the whole
  // surface just developed.
  const bool whole_is_part = !anchor || *anchor - first == ring.Turn() / 2;
  data.parts = MakeParts(ring, piece, !data.folds_over, whole_is_part ? &whole : nullptr);
  data.tables_in_part = whole_is_part && data.parts.size() == 1;

  data.input = piece;
  data.input.divisions = n;
  data.estimated_gap = estimated_gap;
  data.misses_target = estimated_gap && *estimated_gap > kPrecisionTarget;
  data.neutral_diameter = neutral.Dn;
  data.developed_L1 = neutral.L1;
  data.developed_L2 = neutral.L2;
  data.neutral_corner_radius = neutral.r;
  data.neutral_flat = neutral.F;
  if (neutral.lower == EndKind::Rect) {
    data.lower_end = {.kind = EndKind::Rect, .L1 = neutral.L1, .L2 = neutral.L2, .r = neutral.r};
  } else {
    data.lower_end = {.kind = EndKind::Round, .D = neutral.lower_D, .F = neutral.lower_F};
  }
  if (neutral.upper == EndKind::Round) {
    data.upper_end = {.kind = EndKind::Round, .D = neutral.Dn, .F = neutral.F};
  } else {
    data.upper_end = {.kind = EndKind::Rect,
                      .L1 = neutral.upper_L1,
                      .L2 = neutral.upper_L2,
                      .r = neutral.upper_r};
  }
  data.rect_edge = LowerEdgeOf(whole);
  data.cone_sector = RightConeSector(neutral);
  data.cone_apex = whole.apex;
  data.outline = std::move(whole.outline);
  data.round_edge = std::move(whole.round_edge);
  data.bend_lines = std::move(whole.bend_lines);
  data.seam_edges = {whole.seam_edges[0], whole.seam_edges[1]};
  data.named_points = std::move(whole.named_points);
  data.triangles = std::move(whole.triangles);
  data.outline_names = std::move(whole.outline_names);
  data.triangle_corners = std::move(whole.triangle_corners);
  data.bend_table = std::move(whole.bend_table);

  if (piece.sheet && !std::all_of(data.parts.begin(), data.parts.end(), [](const PatternPart& p) {
        return p.fits_sheet.value_or(false);
      })) {
    data.sheet_suggestion = SuggestSeams(neutral, n, piece, data.parts.size());
  }
  return FlatPattern(std::move(data));
}

// A tilted piece is refused by its steeper tilt, the field to change; any other says what to do.
[[noreturn]] void RefuseOutOfReach(const PieceInput& piece, int most, char decimal_mark) {
  const std::string reach = "развертка не строится с точностью 0.05 мм даже при " +
                            std::to_string(most) + " делениях на четверть";
  if (piece.tilt_x == 0 && piece.tilt_y == 0) {
    throw NoPatternError(reach + ": задайте число делений явно");
  }
  const bool by_x = std::abs(piece.tilt_x) >= std::abs(piece.tilt_y);
  const double tilt = by_x ? piece.tilt_x : piece.tilt_y;
  throw PieceInputError(by_x ? PieceField::TiltX : PieceField::TiltY,
                        "при наклоне " + MessageFigure(tilt, decimal_mark) + "° " + reach +
                            ": уменьшите наклон или задайте число делений явно");
}

// Develops a valid piece with its own bend lines per quarter.
FlatPattern BuildWithBends(const PieceInput& piece, const NeutralPiece& neutral,
                           char decimal_mark) {
  // The divisions are chosen on the whole surface; every part is developed with them.
  int n = piece.divisions;
  // Divisions given are kept whatever they reach; the pattern says how far it is estimated to be.
  std::optional<double> estimated_gap;
  // The plain piece's construction with the divisions used, made on the way.
  std::optional<Construction> plain;
  if (n != 0 && neutral.Plain()) {
    auto [coarse, finer] = UnrollWithFiner(neutral, n);
    estimated_gap = EstimatedOutlineError(coarse, finer);
    plain = std::move(coarse);
  } else if (n != 0) {
    estimated_gap = EstimatedError(neutral, n);
  } else if (neutral.Plain()) {
    plain = UnrollToPrecision(neutral, piece.bends, kPrecisionTarget);
    n = plain->n;
  } else {
    try {
      n = ChooseDivisions(neutral, piece.bends, kPrecisionTarget);
    } catch (const TargetOutOfReach& out_of_reach) {
      RefuseOutOfReach(piece, out_of_reach.most, decimal_mark);
    }
  }
  try {
    return Gather(piece, neutral, n, estimated_gap, plain ? &*plain : nullptr);
  } catch (const CrossingBands& bands) {
    throw CrossingBandsError(bands, piece, decimal_mark);
  }
}

}  // namespace

FlatPattern BuildFlatPattern(const PieceInput& piece, char decimal_mark) {
  ValidatePiece(piece, decimal_mark);
  NeutralPiece neutral;
  try {
    neutral = NeutralPieceOf(piece);
  } catch (const FloatingPointFault& fault) {
    // Only dimensions near the limit of a double overflow the neutral-layer rules.
    throw NoPatternError(std::string("развертка не строится: ") + fault.what());
  }
  if (!piece.max_bend_angle) return BuildWithBends(piece, neutral, decimal_mark);
  // The fewest bend lines per quarter whose every angle stays within the largest asked for; with
  // the divisions given, among their divisors.
  const double most = *piece.max_bend_angle;
  if (BendsAreTheCornerEdges(piece)) {
    FlatPattern pattern = BuildWithBends(piece, neutral, decimal_mark);
    const double largest = LargestBendAngle(pattern.bend_table());
    if (largest <= most) return pattern;
    throw PieceInputError(PieceField::MaxBendAngle,
                          "у перехода между прямоугольниками с острыми углами линии гиба — "
                          "четыре ребра углов, и их углы не меняются: угол гиба доходит до " +
                              MessageFigure(largest, decimal_mark) + "° — больше " +
                              MessageFigure(most, decimal_mark) + "°");
  }
  double largest = 0;
  int tried = 0;
  for (int bends = 1; bends <= kMaxBends; ++bends) {
    if (piece.divisions != 0 && piece.divisions % bends != 0) continue;
    PieceInput trial = piece;
    trial.bends = bends;
    FlatPattern pattern = BuildWithBends(trial, neutral, decimal_mark);
    largest = LargestBendAngle(pattern.bend_table());
    for (const PatternPart& part : pattern.parts()) {
      largest = std::max(largest, LargestBendAngle(part.bend_table));
    }
    if (largest <= most) return pattern;
    tried = bends;
  }
  const std::string count = std::to_string(tried);
  throw PieceInputError(
      PieceField::MaxBendAngle,
      (piece.divisions != 0
           ? "при " + std::to_string(piece.divisions) +
                 " делениях на четверть линий гиба может быть не больше " + count + ", и тогда"
           : "даже при " + count + " линиях гиба на четверть") +
          " угол гиба доходит до " + MessageFigure(largest, decimal_mark) + "° — больше " +
          MessageFigure(most, decimal_mark) + "°");
}

}  // namespace precise
