// What the 3D view draws of a formed fitting: every piece's sheet as the closed solid the STL and
// STEP hold, in the space frame (mm), each triangle with the number of its piece along the duct,
// so that neighbouring pieces take different tints.
#pragma once

#include "formed_fitting.h"
#include "piece_scene.h"

namespace precise {

// The pieces' solids in one surface; no end edges, bend lines, seams or fold marks.
PieceScene SceneOfFitting(const FormedFitting& fitting);

}  // namespace precise
