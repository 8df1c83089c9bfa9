// A piece's cutting files, each through the format's own writer, none left half done.
#include "pattern_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace batch {
namespace {

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

}  // namespace

// Both arguments are taken by value and moved in. The list is not changed afterwards, so
// WriteFormats can keep pointers to its elements and compare them by address.
PatternFiles::PatternFiles(std::filesystem::path folder, std::vector<PatternFormat> formats)
    : folder_(std::move(folder)), formats_(std::move(formats)) {}

PatternFiles::Outcome PatternFiles::Write(const precise::FlatPattern& pattern,
                                          const std::string& name) {
  // Returns before the layout, so an object with no formats does no drawing work.
  if (formats_.empty()) return {};
  const exports::DrawingLayout layout = exports::LayOutDrawing(pattern);
  return WriteFormats(
      name,
      [&](const PatternFormat& format) {
        return format.declines ? format.declines(pattern, layout) : std::nullopt;
      },
      [&](const PatternFormat& format, const std::string& path) {
        return format.save(pattern, layout, path);
      });
}

PatternFiles::Outcome PatternFiles::Write(const precise::Fitting& fitting,
                                          const std::string& name) {
  // Laid out only when a format draws fittings.
  std::optional<exports::DrawingLayout> layout;
  return WriteFormats(
      name,
      [&fitting](const PatternFormat& format) -> std::optional<std::string> {
        // A format that cannot draw fittings becomes a declined entry, not a failure, so the row's
        // other files are still written.
        if (!format.save_fitting)
          return "файл ." + format.extension + " для колен и уток не пишется";
        return format.declines_fitting ? format.declines_fitting(fitting) : std::nullopt;
      },
      [&](const PatternFormat& format, const std::string& path) {
        // Runs at the first save and is reused by the later ones; when each format declines the
        // fitting, save is not called and no drawing is laid out.
        if (!layout) layout = exports::LayOutDrawing(fitting);
        return format.save_fitting(fitting, *layout, path);
      });
}

PatternFiles::Outcome PatternFiles::WriteFormats(
    const std::string& name,
    const std::function<std::optional<std::string>(const PatternFormat&)>& declines,
    const std::function<std::optional<std::string>(const PatternFormat&, const std::string&)>&
        save) {
  Outcome outcome;
  std::vector<const PatternFormat*> writing;
  for (const PatternFormat& format : formats_) {
    std::optional<std::string> reason = declines(format);
    if (reason) {
      outcome.declined.push_back(std::move(*reason));
    } else {
      writing.push_back(&format);
    }
  }
  std::vector<std::string> targets;
  // Every target is checked before the first save, so a refusal here returns with nothing written
  // or replaced for this name.
  for (const PatternFormat* format : writing) {
    const std::string file = name + "." + format->extension;
    const std::string target = (folder_ / file).string();
    struct stat status {};
    // lstat looks at the link itself where stat would follow it. A target that does not exist yet
    // passes, and so does a plain file of an earlier run, which the save replaces.
    if (lstat(target.c_str(), &status) == 0) {
      // Writing through a link could change a file outside the folder.
      if (!S_ISREG(status.st_mode)) {
        outcome.failure = Quoted(file) + " в папке результатов не обычный файл (ссылка или папка)";
        return outcome;
      }
      // Files are known by device and inode, not by name: where the folder ignores letter case,
      // «a.dxf» after «A.dxf» finds the inode recorded for the first row and is refused instead of
      // overwriting it.
      if (written_.count({status.st_dev, status.st_ino}) != 0) {
        outcome.failure =
            Quoted(file) + " уже записан для другой строки: папка не различает их имена";
        return outcome;
      }
    }
    targets.push_back(target);
  }

  std::vector<std::pair<dev_t, ino_t>> written;
  for (std::size_t i = 0; i < writing.size(); ++i) {
    if (auto failure = save(*writing[i], targets[i])) {
      // Only targets before i were saved by this call; the failed one is left to its own writer,
      // which works through a temporary file.
      for (std::size_t j = 0; j < i; ++j) unlink(targets[j].c_str());
      // The identities go with the files: the system may give a freed inode to a later file, which
      // would then be taken for another row's.
      for (const auto& identity : written) written_.erase(identity);
      outcome.files.clear();
      outcome.failure = std::move(failure);
      return outcome;
    }
    // The identity is read after the save, since the rename puts a new inode under the name.
    struct stat status {};
    if (stat(targets[i].c_str(), &status) == 0) {
      written.emplace_back(status.st_dev, status.st_ino);
      written_.insert(written.back());
    }
    outcome.files.push_back(name + "." + writing[i]->extension);
  }
  // A file an earlier run wrote for this name would pass for this piece's.
  for (const PatternFormat& format : formats_) {
    // Only the formats that declined are cleaned up here, and only once every save has succeeded.
    if (std::find(writing.begin(), writing.end(), &format) == writing.end()) {
      RemoveLeftover(name, format);
    }
  }
  return outcome;
}

void PatternFiles::RemoveLeftover(const std::string& name, const PatternFormat& format) {
  const std::string target = (folder_ / (name + "." + format.extension)).string();
  struct stat status {};
  if (lstat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  // On a folder that ignores letter case this name may lead to a file just written for another
  // row, which has to stay.
  if (written_.count({status.st_dev, status.st_ino}) != 0) return;
  unlink(target.c_str());
}

void PatternFiles::RemoveLeftovers(const std::string& name) {
  for (const PatternFormat& format : formats_) RemoveLeftover(name, format);
}

}  // namespace batch
