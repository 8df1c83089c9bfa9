// What a 3D picture of the formed piece draws, in the space frame (mm): the neutral surface with
// the part each triangle belongs to, its two end edges, and the pattern's bend lines, seams and
// fold places carried up from the flat.
#pragma once

#include <array>
#include <vector>

#include "flat_pattern.h"
#include "geometry.h"
#include "mid_surface.h"

namespace precise {

// A line on the surface with the surface's outward normal there (one normal will do: the bend
// lines and seams are rulings, along which the sheet's tangent plane does not turn), so that a
// picture can tell the side of the sheet it lies on.
struct SceneLine {
  Point3 from;
  Point3 to;
  Point3 normal;
};

struct ScenePoint {
  Point3 at;
  Point3 normal;
};

struct PieceScene {
  MidSurface surface;
  // For each of the surface's triangles the pattern part it belongs to, 0 when there is one part.
  std::vector<int> triangle_parts;
  std::vector<SceneLine> end_edges;  // the edges of both end loops
  std::vector<SceneLine> bend_lines;
  std::vector<SceneLine> seams;
  std::vector<ScenePoint> fold_marks;
};

PieceScene SceneOf(const FlatPattern& pattern);

// The space point whose development is the flat point p, through the flat triangle that holds it
// (the nearest one when none does), with that triangle's normal pointing away from `inside`, a
// point inside the piece.
ScenePoint SpacePointOf(const FlatPattern& pattern, Point3 inside, Point2 p);

}  // namespace precise
