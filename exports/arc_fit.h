// Circular arcs through the points of a drawn curve, for cutting controllers that slow down on runs
// of short segments: a DXF polyline carries them as bulges, an SVG path as `A` commands.
#pragma once

#include <cstddef>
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

// How far a fitted arc may stray (mm). The points are the pattern's own, exact, and the segments
// joining them its outline, so an arc is held near each segment too: a long segment is a straight
// run (a flat oval's straight, a rectangle's side) that an arc must not bow away from.
struct FitTolerance {
  double points = 0.009;   // from every point the arc spans
  double segments = 0.02;  // from every segment between those points
};

// Vertices from the first point to the last (a subset of the points, in order), each piece an arc
// or a line within the tolerance; collinear points join into one line. The last vertex is the
// last point, its bulge 0. The points at `kept` (indices, any order) stay vertices.
std::vector<BulgeVertex> FitOpenArcs(std::span<const precise::Point2> points,
                                     std::span<const std::size_t> kept = {},
                                     FitTolerance tolerance = {});

// The same for a closed outline (first point not repeated): every vertex where the outline turns
// sharply and every index in `kept` stays a vertex, and the result starts at the first of them
// (at point 0 when 0 is kept). The closing piece runs from the last vertex back to the first.
std::vector<BulgeVertex> FitClosedArcs(std::span<const precise::Point2> outline,
                                       std::span<const std::size_t> kept = {},
                                       FitTolerance tolerance = {});

// Whether a polyline turns at `at` by more than a smooth curve of the pattern does from one point
// to the next: no arc runs through such a corner.
bool IsCorner(precise::Point2 before, precise::Point2 at, precise::Point2 after);

// The arc (or line) of `bulge` from `from` to `to`, its centre worked out once.
class ArcPiece {
 public:
  ArcPiece(precise::Point2 from, precise::Point2 to, double bulge);
  // The distance from p to the piece's nearest point (an end when p lies beyond it).
  double Distance(precise::Point2 p) const;
  // The piece's point at the fraction t of its length.
  precise::Point2 At(double t) const;
  double Length() const;

 private:
  precise::Point2 from_;
  precise::Point2 to_;
  double bulge_;  // 0 for a line, and for an arc whose ends meet
  precise::Point2 centre_;
  double radius_ = 0;
  double angle_ = 0;  // signed, counter-clockwise positive
  double start_ = 0;  // the direction of `from` seen from the centre
};

// The distance from p to the arc (or line) of `bulge` from `from` to `to`: to its nearest point.
double DistanceToArc(precise::Point2 p, precise::Point2 from, precise::Point2 to, double bulge);

// The largest distance from the points strictly between `from` and `to` to the arc (or line) of
// `bulge` joining them; 0 when there are none.
double ArcDeviation(precise::Point2 from, precise::Point2 to, double bulge,
                    std::span<const precise::Point2> between);

// The point of the arc (or line) of `bulge` from `from` to `to` at the fraction t of its length.
precise::Point2 PointOnArc(precise::Point2 from, precise::Point2 to, double bulge, double t);

// The length of an open polyline of lines and arcs.
double CurveLength(const std::vector<BulgeVertex>& vertices);

// The arc's radius; infinite for a line.
double ArcRadius(precise::Point2 from, precise::Point2 to, double bulge);

}  // namespace exports
