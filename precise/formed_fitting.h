// A fitting formed: every piece it takes placed in space along the bend, each piece's sheet given
// exactly (a round piece a tube between two planes, a rectangular elbow's piece a rectangle
// swept along its collars and its arc) and as a closed mesh of that solid. The sheet is S thick
// about the neutral layer, as a transition's is.
//
// The frame: the bend's centre at the origin, the bend in the plane z = 0 about the z axis; the
// duct comes in along +y through (R, 0, 0) and turns counter-clockwise seen from +z. An offset's
// second elbow is the first turned half a turn about the vertical line through the middle of the
// straight between them.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "fitting.h"
#include "formed_solid.h"
#include "geometry.h"

namespace precise {

// A plane through `point`; `normal` is a unit vector pointing out of the piece it bounds.
struct BoundingPlane {
  Point3 point;
  Point3 normal;
};

// A round piece's sheet: the tube between the radii `inner` and `outer` about the line through
// `axis_point` along the unit `axis`, between the two planes (a joint plane through the bend's
// axis, or a square end).
struct TubeSheet {
  Point3 axis_point;
  Point3 axis;
  double inner = 0;
  double outer = 0;
  std::array<BoundingPlane, 2> ends;  // the one the axis points away from first
};

// A rectangular elbow's piece: the quadrilateral `section` (in the plane through the bend's axis
// and its start, counter-clockwise seen along the duct) moved `before` back along the duct's
// direction there, turned `sweep` radians about the bend's axis (through `centre` along the unit
// `axis`, counter-clockwise), and moved `after` on along the direction where the turn ends.
struct SweptSheet {
  Point3 centre;
  Point3 axis;
  std::array<Point3, 4> section;
  double sweep = 0;
  double before = 0;
  double after = 0;
};

struct FormedFittingPiece {
  std::string name;  // ASCII: "ELBOW D300 R450 A90 N5 S0.7 gore 2"
  PieceRole role = PieceRole::Gore;
  std::size_t pattern = 0;  // which of the fitting's pieces (its distinct outlines) it is
  std::variant<TubeSheet, SweptSheet> sheet;
  SolidMesh mesh;  // closed, outward-facing
};

struct FormedFitting {
  std::string product;                     // the fitting's ASCII caption
  std::vector<FormedFittingPiece> pieces;  // in the order along the duct
};

// The fitting formed, or the Russian reason it cannot be: the sheet's inner or outer layer would
// cross the bend's axis (the radius of the centre line within S/2 of the throat's neutral layer).
// `caption`: the fitting's ASCII caption, the start of each piece's name.
struct FormedFittingResult {
  FormedFitting fitting;
  std::string refusal;  // empty when formed
};
FormedFittingResult FormFitting(const Fitting& fitting, const std::string& caption);

}  // namespace precise
