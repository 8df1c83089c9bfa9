// The usual ways of cutting a piece into parts, as the window offers them and the sheet check
// suggests them: each a list of seam lines for a chosen side.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "geometry.h"
#include "piece.h"

namespace precise {

enum class SeamPreset { OnePiece, Halves, FourAtMiddles, FourWithSideTriangles };

struct SeamPresetRow {
  SeamPreset preset;
  const char* name;  // Russian, as the window and the messages show it
  int parts;
};

std::span<const SeamPresetRow> SeamPresets();

// The seams of a preset for a side: the one seam at its middle; it and the opposite side's; all
// four side middles counter-clockwise from it; or, with the flat triangles of that side and its
// opposite as parts of their own, the four fan boundaries beside them.
std::vector<std::string> PresetSeams(SeamPreset preset, Side side);

// Whether a piece of these kinds of ends may be cut so: between two round ends no corner's fan
// meets a side's face, so the side triangles are no parts of their own.
bool PresetApplies(SeamPreset preset, const PieceInput& kinds);

}  // namespace precise
