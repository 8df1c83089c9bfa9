// Writing a whole file so that it is either the complete new content or left as it was.
#pragma once

#include <optional>
#include <string>

// Writes content to path through a temporary file beside it and a rename over the target, so that
// readers see either the old file or the whole new one. Returns nothing on success, else the errno
// of the failure; no temporary file is left behind either way.
//
// - A file the user made read-only is left alone (EACCES).
// - A rewritten file keeps its permission bits; a new file gets those of any new file (umask).
// - A symbolic link stays: the file it leads to is replaced, its temporary made in that file's
//   folder.
// - An existing writable file in a folder that allows no new file is truncated and written in
//   place instead; only then can a failure part way leave the file short.
std::optional<int> WriteFileAtomically(const std::string& path, const std::string& content);
