// The formed piece as a few smooth faces for the STEP file: the sheet's outer and inner surfaces
// (the neutral surface moved S/2 along its normal either way), a flat face wherever the sheet is
// flat and one ruled face over each fan or strip between them, and the ends and seams cut square
// to the sheet. Near a corner where the inner surface folds over itself or its flat faces' inner
// planes share no point, it is kept from a knee on each ruling up and closed below by a cone or
// by triangles from one inner point. Plain geometry, sampled along the rulings; the STEP writer
// fits its surfaces.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "flat_pattern.h"
#include "formed_fitting.h"
#include "geometry.h"

namespace exports {

struct SmoothFace {
  // A plane: `first` is its boundary, a closed loop (first point not repeated), `second` empty.
  // A ruled face: the straight lines first[i]–second[i] sweep it, in order; either row may be one
  // point repeated (a cone's apex). Two rows of two points make a quadrilateral.
  bool plane = false;
  std::vector<precise::Point3> first;
  std::vector<precise::Point3> second;
  // A ruled face's parameter at each ruling, rising: the faces of one run share them, so that a
  // curve two faces meet along is fitted the same way for both.
  std::vector<double> parameters;
};

// A sheet of revolution (a right cone or a cylinder between coaxial round ends in parallel
// planes): the quadrilateral `section` across the sheet in the plane through the axis and its
// first seam (outer point below, outer above, inner above, inner below) turned `sweep` radians
// about the axis, counter-clockwise seen from above. Its faces are exact cones, cylinders and
// planes, its round edges circles.
struct Revolution {
  precise::Point3 axis_point;
  precise::Point3 axis{0, 0, 1};
  std::array<precise::Point3, 4> section;
  double sweep = 0;
};

// One closed solid: the faces share their edges exactly, point for point. A sheet of revolution
// is also given as one; `faces` then hold the same solid sampled, for a reader of the model.
struct SmoothSolid {
  std::vector<SmoothFace> faces;
  std::optional<Revolution> revolution;
  // A fitting's piece, whose sheet the writer builds from its exact surfaces; no faces then.
  std::optional<std::variant<precise::TubeSheet, precise::SweptSheet>> exact;
  std::string name;  // the product's name in the file, ASCII
};

struct SmoothModel {
  std::string product;              // what the file calls the piece: its sizes, in ASCII
  std::vector<SmoothSolid> solids;  // the whole piece, or one for each part
};

// The piece whose pattern this is, one solid closed round its seam, or one solid for each part
// when the pattern is opened at more seams. The rulings are sampled more finely than the pattern's
// divisions wherever a fitted curve needs it to stay on the exact surface. Each solid is named as
// PartNames names it.
SmoothModel SmoothModelOf(const precise::FlatPattern& pattern);

// The name of each part of a piece in parts, in the parts' order: the piece's name, the part's
// number from 1 and the seams it runs between, counter-clockwise seen from above:
// "Transition 160x200 to D500 H300 S0.5 part 2 (y- to x+)". One part: the piece's name.
std::vector<std::string> PartNames(const precise::FlatPattern& pattern);

// "Transition 160x200 to D500 H300 S0.5" (with the offsets, corner radius, flat and tilts where
// they are not zero).
std::string ProductName(const precise::PieceInput& piece);

}  // namespace exports
