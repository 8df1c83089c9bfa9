// The pattern as one JSON object, the form that kvel-razv general --json prints.
#pragma once

#include <string>

#include "fitting.h"
#include "flat_pattern.h"

namespace precise {

// Numbers in shortest round-trip form; no trailing line end.
std::string PatternJson(const FlatPattern& pattern);

// A fitting as one object: {"fitting", "inputs", "angle", "straight", "neutral_diameter" (a round
// elbow's; null for a rectangular one, which has "neutral_width" and "neutral_depth"), an
// offset's "length" (its run) and its inputs "offset" and "length" or "angle",
// "gore_angle", "pieces": [{"role", "count", "heel_length", "throat_length", "seam_angle",
// "collar", "pattern"}]}, each
// pattern with the keys of PatternJson that a piece of a fitting has: outline, width, height,
// area, masses, blank and parts.
std::string FittingJson(const Fitting& fitting);

}  // namespace precise
