// Whole-file writes of the exports and their messages.
#include "export_file.h"

#include "fold_message.h"

namespace exports {

// Both writers below build their message here, so single and grouped writes report a failure in
// the same words.
std::string WriteFailureMessage(const std::string& path, int error) {
  return "Не удалось записать файл \"" + path + "\": " + WriteFailureReason(error);
}

// An empty result means success, so a caller that tests the optional as true is testing for
// failure.
std::optional<std::string> WriteExportFile(const std::string& path, const std::string& content) {
  const std::optional<int> error = WriteFileAtomically(path, content);
  if (!error) return std::nullopt;
  return WriteFailureMessage(path, *error);
}

std::optional<std::string> WriteExportFiles(const std::vector<FileToWrite>& files) {
  const std::optional<FileWriteFailure> failure = WriteFilesAtomically(files);
  if (!failure) return std::nullopt;
  return WriteFailureMessage(failure->path, failure->error);
}

// SaveDxf calls this before it writes, so a refused pattern leaves a file already at that path
// untouched.
std::optional<std::string> RefuseFoldedPattern(const precise::FlatPattern& pattern,
                                               const std::string& path) {
  if (!pattern.folds_over()) return std::nullopt;
  return "Файл \"" + path + "\" не записан: развертка " + precise::kFoldFault;
}

}  // namespace exports
