// A fitting's piece as an OpenCascade solid on its exact surfaces.
#pragma once

#include <TopoDS_Solid.hxx>
#include <optional>
#include <string>
#include <variant>

#include "formed_fitting.h"

namespace exports {

// The tube cut by its two planes (cylinders and planes, its joint edges ellipses), or the
// section swept through the bend (cylinders and planes, its edges circles and lines) with its
// collars (planes); nothing, with `reason` saying what failed (Russian), when OpenCascade could
// not make a valid solid.
std::optional<TopoDS_Solid> ExactSheetSolid(
    const std::variant<precise::TubeSheet, precise::SweptSheet>& sheet, std::string& reason);

}  // namespace exports
