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

// A view of the piece: turned about z by the azimuth, then tipped towards the viewer by the
// elevation (degrees), about `centre`, so that z stays up on the screen.
struct SceneView {
  Point3 centre;
  double azimuth = 0;
  double elevation = 0;

  // The point turned into the view: x to the right, y up, z towards the viewer (mm).
  Point3 Turned(Point3 p) const;
  // The unit vector from the piece towards the viewer, in the piece's frame.
  Point3 Towards() const;
};

// The middle of the box round the surface's points, and the radius of the sphere round them
// there (at least 1e-9).
struct SceneBounds {
  Point3 centre;
  double radius = 1;
};
SceneBounds BoundsOf(const MidSurface& surface);

// One thing to paint: a surface triangle or a line, by its index, with its place in the order.
struct PaintStep {
  enum Kind { Triangle, Line };
  bool front;  // on the sheet's side turned towards the viewer
  Kind kind;
  double depth;  // towards the viewer
  std::size_t index;
};

// The scene as a view paints it. The piece is convex, so no part of the sheet's side turned
// towards the viewer hides another, and that side hides the other one: the order is the far
// side's triangles, then the lines on it, then the near side's triangles and lines, each far to
// near. The lines are numbered in the order SceneLines lists them.
struct ScenePaint {
  // For each surface triangle the cosine between its outward normal and the direction towards
  // the viewer: its light, the inner face seen where it is below zero.
  std::vector<double> facing;
  std::vector<PaintStep> order;
};
ScenePaint PaintOf(const PieceScene& scene, const SceneView& view);

// The scene's lines: the end edges, the bend lines, then the seams.
std::vector<SceneLine> SceneLines(const PieceScene& scene);

// The space point whose development is the flat point p, through the flat triangle that holds it
// (the nearest one when none does), with that triangle's normal pointing away from `inside`, a
// point inside the piece.
ScenePoint SpacePointOf(const FlatPattern& pattern, Point3 inside, Point2 p);

}  // namespace precise
