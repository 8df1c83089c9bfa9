// The sheet check: every cutting outline taken apart into its lines and arcs, the pieces of
// different parts that come near each other found through a grid over the sheet, and the least
// distance between two pieces found exactly (where they cross, or at an end of one, or where the
// line joining them is square to both).
#include "sheet_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

#include "pattern_text.h"

namespace exports {
namespace {

using precise::Point2;

// Angles here are in radians; this serves the wrapping of directions, the quarter directions of an
// arc's box and the opposite points in ArcArcDistance.
constexpr double kPi = 3.14159265358979323846;

// A line (bulge 0) or a circular arc of a cutting outline.
struct Piece {
  // Index into the sheet's parts. Pieces of the same part are not measured against each other.
  std::size_t part = 0;
  Point2 from, to;
  // While this is false, the centre, radius, start and sweep below keep their defaults and mean
  // nothing.
  bool arc = false;
  Point2 centre;
  double radius = 0;
  double start = 0;  // the direction of `from` from the centre
  double sweep = 0;  // signed, counter-clockwise positive
  // Encloses the whole piece, with an arc's bulge beyond its ends; the grid and BoxGap depend on
  // that.
  precise::Bounds box;
};

// std::fmod keeps the sign of its argument, so a negative remainder gets one more turn: −π/2
// becomes 3π/2.
double Wrapped(double angle) {
  angle = std::fmod(angle, 2 * kPi);
  return angle < 0 ? angle + 2 * kPi : angle;
}

// Whether the arc passes through the direction `angle` from its centre.
bool Spans(const Piece& arc, double angle) {
  // The turn from the start to the angle is measured in the arc's own sense and compared with its
  // sweep. For start 0 and sweep −π/2, the angle 7π/4 is a clockwise turn of π/4 and lies on the
  // arc. At the very ends rounding may decide either way, so callers also take the ends themselves
  // into account.
  if (arc.sweep >= 0) return Wrapped(angle - arc.start) <= arc.sweep;
  return Wrapped(arc.start - angle) <= -arc.sweep;
}

void Include(precise::Bounds& box, Point2 p) {
  box.min_x = std::min(box.min_x, p.x);
  box.min_y = std::min(box.min_y, p.y);
  box.max_x = std::max(box.max_x, p.x);
  box.max_y = std::max(box.max_y, p.y);
}

Piece PieceOf(std::size_t part, Point2 from, Point2 to, double bulge) {
  Piece piece;
  piece.part = part;
  piece.from = from;
  piece.to = to;
  piece.box = {from.x, from.y, from.x, from.y};
  Include(piece.box, to);
  const double chord = precise::Distance(from, to);
  // A vertex repeated in place gives a chord of zero length, which would divide by zero below; it
  // stays a line of no length.
  if (bulge == 0 || chord == 0) return piece;
  // The centre lies square to the chord from its middle, c·(1 − b²)/(4b) to its left.
  piece.arc = true;
  const Point2 along = (to - from) / chord;
  // The bulge is the tangent of a quarter of the sweep, and its sign gives the sense. A chord of
  // 10 with bulge 0.5 puts the centre 10 · 0.75 / 2 = 3.75 to the left, with radius 10 · 1.25 / 2
  // = 6.25 and a sweep of about 106°. Bulge 1 is a half circle centred on the chord. Past 1 the
  // factor changes sign and the centre crosses the chord.
  piece.centre = precise::Midpoint(from, to) +
                 (chord * (1 - bulge * bulge) / (4 * bulge)) * precise::Perpendicular(along);
  piece.radius = chord * (1 + bulge * bulge) / (4 * std::abs(bulge));
  piece.start = precise::Angle(from - piece.centre);
  piece.sweep = 4 * std::atan(bulge);
  // An arc reaches its extreme x or y either at an end, already in the box, or where it passes one
  // of the four axis directions.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * kPi / 2;
    if (Spans(piece, angle)) {
      Include(piece.box, piece.centre + piece.radius * Point2{std::cos(angle), std::sin(angle)});
    }
  }
  return piece;
}

double PointDistance(Point2 p, const Piece& piece) {
  if (!piece.arc) return precise::DistanceToSegment(p, piece.from, piece.to);
  const Point2 d = p - piece.centre;
  // Within the arc's span the nearest point lies on the ray from the centre through p; outside it,
  // one of the two ends is nearest.
  if (Spans(piece, precise::Angle(d))) return std::abs(precise::Norm(d) - piece.radius);
  return std::min(precise::Distance(p, piece.from), precise::Distance(p, piece.to));
}

// This alone is the exact distance between two lines that don't cross, since the least distance is
// then reached at an end of one of them. For arcs the callers add the other candidates.
double EndDistance(const Piece& a, const Piece& b) {
  return std::min({PointDistance(a.from, b), PointDistance(a.to, b), PointDistance(b.from, a),
                   PointDistance(b.to, a)});
}

bool LinesCross(const Piece& a, const Piece& b) {
  const double d1 = precise::SignedArea2(a.from, a.to, b.from);
  const double d2 = precise::SignedArea2(a.from, a.to, b.to);
  const double d3 = precise::SignedArea2(b.from, b.to, a.from);
  const double d4 = precise::SignedArea2(b.from, b.to, a.to);
  // Each line must have the other's ends strictly on opposite sides. Lines that merely touch give
  // a zero area and count as not crossing here, but EndDistance then finds the contact.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The line a against the arc b.
double LineArcDistance(const Piece& a, const Piece& b) {
  const Point2 d = a.to - a.from;
  const double length2 = precise::Dot(d, d);
  const Point2 f = a.from - b.centre;
  // A line of no length has no direction to divide by, so only the distances between ends are left
  // for it.
  if (length2 > 0) {
    // Where the line meets the circle: |f + t·d| = R.
    const double half_b = precise::Dot(f, d);
    const double c = precise::Dot(f, f) - b.radius * b.radius;
    const double discriminant = half_b * half_b - length2 * c;
    if (discriminant >= 0) {
      const double root = std::sqrt(discriminant);
      // Taking f · d without its factor 2 also removes the 2 and 4 of the usual root formula. For
      // a line from (−10, 3) to (10, 3) and a circle of radius 5 about the origin, half_b = −200,
      // c = 84 and root = 80, so t is 0.3 and 0.7: the points (−4, 3) and (4, 3). Each counts only
      // when it lies on both the line's length and the arc's sweep.
      for (double t : {(-half_b - root) / length2, (-half_b + root) / length2}) {
        if (t >= 0 && t <= 1 && Spans(b, precise::Angle(f + t * d))) return 0;
      }
    }
    // The foot of the centre on the line: the join from there along the radius is square to both.
    const double t = -half_b / length2;
    if (t > 0 && t < 1) {
      const Point2 foot = f + t * d;
      if (Spans(b, precise::Angle(foot))) {
        return std::min(EndDistance(a, b), std::abs(precise::Norm(foot) - b.radius));
      }
    }
  }
  return EndDistance(a, b);
}

double ArcArcDistance(const Piece& a, const Piece& b) {
  const Point2 join = b.centre - a.centre;
  const double apart = precise::Norm(join);
  double nearest = EndDistance(a, b);
  if (apart == 0) {
    // One centre: the arcs are |R₁ − R₂| apart wherever their directions overlap.
    if (Spans(a, b.start) || Spans(b, a.start))
      nearest = std::min(nearest, std::abs(a.radius - b.radius));
    return nearest;
  }
  const double base = precise::Angle(join);
  // Where the circles meet.
  const double along = (apart * apart + a.radius * a.radius - b.radius * b.radius) / (2 * apart);
  const double across2 = a.radius * a.radius - along * along;
  if (across2 >= 0) {
    const double spread = std::atan2(std::sqrt(across2), along);
    for (double side : {-1.0, 1.0}) {
      const double angle = base + side * spread;
      const Point2 p = a.centre + a.radius * Point2{std::cos(angle), std::sin(angle)};
      if (Spans(a, angle) && Spans(b, precise::Angle(p - b.centre))) return 0;
    }
  }
  // The points of each circle on the line of the centres.
  for (double sa : {0.0, kPi}) {
    // Circles side by side are nearest at facing points, one circle inside another at points in
    // the same direction, so the four combinations are all tried. Each one accepted joins real
    // points of both arcs, so none can bring the result below the true distance.
    for (double sb : {0.0, kPi}) {
      const double angle_a = base + sa, angle_b = base + sb;
      if (!Spans(a, angle_a) || !Spans(b, angle_b)) continue;
      const Point2 p = a.centre + a.radius * Point2{std::cos(angle_a), std::sin(angle_a)};
      const Point2 q = b.centre + b.radius * Point2{std::cos(angle_b), std::sin(angle_b)};
      nearest = std::min(nearest, precise::Distance(p, q));
    }
  }
  return nearest;
}

double PieceDistance(const Piece& a, const Piece& b) {
  if (!a.arc && !b.arc) return LinesCross(a, b) ? 0 : EndDistance(a, b);
  // LineArcDistance wants the line first, so the mixed cases swap their arguments; the distance is
  // the same either way.
  if (!a.arc) return LineArcDistance(a, b);
  if (!b.arc) return LineArcDistance(b, a);
  return ArcArcDistance(a, b);
}

double BoxGap(const precise::Bounds& a, const precise::Bounds& b) {
  // Zero on an axis where the boxes overlap. Boxes 3 apart in x and 4 in y are 5 apart, and what
  // they enclose cannot be nearer than that.
  const double dx = std::max({0.0, a.min_x - b.max_x, b.min_x - a.max_x});
  const double dy = std::max({0.0, a.min_y - b.max_y, b.min_y - a.max_y});
  return std::hypot(dx, dy);
}

// The outline with its arcs flattened finely enough for an inside test, even-odd.
std::vector<Point2> Flattened(const std::vector<Piece>& pieces, std::size_t first,
                              std::size_t last) {
  std::vector<Point2> points;
  for (std::size_t i = first; i < last; ++i) {
    const Piece& piece = pieces[i];
    points.push_back(piece.from);
    if (!piece.arc) continue;
    // Chords within a thousandth of the tolerance of the arc.
    const double step =
        2 * std::acos(std::max(0.0, 1 - kSheetCheckToleranceMm / 1000 / piece.radius));
    const int count =
        std::clamp(static_cast<int>(std::ceil(std::abs(piece.sweep) / step)), 1, 100000);
    // Only points strictly between the ends are added: `from` is already in, and `to` comes as the
    // start of the next piece.
    for (int k = 1; k < count; ++k) {
      const double angle = piece.start + piece.sweep * k / count;
      points.push_back(piece.centre + piece.radius * Point2{std::cos(angle), std::sin(angle)});
    }
  }
  return points;
}

bool Inside(Point2 p, const std::vector<Point2>& polygon) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point2 a = polygon[i], b = polygon[j];
    // Counts the edges crossed by a ray going right from p. The uneven comparison of y counts a
    // vertex shared by two edges only once and passes over level edges, so the division never
    // meets b.y = a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

std::string PartName(const DrawingLayout& sheet, std::size_t part) {
  const DrawnPart& drawn = sheet.parts[part];
  if (!drawn.labels.empty() && !drawn.labels.front().text.empty()) {
    return drawn.labels.front().text;
  }
  return "часть " + std::to_string(part + 1) + " листа";
}

std::string Mm(double value) { return FormatNumber(value, 3) + " мм"; }

}  // namespace

// The checks run in order: distance to the edges, spacing between parts, then one part inside
// another. The first that fails gives the text, and nothing is returned when all pass.
std::optional<std::string> SheetFault(const DrawingLayout& sheet, double gap, double margin) {
  std::vector<Piece> pieces;
  std::vector<std::size_t> first_piece;
  std::vector<precise::Bounds> part_box;
  for (std::size_t part = 0; part < sheet.parts.size(); ++part) {
    // The pieces of part p run from first_piece[p] up to, not including, first_piece[p + 1]; the
    // entry added after the loop closes the last part's range.
    first_piece.push_back(pieces.size());
    const std::vector<BulgeVertex> vertices = OutlineVertices(sheet.parts[part], true);
    precise::Bounds box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const BulgeVertex& v = vertices[i];
      // A vertex's bulge belongs to the piece that leaves it, and the modulo joins the last vertex
      // back to the first, closing the outline.
      pieces.push_back(PieceOf(part, v.at, vertices[(i + 1) % vertices.size()].at, v.bulge));
      Include(box, {pieces.back().box.min_x, pieces.back().box.min_y});
      Include(box, {pieces.back().box.max_x, pieces.back().box.max_y});
    }
    part_box.push_back(box);
  }
  first_piece.push_back(pieces.size());

  // Each part within the margin of the sheet's edges.
  if (sheet.sheet) {
    const precise::Bounds& s = *sheet.sheet;
    for (std::size_t part = 0; part < part_box.size(); ++part) {
      const precise::Bounds& b = part_box[part];
      // Negative when the part sticks out past an edge. With a margin of 10, a part 4 mm from the
      // edge is reported as too near, and one at −2 as 2 mm over the edge.
      const double nearest =
          std::min({b.min_x - s.min_x, b.min_y - s.min_y, s.max_x - b.max_x, s.max_y - b.max_y});
      if (nearest < margin - kSheetCheckToleranceMm) {
        return PartName(sheet, part) +
               (nearest < 0 ? " выходит за край листа на " + Mm(-nearest)
                            : " подходит к краю листа на " + Mm(nearest)) +
               " при отступе " + Mm(margin);
      }
    }
  }
  if (pieces.empty()) return std::nullopt;

  // A grid of cells no smaller than the gap: two pieces closer than the gap share a cell of the
  // grid over their boxes grown by half the gap.
  precise::Bounds all{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const precise::Bounds& b : part_box) {
    Include(all, {b.min_x, b.min_y});
    Include(all, {b.max_x, b.max_y});
  }
  const double reach = gap / 2 + kSheetCheckToleranceMm;
  const double area = (all.max_x - all.min_x + 2 * reach) * (all.max_y - all.min_y + 2 * reach);
  // The square root aims at about one cell per piece: 200 pieces over 1000 × 2000 mm give cells
  // near 100 mm. The last bound keeps the divisor above zero when everything lies in one spot.
  const double cell =
      std::max({2 * reach, std::sqrt(area / static_cast<double>(pieces.size())), 1e-3});
  const auto column = [&](double x) {
    return static_cast<long long>(std::floor((x - all.min_x + reach) / cell));
  };
  const auto row = [&](double y) {
    return static_cast<long long>(std::floor((y - all.min_y + reach) / cell));
  };
  struct CellHash {
    std::size_t operator()(const std::pair<long long, long long>& c) const {
      // Different cells may share a hash; the map still compares the pairs themselves, so that
      // costs time but never mixes cells.
      return std::hash<long long>()(c.first * 1000003LL + c.second);
    }
  };
  std::unordered_map<std::pair<long long, long long>, std::vector<std::size_t>, CellHash> cells;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const precise::Bounds& b = pieces[i].box;
    for (long long cx = column(b.min_x - reach); cx <= column(b.max_x + reach); ++cx) {
      for (long long cy = row(b.min_y - reach); cy <= row(b.max_y + reach); ++cy) {
        cells[{cx, cy}].push_back(i);
      }
    }
  }
  double worst = INFINITY;
  std::pair<std::size_t, std::size_t> worst_parts;
  for (const auto& [at, members] : cells) {
    for (std::size_t m = 0; m < members.size(); ++m) {
      for (std::size_t n = m + 1; n < members.size(); ++n) {
        const Piece& a = pieces[members[m]];
        const Piece& b = pieces[members[n]];
        // The boxes' gap is never more than the true distance, so a pair dropped here could not
        // break the spacing, and the exact measuring is spared.
        if (a.part == b.part || BoxGap(a.box, b.box) > gap) continue;
        // Each pair once: in the cell of the lower left corner of where their grown boxes meet.
        const double meet_x = std::max(a.box.min_x, b.box.min_x) - reach;
        const double meet_y = std::max(a.box.min_y, b.box.min_y) - reach;
        if (column(meet_x) != at.first || row(meet_y) != at.second) continue;
        const double d = PieceDistance(a, b);
        if (d < worst) {
          worst = d;
          worst_parts = {a.part, b.part};
        }
      }
    }
  }
  // Contact is tested apart from the gap: with a gap of 0 the second comparison asks for a
  // distance below zero and would let touching parts through.
  if (worst == 0 || worst < gap - kSheetCheckToleranceMm) {
    const std::string both =
        PartName(sheet, worst_parts.first) + " и " + PartName(sheet, worst_parts.second);
    if (worst == 0) return both + " пересекаются или касаются";
    return both + " сходятся на " + Mm(worst) + " при промежутке " + Mm(gap);
  }

  // A part wholly inside another touches none of its pieces: one of its points is inside.
  for (std::size_t p = 0; p < part_box.size(); ++p) {
    for (std::size_t q = 0; q < part_box.size(); ++q) {
      if (p == q || first_piece[p] == first_piece[p + 1]) continue;
      const precise::Bounds& inner = part_box[p];
      const precise::Bounds& outer = part_box[q];
      if (inner.min_x < outer.min_x || inner.max_x > outer.max_x || inner.min_y < outer.min_y ||
          inner.max_y > outer.max_y) {
        continue;
      }
      // One point is enough because outlines that cross or touch have already returned above,
      // which leaves a part either wholly inside or wholly outside. This check must therefore stay
      // after the spacing check.
      if (Inside(pieces[first_piece[p]].from,
                 Flattened(pieces, first_piece[q], first_piece[q + 1]))) {
        return PartName(sheet, p) + " лежит внутри " + PartName(sheet, q);
      }
    }
  }
  return std::nullopt;
}

// Each copy is keyed by order row, part and copy number. Placed and unplaced copies share one
// tally, so a copy in both lists is caught as well as one listed twice, and the last loops look
// for those in neither. A copy listed as unplaced is no fault in itself.
std::optional<std::string> PlacementFault(const std::vector<nest::OrderRow>& rows,
                                          const nest::NestedGauges& order) {
  std::map<std::tuple<std::size_t, int, int>, int> seen;
  const auto copy_name = [&](std::size_t order_row, int part, int copy) {
    return "часть " + std::to_string(part) + ", экз. " + std::to_string(copy) + " строки " +
           (order_row < rows.size() ? std::to_string(rows[order_row].row) : "?");
  };
  const auto of_order = [&](std::size_t order_row, int part, int copy) {
    // Order rows count from 0, parts and copies from 1. A row with 2 parts and a quantity of 3
    // accepts parts 1 and 2 and copies 1 to 3, six in all.
    return order_row < rows.size() && part >= 1 &&
           part <= static_cast<int>(rows[order_row].parts->size()) && copy >= 1 &&
           copy <= rows[order_row].quantity;
  };
  for (const nest::PlacedPart& at : order.placed) {
    const std::string name = copy_name(at.order_row, at.part, at.copy);
    if (!of_order(at.order_row, at.part, at.copy)) return name + " не из заказа";
    if (at.sheet < 0 || at.sheet >= static_cast<int>(order.sheets.size())) {
      return name + " не положена ни на один лист";
    }
    // This relies on the two checks above: the order row must be valid before rows is indexed, and
    // the sheet before its group is asked for.
    if (order.GroupOf(at.sheet).gauge != nest::GaugeOf(rows[at.order_row])) {
      return name + " положена на лист " + std::to_string(at.sheet + 1) +
             " другой толщины или "
             "другого материала";
    }
    if (++seen[{at.order_row, at.part, at.copy}] > 1) return name + " положена дважды";
  }
  for (const nest::GaugeGroup& group : order.groups) {
    for (const nest::UnplacedCopy& copy : group.unplaced) {
      const std::string name = copy_name(copy.order_row, copy.part, copy.copy);
      if (!of_order(copy.order_row, copy.part, copy.copy)) return name + " не из заказа";
      if (++seen[{copy.order_row, copy.part, copy.copy}] > 1) return name + " положена дважды";
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int part = 1; part <= static_cast<int>(rows[r].parts->size()); ++part) {
      for (int copy = 1; copy <= rows[r].quantity; ++copy) {
        if (!seen.count({r, part, copy})) {
          return copy_name(r, part, copy) + " не положена ни на один лист";
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace exports
