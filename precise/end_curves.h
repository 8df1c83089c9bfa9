// The two ends of the piece on the neutral layer as convex plane curves: the rounded rectangle in
// z = 0 and the circle or flat oval in its (maybe tilted) plane at height H, with their support
// functions, which say where a plane of the sheet touches each end.
#pragma once

#include "geometry.h"

namespace precise {

struct NeutralPiece;

struct EndCurves {
  // Rectangular end: corner arcs of radius r round (±half_x, ±half_y, 0), the straight sides
  // between them (half_x = L1'/2 − r).
  double half_x = 0;
  double half_y = 0;
  double r = 0;
  // Round end: half circles of radius `radius` round centre ± half_flat·u, in the plane through
  // centre with unit normal `normal`; u is the unit projection of +x on it, v = normal × u.
  Point3 centre;
  Point3 normal{0, 0, 1};
  Point3 u{1, 0, 0};
  Point3 v{0, 1, 0};
  double radius = 0;
  double half_flat = 0;

  // The largest N·p over each end (N need not be a unit vector).
  double RectSupport(Point3 n) const;
  double RoundSupport(Point3 n) const;
  // A point of the round end where N·p is largest (an end of the straight when N is square to it).
  Point3 RoundTouch(Point3 n) const;
  // The point of the round end at outward normal angle theta in its plane (from u towards v),
  // on the half circle that side faces; `side` picks the end of a straight, +1 or −1, where the
  // normal is square to the straights.
  Point3 RoundPoint(double theta, int side = 1) const;
  // The point of the rectangular end at outward normal angle phi; `side` as above on a straight.
  Point3 RectPoint(double phi, int side = 1) const;
};

// The sizes that fix both ends: the rectangle L1 × L2 with corner radius r, the round end of
// diameter D (a flat oval with straights F along u when F > 0) centred at (offset_x, offset_y, H),
// its normal leaning by tilt_x towards +x and by tilt_y towards +y (degrees).
struct EndSizes {
  double L1 = 0;
  double L2 = 0;
  double r = 0;
  double D = 0;
  double F = 0;
  double offset_x = 0;
  double offset_y = 0;
  double H = 0;
  double tilt_x = 0;
  double tilt_y = 0;
};

EndCurves EndCurvesOfSizes(const EndSizes& sizes);
// The ends on the neutral layer.
EndCurves EndCurvesOf(const NeutralPiece& piece);

// Whether the line where the two ends' planes meet crosses or touches either end, or the round
// end comes down to z = 0: then no sheet closes the hull of the two. False for parallel planes.
bool PlanesMeetAcrossAnEnd(const EndCurves& ends);

}  // namespace precise
