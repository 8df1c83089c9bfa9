// Writing a whole file so that it is either the complete new content or left as it was.
#pragma once

#include <optional>
#include <string>

// Writes content to path through a temporary file beside it and a rename over the target. A file
// the user made read-only is left alone. Returns nothing on success, else the errno of the
// failure; no temporary file is left behind either way.
std::optional<int> WriteFileAtomically(const std::string& path, const std::string& content);
