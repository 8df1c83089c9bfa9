// Writing a piece's cutting files into the output folder, all of them or none.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawing_layout.h"
#include "fitting.h"
#include "flat_pattern.h"

namespace batch {

// One kind of cutting file: its extension ("dxf") and the function that writes a pattern to a
// path, through a temporary file and a rename, returning nothing or the reason it could not. Every
// function takes the row's drawing, laid out once for all its files.
// `declines`, when given, says why this file alone is not written for a pattern (a template of
// too many sheets), while the row's other files are; nothing when it is written.
// `save_fitting` writes a fitting's file; a format without it declines every fitting row, saying
// so, and `declines_fitting`, when given, says why it declines one.
struct PatternFormat {
  std::string extension;
  std::function<std::optional<std::string>(const precise::FlatPattern&,
                                           const exports::DrawingLayout&, const std::string& path)>
      save;
  std::function<std::optional<std::string>(const precise::FlatPattern&,
                                           const exports::DrawingLayout&)>
      declines = {};
  std::function<std::optional<std::string>(const precise::Fitting&, const exports::DrawingLayout&,
                                           const std::string& path)>
      save_fitting = {};
  std::function<std::optional<std::string>(const precise::Fitting&)> declines_fitting = {};
};

class PatternFiles {
 public:
  PatternFiles(std::filesystem::path folder, std::vector<PatternFormat> formats);

  bool writes_files() const { return !formats_.empty(); }

  struct Outcome {
    std::vector<std::string> files;  // names within the folder, in the order of the formats
    std::optional<std::string> failure;
    std::vector<std::string> declined;  // why a format's file was not written, in their order
  };

  // Lays the pattern's drawing out once, when a format is asked, and writes NAME.<extension> for
  // every format but those that decline the pattern (whose file from
  // an earlier run is removed, as RemoveLeftovers does). The name must already have passed
  // NameProblem, so each file lies directly in the folder. Refuses a target that is not a plain
  // file (a link, a folder) or that is a file this object wrote for another name (a folder that
  // does not tell letter case apart); after a failure, removes what it wrote for this name.
  Outcome Write(const precise::FlatPattern& pattern, const std::string& name);
  // The same for a fitting row: the formats that draw fittings, the others declined.
  Outcome Write(const precise::Fitting& fitting, const std::string& name);

  // For a row that failed: removes NAME.<extension> of every format when it is a plain file left
  // from an earlier run (not one this object wrote, which belongs to another row), so that the
  // folder holds no file of a row the results call failed. The name must have passed NameProblem.
  void RemoveLeftovers(const std::string& name);

 private:
  // Writes NAME.<extension> of each format that `declines` (the reason, or nothing) lets, each
  // through `save`.
  Outcome WriteFormats(
      const std::string& name,
      const std::function<std::optional<std::string>(const PatternFormat&)>& declines,
      const std::function<std::optional<std::string>(const PatternFormat&, const std::string&)>&
          save);

  // Removes NAME.<extension> when it is a plain file this object did not write.
  void RemoveLeftover(const std::string& name, const PatternFormat& format);

  std::filesystem::path folder_;
  std::vector<PatternFormat> formats_;
  std::set<std::pair<dev_t, ino_t>> written_;
};

}  // namespace batch
