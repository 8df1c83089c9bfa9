// The formed piece as a STEP file (AP214, millimetres) for the plant model: one closed solid of
// the sheet's thickness, its faces the triangles of the pattern, built and written by OpenCascade.
#pragma once

#include <optional>
#include <string>

#include "flat_pattern.h"

namespace exports {

// The whole file, or nothing when OpenCascade could not make the solid or write it.
std::optional<std::string> StepText(const precise::FlatPattern& pattern);

// Refuses a folded pattern, else writes StepText through a temporary file and a rename. Returns
// nothing on success, else the Russian message naming the file and the reason.
std::optional<std::string> SaveStep(const precise::FlatPattern& pattern, const std::string& path);

}  // namespace exports
