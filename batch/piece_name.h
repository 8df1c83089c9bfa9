// The rules for a piece's name, which becomes the name of its files: it comes from outside the
// program and must never lead a file out of the output folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace batch {

inline constexpr std::size_t kMaxNameCharacters = 100;

// Why the name cannot name a file, or nothing when it can: a plain file name, not empty, not "."
// or "..", valid UTF-8, no path separator ('/' or '\'), no '|' (it separates the files in the
// results sheet), no control character, at most 100 characters. The reason is the Russian message
// for the results sheet.
std::optional<std::string> NameProblem(std::string_view name);

}  // namespace batch
