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

#include "flat_pattern.h"

namespace batch {

// One kind of cutting file: its extension ("dxf") and the function that writes a pattern to a
// path, through a temporary file and a rename, returning nothing or the reason it could not.
struct PatternFormat {
  std::string extension;
  std::function<std::optional<std::string>(const precise::FlatPattern&, const std::string& path)>
      save;
};

class PatternFiles {
 public:
  PatternFiles(std::filesystem::path folder, std::vector<PatternFormat> formats);

  bool writes_files() const { return !formats_.empty(); }

  struct Outcome {
    std::vector<std::string> files;  // names within the folder, in the order of the formats
    std::optional<std::string> failure;
  };

  // Writes NAME.<extension> for every format. The name must already have passed NameProblem, so
  // each file lies directly in the folder. Refuses a target that is not a plain file (a link, a
  // folder) or that is a file this object wrote for another name (a folder that does not tell
  // letter case apart); after a failure, removes what it wrote for this name.
  Outcome Write(const precise::FlatPattern& pattern, const std::string& name);

  // For a row that failed: removes NAME.<extension> of every format when it is a plain file left
  // from an earlier run (not one this object wrote, which belongs to another row), so that the
  // folder holds no file of a row the results call failed. The name must have passed NameProblem.
  void RemoveLeftovers(const std::string& name);

 private:
  std::filesystem::path folder_;
  std::vector<PatternFormat> formats_;
  std::set<std::pair<dev_t, ino_t>> written_;
};

}  // namespace batch
