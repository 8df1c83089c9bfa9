// The formed fitting's solid files: every piece its own closed, named solid, placed along the
// bend (formed_fitting.h).
#pragma once

#include <string>

#include "formed_fitting.h"
#include "smooth_solid.h"

namespace exports {

// The pieces for the STEP writer, each built from its exact surfaces and named; the product is
// the fitting.
SmoothModel FittingSmoothModel(const precise::FormedFitting& fitting);

// ASCII STL, one "solid NAME" … "endsolid NAME" of each piece, its closed outward-facing shell.
std::string FittingStl(const precise::FormedFitting& fitting);

}  // namespace exports
