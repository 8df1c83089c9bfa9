// The formed piece as a STEP file (AP214, millimetres) for the plant model: one closed solid of
// the sheet's thickness for the whole piece, or one for each part, with flat faces where the sheet
// is flat and one smooth face over each fan or strip. OpenCascade builds and writes it from a
// library the program opens on the first STEP file (step_plugin.h).
#pragma once

#include <optional>
#include <string>

#include "flat_pattern.h"
#include "smooth_solid.h"

namespace exports {

// The whole file, or nothing when the STEP library is missing or could not make the solid or
// write it; then `failure` is the Russian message naming the file at `path` and the reason.
std::optional<std::string> StepText(const precise::FlatPattern& pattern, const std::string& path,
                                    std::string& failure);

// The same of any model of solids (a fitting's pieces).
std::optional<std::string> StepTextOfModel(const SmoothModel& model, const std::string& path,
                                           std::string& failure);

// Refuses a folded pattern, else writes StepText through a temporary file and a rename. Returns
// nothing on success, else the Russian message naming the file and the reason.
std::optional<std::string> SaveStep(const precise::FlatPattern& pattern, const std::string& path);

}  // namespace exports
