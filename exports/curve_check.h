// The check every drawn curve passes before a file carries it: its lines and arcs held, both ways,
// to the pattern's points they stand for, and a piece that strays drawn with those points instead.
#pragma once

#include <span>
#include <vector>

#include "arc_fit.h"
#include "geometry.h"

namespace exports {

// How far a drawn curve may lie from the polyline it stands for, either way (mm): the pattern's
// own precision.
inline constexpr double kCurveLimit = 0.05;

// The largest distance between the pieces of `drawn` (its lines and arcs; a closed curve's last
// piece runs back to its first vertex) and the polyline of `points` they stand for, both ways:
// from every point of a piece to the polyline, and from every point of the polyline to the
// pieces, sampled every 0.02 mm (and so at most 0.01 mm short of the true distance). Each vertex
// must be one of the points, in their order (an open curve's first and last vertex the polyline's
// ends); when they are not, the curve stands for other points and its departure is infinite.
double CurveDeparture(std::span<const BulgeVertex> drawn, std::span<const precise::Point2> points,
                      bool closed);

// `drawn` with every piece that departs farther than `limit` from the points it spans replaced by
// those points joined by lines; the points themselves, joined by lines, when the vertices are not
// the points in order. What it returns departs from the points by `limit` at most.
std::vector<BulgeVertex> HeldToPoints(std::span<const BulgeVertex> drawn,
                                      std::span<const precise::Point2> points, bool closed,
                                      double limit = kCurveLimit);

}  // namespace exports
