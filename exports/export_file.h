// Writing an export file whole, and the messages the exports give when they cannot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "atomic_file.h"

#include "flat_pattern.h"

namespace exports {

// Writes content through a temporary file and a rename, so the target is either the complete new
// file or left as it was. Returns nothing on success, else the Russian message naming the file
// and the system's reason: «Не удалось записать файл "x.dxf": нет прав на запись».
std::optional<std::string> WriteExportFile(const std::string& path, const std::string& content);

// Writes every file or none (WriteFilesAtomically); the message names the file that failed.
std::optional<std::string> WriteExportFiles(const std::vector<FileToWrite>& files);

// «Не удалось записать файл "x.dxf": <the system's reason, in Russian for the common cases>».
std::string WriteFailureMessage(const std::string& path, int error);

// The refusal of a pattern that folds over itself: no one can cut it. Nothing when the pattern
// may be exported.
std::optional<std::string> RefuseFoldedPattern(const precise::FlatPattern& pattern,
                                               const std::string& path);

}  // namespace exports
