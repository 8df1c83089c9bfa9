// The development of one stretch of the ring, between two seam rulings, into its own flat frame:
// the shape of one part before any allowance is added to it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "flat_pattern.h"
#include "seam_lines.h"

namespace precise {

// What an edge of a part's outline is: a chord of the round end, a piece of the rectangular end,
// or one of the two seam edges (the part's last ruling, counter-clockwise, or its first).
enum class EdgeKind { Round, Rect, SeamEnd, SeamStart };

struct PartShape {
  // Closed, counter-clockwise, first point not repeated: the anchor's arc point, the round edge
  // to the last ruling, the rectangular edge back to the first, then the round edge to the anchor.
  std::vector<Point2> outline;
  std::vector<EdgeKind> edge_kinds;    // of the edge from outline[i] to the next point
  std::vector<Point2> round_edge;      // from the first ruling to the last
  std::vector<Segment2> bend_lines;    // corner first, arc point second
  std::array<Segment2, 2> seam_edges;  // the last ruling's, then the first's; rectangle end first
  std::vector<NamedPoint> named_points;
  std::vector<FlatTriangle> triangles;
  std::vector<std::string> outline_names;
  std::vector<TriangleCorners> triangle_corners;
  std::vector<BendRow> bend_table;
  // A right cone's apex, about which its round edges are exact arcs; nothing for other pieces.
  std::optional<Point2> apex;
};

// The lower end's edge of a shape, from the last ruling's end back to the first's.
std::vector<Point2> LowerEdgeOf(const PartShape& shape);

// Develops the rulings from position `from` to `to` (to > from, at most one turn) with bend lines
// every n / bends arc steps. The anchor (by default the ruling half way) has its arc point at the
// origin and its rectangle point straight above, and the part unrolls from it to both ends, so
// that the whole ring opened at x- is the single pattern point for point. Throws NoPatternError.
// `known`, when given, holds for each ruling from `from` to `to` its flat rectangle and arc points
// as this development would place them (an unrolling already made step for step the same way),
// and they are taken instead.
PartShape DevelopPart(const Ring& ring, int from, int to, int bends,
                      std::optional<int> anchor = std::nullopt,
                      const std::vector<Segment2>* known = nullptr);

}  // namespace precise
