// The pattern as one JSON object, the form that kvel-razv general --json prints.
#pragma once

#include <string>

#include "flat_pattern.h"

namespace precise {

// Numbers in shortest round-trip form; no trailing line end.
std::string PatternJson(const FlatPattern& pattern);

}  // namespace precise
