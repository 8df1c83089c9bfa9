// The batch subcommand: reads the options and the file, runs the batch, writes the results sheet.
#include "batch_command.h"

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "atomic_file.h"
#include "batch_run.h"
#include "classic_command.h"
#include "csv_reader.h"
#include "gui_application.h"
#include "pattern_exports.h"
#include "pattern_files.h"
#include "piece_columns.h"
#include "results_sheet.h"
#include "step_export.h"
#include "stl_export.h"

namespace {

const char* const kUsage =
    "Usage: kvel-razv batch FILE [--out DIR] [--dxf [--dxf-lines]] [--svg] [--pdf] [--paper P]\n"
    "                      [--stl] [--step]\n"
    "\n"
    "Develops every piece listed in FILE, a CSV table with a header row, by the precise engine\n"
    "(as kvel-razv general does), and writes the results sheet DIR/results.csv, one line for each\n"
    "row in the same order, in the file's own separator and decimal mark.\n"
    "\n"
    "Columns (any order, any letter case): name, S, H, Dv, L1, L2; optional offset_x, offset_y,\n"
    "divisions, bends. A file separated by ';' takes decimal commas. The name names the piece's\n"
    "files: a plain file name of at most 100 characters, used once in the file.\n"
    "\n"
    "  --out DIR   folder for the results and the files (default: the current folder; made if\n"
    "              missing)\n"
    "  --dxf       write NAME.dxf for every piece that is ok, its round edge in arcs\n"
    "  --dxf-lines the round edge in NAME.dxf as short lines, for programs without bulges\n"
    "  --svg       write NAME.svg\n"
    "  --pdf       write NAME.pdf, a 1:1 template\n"
    "  --stl       write NAME.stl, the formed piece as a solid (binary STL)\n"
    "  --step      write NAME.step, the same solid as STEP (AP214)\n"
    "  --paper P   the template's paper: A4 (default), A3, A2, A1, A0 or fit\n"
    "\n"
    "A row that fails is explained in the results and writes no file; the others go on.\n"
    "Exit status: 0 every row ok, 1 some row failed (the results are complete) or the results\n"
    "could not be written, 2 wrong usage or a file that cannot be read as a batch.\n";

struct BatchOptions {
  std::string file;
  std::string out;  // empty: the current folder
  bool dxf = false;
  bool dxf_lines = false;
  bool svg = false;
  bool pdf = false;
  bool stl = false;
  bool step = false;
  std::optional<std::string> paper;  // default A4
  bool help = false;
};

std::optional<BatchOptions> ParseOptions(const std::vector<std::string>& args) {
  BatchOptions options;
  bool have_file = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--dxf") {
      options.dxf = true;
    } else if (arg == "--dxf-lines") {
      options.dxf_lines = true;
    } else if (arg == "--svg") {
      options.svg = true;
    } else if (arg == "--pdf") {
      options.pdf = true;
    } else if (arg == "--stl") {
      options.stl = true;
    } else if (arg == "--step") {
      options.step = true;
    } else if (arg == "--out" || arg == "--paper") {
      if (i + 1 == args.size()) return std::nullopt;
      if (arg == "--out") {
        options.out = args[++i];
      } else {
        options.paper = args[++i];
      }
    } else if (arg.starts_with("--") || have_file) {
      return std::nullopt;
    } else {
      options.file = arg;
      have_file = true;
    }
  }
  if (!have_file && !options.help) return std::nullopt;
  if (options.dxf_lines && !options.dxf) return std::nullopt;
  return options;
}

// The whole file, or the system's reason it cannot be read (a folder, say, opens but does not
// read).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  const int error = std::ferror(file) != 0 ? errno : 0;
  std::fclose(file);
  if (error != 0) return std::strerror(error);
  return std::nullopt;
}

// The cutting-file formats asked for, in the order of the files of a row; nothing, with the
// reason on err, for an unknown paper or a paper given without a PDF.
std::optional<std::vector<batch::PatternFormat>> FormatsOf(const BatchOptions& options,
                                                           std::ostream& err) {
  const std::optional<exports::Paper> paper = exports::PaperByName(options.paper.value_or("A4"));
  if (!paper) {
    err << "kvel-razv batch: unknown paper \"" << *options.paper
        << "\" (A4, A3, A2, A1, A0 or fit)\n";
    return std::nullopt;
  }
  if (options.paper && !options.pdf) {
    err << "kvel-razv batch: --paper is the paper of the PDF template; it needs --pdf\n";
    return std::nullopt;
  }
  std::vector<batch::PatternFormat> formats;
  if (options.dxf) {
    const exports::DxfCurves curves =
        options.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs;
    formats.push_back(
        {"dxf", [curves](const precise::FlatPattern& pattern, const std::string& path) {
           return exports::SaveDxf(pattern, path, curves);
         }});
  }
  if (options.svg) formats.push_back({"svg", exports::SaveSvg});
  if (options.pdf) {
    formats.push_back(
        {"pdf", [paper = *paper](const precise::FlatPattern& pattern, const std::string& path) {
           return exports::SavePdf(pattern, path, paper);
         }});
  }
  if (options.stl) formats.push_back({"stl", exports::SaveStl});
  if (options.step) formats.push_back({"step", exports::SaveStep});
  return formats;
}

// The output folder, made when missing; false with the reason on err when it cannot be used.
bool PrepareFolder(const std::filesystem::path& folder, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && std::filesystem::is_directory(folder, error)) return true;
  err << "kvel-razv batch: cannot use the folder " << folder.string() << ": "
      << (error ? error.message() : std::string("not a folder")) << '\n';
  return false;
}

// Rewrites one line of the terminal as the rows go, at most ten times a second: often enough to
// watch rows that write PDF templates, rarely enough not to slow a long file of quick rows.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& err) : err_(err), shown_(isatty(STDERR_FILENO) == 1) {}

  void Update(std::size_t done, std::size_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (!shown_ || (now - last_ < std::chrono::milliseconds(100) && done != total)) return;
    last_ = now;
    err_ << "\rrow " << done << " of " << total << std::flush;
  }
  void Clear() {
    if (shown_) err_ << "\r\033[K" << std::flush;
  }

 private:
  std::ostream& err_;
  bool shown_;
  std::chrono::steady_clock::time_point last_;
};

std::string Summary(std::size_t ok, std::size_t errors, const std::string& results) {
  return std::to_string(ok) + " ok, " + std::to_string(errors) +
         (errors == 1 ? " error" : " errors") + "; results in " + results;
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<BatchOptions> options = ParseOptions(args);
  if (const auto answer = UsageAnswer(options, kUsage, out, err)) return *answer;

  const std::optional<std::vector<batch::PatternFormat>> formats = FormatsOf(*options, err);
  if (!formats) return kExitUsage;
  std::string content;
  if (const auto reason = ReadWholeFile(options->file, content)) {
    err << "kvel-razv batch: cannot read " << options->file << ": " << *reason << '\n';
    return kExitUsage;
  }

  const std::filesystem::path folder = options->out;
  const std::string results_path = (folder / batch::kResultsFileName).string();
  try {
    const batch::CsvTable table = batch::ReadCsv(content);
    batch::ReadHeader(table.header);  // before any folder is made
    if (!PrepareFolder(folder.empty() ? "." : folder, err)) return kExitUsage;

    // The pictures need Qt's GUI module: made once the run is sure to start, not in the first row.
    const auto application =
        options->svg || options->pdf ? exports::EnsureGuiApplication() : nullptr;
    if (options->svg || options->pdf) {
      // Each picture takes a few hundred kilobytes of short-lived buffers; with glibc's defaults
      // they go back to the kernel after every file and are faulted in again for the next, which
      // cost a fifth of a run's time. The run keeps them instead.
      mallopt(M_MMAP_THRESHOLD, 64 << 20);
      mallopt(M_TRIM_THRESHOLD, 256 << 20);
    }
    batch::PatternFiles files(folder, *formats);
    ProgressLine progress(err);
    const std::vector<batch::RowResult> rows = batch::RunBatch(
        table, files, [&](std::size_t done, std::size_t total) { progress.Update(done, total); });
    progress.Clear();

    if (const auto error =
            WriteFileAtomically(results_path, batch::ResultsSheet(rows, table.style))) {
      err << "kvel-razv batch: cannot write " << results_path << ": " << std::strerror(*error)
          << '\n';
      return kExitFailed;
    }
    std::size_t ok = 0;
    for (const batch::RowResult& row : rows) ok += row.ok ? 1 : 0;
    err << Summary(ok, rows.size() - ok, results_path) << '\n';
    return ok == rows.size() ? kExitOk : kExitFailed;
  } catch (const batch::CsvSyntaxError& error) {
    err << "kvel-razv batch: " << options->file << ": " << error.what() << '\n';
  } catch (const batch::BatchFileError& error) {
    err << "kvel-razv batch: " << options->file << ": " << error.what() << '\n';
  }
  return kExitUsage;
}
