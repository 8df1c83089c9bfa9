// Circular arcs through a run of points of a smooth curve, for cutting controllers that slow down
// on runs of short segments: a DXF polyline carries them as bulges.
#pragma once

#include <span>
#include <vector>

#include "geometry.h"

namespace exports {

// A polyline vertex and the piece from it to the next vertex: a straight line when the bulge is
// 0, else a circular arc whose bulge is the tangent of a quarter of its angle, positive when the
// arc turns counter-clockwise (the DXF meaning).
struct BulgeVertex {
  precise::Point2 at;
  double bulge = 0;
};

// Vertices from the first point to the last (a subset of the points, in order), each piece an arc
// or a line that passes within `tolerance` of every point it spans. The last vertex is the last
// point, its bulge 0. Greedy: each arc spans as many points as it can.
std::vector<BulgeVertex> FitArcs(std::span<const precise::Point2> points, double tolerance);

// The largest distance from the points strictly between `from` and `to` to the arc (or line) of
// `bulge` joining them; 0 when there are none.
double ArcDeviation(precise::Point2 from, precise::Point2 to, double bulge,
                    std::span<const precise::Point2> between);

}  // namespace exports
