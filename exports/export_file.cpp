// Whole-file writes of the exports and their messages.
#include "export_file.h"

#include <cstring>

#include "atomic_file.h"

namespace exports {

std::optional<std::string> WriteExportFile(const std::string& path, const std::string& content) {
  const std::optional<int> error = WriteFileAtomically(path, content);
  if (!error) return std::nullopt;
  return "Не удалось записать файл \"" + path + "\": " + std::strerror(*error);
}

std::optional<std::string> RefuseFoldedPattern(const precise::FlatPattern& pattern,
                                               const std::string& path) {
  if (!pattern.folds_over()) return std::nullopt;
  return "Файл \"" + path +
         "\" не записан: развертка налегает сама на себя, по ней нельзя раскроить лист";
}

}  // namespace exports
