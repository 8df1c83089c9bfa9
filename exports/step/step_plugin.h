// The STEP writer's library, the one part of the program that links OpenCascade: the program
// opens it when it first writes a STEP file, so that starting the window or kvel-razv never
// loads OpenCascade.
#pragma once

#include <string>

#include "smooth_solid.h"

namespace exports {

// The library's one function: fills `text` with the STEP file (AP214, millimetres) of the
// model's solids, or returns false when OpenCascade could not make a valid solid or write it,
// with `reason` saying which step failed (Russian).
using StepWriter = bool (*)(const SmoothModel& model, std::string& text, std::string& reason);

inline constexpr const char* kStepWriterSymbol = "kvel_step_text";
inline constexpr const char* kStepLibraryFile = "libkvel_step.so";

}  // namespace exports
