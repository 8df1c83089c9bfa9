// The formed piece as a solid: the sheet of thickness S whose middle is the neutral surface, as a
// closed triangle mesh for the STL and STEP files.
#pragma once

#include <array>
#include <vector>

#include "flat_pattern.h"
#include "geometry.h"

namespace precise {

struct SolidMesh {
  std::vector<Point3> points;
  // Counter-clockwise seen from outside: every edge is used by two triangles, once each way.
  std::vector<std::array<int, 3>> triangles;
};

// The sheet's two faces lie S/2 either side of the neutral surface. Each point moves along the
// area-weighted normal of its triangles, so far that the sheet's volume is the pattern's area × S
// however sharply the triangles meet at it (at a corner of the rectangle a whole fan meets). The
// ends are cut in the planes of the end edges, as the piece stands on its flanges, unless the
// sheet meets such a plane at less than 30°; there it is cut square to the sheet.
SolidMesh FormedSolid(const FlatPattern& pattern);

// A piece in parts as one closed solid for each part, in the parts' order, each thickened as the
// whole is (its volume its part's area × S) and cut along its seams square to its sheet, its ends
// as the whole's. One part: the whole solid.
std::vector<SolidMesh> FormedParts(const FlatPattern& pattern);

}  // namespace precise
