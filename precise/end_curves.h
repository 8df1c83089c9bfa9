// The two ends of the piece on the neutral layer as convex plane curves, with their support
// functions, which say where a plane of the sheet touches each end. Either end is a rectangle with
// rounded corners in its plane: a rectangle of sides L1, L2 and corner radius r has straights
// L1 − 2r and L2 − 2r; a round end of diameter D and straights F is one of straights F and 0 and
// corner radius D/2 (a circle when F = 0).
#pragma once

#include "geometry.h"

namespace precise {

struct NeutralPiece;
struct PieceInput;

struct EndCurves {
  // Lower end, in z = 0 centred at the origin: corner arcs of radius r round (±half_x, ±half_y, 0),
  // the straights between them (half_x = L1'/2 − r; a round end has half_y = 0, r its radius).
  double half_x = 0;
  double half_y = 0;
  double r = 0;
  // Upper end: corner arcs of radius `radius` round centre ± half_flat·u ± half_v·v, in the plane
  // through centre with unit normal `normal`; u is the unit projection of +x on it, v = normal × u.
  // A round end has half_v = 0; a rectangle's radius may be 0 (sharp corners).
  Point3 centre;
  Point3 normal{0, 0, 1};
  Point3 u{1, 0, 0};
  Point3 v{0, 1, 0};
  double radius = 0;
  double half_flat = 0;
  double half_v = 0;

  // The largest N·p over each end (N need not be a unit vector).
  double RectSupport(Point3 n) const;
  double RoundSupport(Point3 n) const;
  // A point of the upper end where N·p is largest (an end of a straight when N is square to it).
  Point3 RoundTouch(Point3 n) const;
  // The point of the upper end at outward normal angle theta in its plane (from u towards v), on
  // the corner arc that direction faces; `side` picks the end of a straight, +1 or −1, where the
  // normal is square to it.
  Point3 RoundPoint(double theta, int side = 1) const;
  // The point of the lower end at outward normal angle phi; `side` as above on a straight.
  Point3 RectPoint(double phi, int side = 1) const;
};

// The sizes that fix both ends: below, the rectangle L1 × L2 with corner radius r (or, when
// lower_round, the round end of diameter lower_D and straights lower_F); above, the round end of
// diameter D (a flat oval with straights F along u when F > 0; or, when upper_rect, the rectangle
// upper_L1 along u × upper_L2 along v with corner radius upper_r) centred at (offset_x, offset_y,
// H), its normal leaning by tilt_x towards +x and by tilt_y towards +y (degrees).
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
  bool lower_round = false;
  double lower_D = 0;
  double lower_F = 0;
  bool upper_rect = false;
  double upper_L1 = 0;
  double upper_L2 = 0;
  double upper_r = 0;
};

EndCurves EndCurvesOfSizes(const EndSizes& sizes);
// The sizes of the ends on the neutral layer, and the ends they make.
EndSizes EndSizesOf(const NeutralPiece& piece);
EndCurves EndCurvesOf(const NeutralPiece& piece);
// The sizes of the ends as the piece gives them, before any reference takes them to the neutral
// layer: what a sketch of the piece as typed draws and labels.
EndSizes TypedEndSizesOf(const PieceInput& piece);

// Whether the line where the two ends' planes meet crosses or touches either end, or the round
// end comes down to z = 0: then no sheet closes the hull of the two. False for parallel planes.
bool PlanesMeetAcrossAnEnd(const EndCurves& ends);

}  // namespace precise
