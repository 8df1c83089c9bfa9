// Export options of kvel-razv general, and their files written together.
#include "general_exports.h"

#include <functional>

#include "atomic_file.h"
#include "export_file.h"
#include "gui_application.h"

namespace {

// The options that only mean something beside a file of one format.
struct FormatOption {
  const char* option;
  exports::ExportFormat format;
  // Goes straight after "относится к" in the error text, so a new row needs its phrase in the
  // dative case.
  const char* belongs_to;  // "шаблону PDF"
};
constexpr FormatOption kFormatOptions[] = {
    {"--paper", exports::ExportFormat::Pdf, "шаблону PDF"},
    {kManySheetsOption, exports::ExportFormat::Pdf, "шаблону PDF"},
    {kDxfLinesOption, exports::ExportFormat::Dxf, "файлу DXF"},
};

}  // namespace

// Reads only targets, so during parsing the answer is right only once the loop in
// ReadExportRequest has filled them.
bool ExportRequest::Asks(exports::ExportFormat format) const {
  for (const ExportTarget& target : targets) {
    if (target.row->format == format) return true;
  }
  return false;
}

// The question is passed in as a function, so a caller needs no ExportRequest to use this check.
void CheckFormatOptions(const CommandOptions& options,
                        const std::function<bool(exports::ExportFormat)>& asks) {
  // The first offending row throws, so the table's order picks the message: with --paper and
  // --dxf-lines both given and no files asked for, only --paper is reported.
  for (const auto& [option, format, belongs_to] : kFormatOptions) {
    if (options.Has(option) && !asks(format)) {
      throw UsageError(std::string("параметр ") + option + " относится к " + belongs_to +
                       " и требует " + exports::FormatRow(format).option);
    }
  }
}

exports::Paper PaperOption(const std::string& name) {
  const std::optional<exports::Paper> paper = exports::PaperByName(name);
  if (!paper) {
    std::string names;
    for (std::size_t i = 0; i < exports::kPapers.size(); ++i) {
      // The last name is joined with "или" and the ones before it with commas, so three names A,
      // B, C read "A, B или C".
      if (i > 0) names += i + 1 == exports::kPapers.size() ? " или " : ", ";
      names += exports::kPapers[i].name;
    }
    throw UsageError("неизвестная бумага " + Quoted(name) + " у параметра --paper: " + names);
  }
  return *paper;
}

// The order matters here: the targets are gathered first, because the checks of --csv-style and of
// the format options both ask the request which formats it has.
ExportRequest ReadExportRequest(const CommandOptions& options) {
  ExportRequest request;
  request.many_sheets = options.Has(kManySheetsOption);
  request.dxf_lines = options.Has(kDxfLinesOption);
  // Walking the table instead of the arguments puts the targets in table order however the user
  // typed them. The loop variable must stay a reference, since its address is stored in the
  // target; a copy would leave that pointer dangling.
  for (const exports::ExportFormatRow& row : exports::kExportFormats) {
    const std::optional<std::string> file = options.Value(row.option);
    if (!file) continue;
    if (file->empty())
      throw UsageError(std::string("у параметра ") + row.option + " пустое имя файла");
    request.targets.push_back({&row, *file});
  }
  if (const auto paper = options.Value("--paper")) request.paper = PaperOption(*paper);
  // The locale's style is the starting value, and a valid --csv-style replaces it below.
  request.csv_style = exports::LocaleCsvStyle();
  if (const auto name = options.Value(kCsvStyleOption)) {
    // Either shop table is enough. This is tested before the style's name is looked up, so an
    // unknown style without a table is reported as the missing table.
    if (!request.Asks(exports::ExportFormat::BendTable) &&
        !request.Asks(exports::ExportFormat::MarkingTable)) {
      throw UsageError(std::string("параметр ") + kCsvStyleOption +
                       " относится к таблицам CSV и требует " +
                       exports::FormatRow(exports::ExportFormat::BendTable).option + " или " +
                       exports::FormatRow(exports::ExportFormat::MarkingTable).option);
    }
    const std::optional<exports::CsvStyle> style = exports::CsvStyleByName(*name);
    if (!style) {
      throw UsageError("неизвестный стиль " + Quoted(*name) + " у параметра " + kCsvStyleOption +
                       ": comma или semicolon");
    }
    request.csv_style = *style;
  }
  CheckFormatOptions(options,
                     [&request](exports::ExportFormat format) { return request.Asks(format); });
  const std::vector<ExportTarget>& targets = request.targets;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // Each pair is compared once, the later target against the earlier ones: (1,0), then (2,0),
    // (2,1). The message therefore names the two options in table order.
    for (std::size_t j = 0; j < i; ++j) {
      // Two files into one would leave only the last; the standard output would run them together.
      if (SameWriteTarget(targets[i].path, targets[j].path)) {
        throw UsageError(std::string(targets[j].row->option) + " и " + targets[i].row->option +
                         " называют один файл " + Quoted(targets[i].path));
      }
    }
  }
  return request;
}

bool WritesToStandardOutput(const ExportRequest& request) {
  for (const ExportTarget& target : request.targets) {
    if (target.path == kStandardOutput || NamesStandardOutput(target.path)) return true;
  }
  return false;
}

// Everything that can be refused from the pattern and the options is refused here, before
// WriteMadeFiles checks the paths and makes the bytes. A refusal of any target also keeps the
// files in `also` from being written.
bool WriteExports(const precise::FlatPattern& pattern, const ExportRequest& request,
                  std::ostream& out, std::ostream& err, const std::vector<FileToWrite>& also) {
  const std::vector<ExportTarget>& targets = request.targets;
  if (targets.empty() && also.empty()) return true;
  // A folded pattern makes no drawing; its piece may still be kept.
  if (pattern.folds_over() && !targets.empty()) {
    // Each target gets its own refusal, so the user sees every file that was not made.
    for (const ExportTarget& target : targets) {
      err << *exports::RefuseFoldedPattern(pattern, target.path) << '\n';
    }
    return false;
  }
  // One GUI application for every picture, made only when one is asked for, so that the command
  // starts quickly without them.
  bool pictures = false;
  for (const ExportTarget& target : targets) pictures = pictures || target.row->needs_gui;
  // Not used by name again, but held until the function returns, because the pictures are drawn
  // later, inside WriteMadeFiles.
  const auto application = pictures ? exports::EnsureGuiApplication() : nullptr;
  const exports::DrawingLayout layout = exports::LayOutDrawing(pattern);
  const exports::ExportInput input{
      .pattern = pattern,
      .layout = layout,
      .paper = request.paper.value_or(exports::Paper::A4),
      .curves = request.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs,
      .csv_style = request.csv_style};
  for (const ExportTarget& target : targets) {
    const auto refusal = exports::RefuseExport(*target.row, input);
    // --many-sheets lifts only a refusal marked insistable; any other stops the call even with the
    // option given. The first refusal that stands ends the loop, so later targets are not
    // reported.
    if (!refusal || (refusal->insistable && request.many_sheets)) continue;
    err << "Файл \"" << target.path << "\" не записан: " << refusal->reason;
    if (refusal->insistable) err << "; чтобы записать все равно, добавьте " << kManySheetsOption;
    err << '\n';
    return false;
  }
  // The lambda may hold input by reference because WriteMadeFiles calls it before returning and
  // does not keep it.
  return WriteMadeFiles(
      targets,
      [&input](const ExportTarget& target) {
        return exports::MakeExport(*target.row, input, target.path);
      },
      out, err, also);
}

// Works in three stages: check all the paths, make all the contents in memory, then write. A
// failure in the first two leaves nothing written, at the price of holding every file's bytes at
// once.
bool WriteMadeFiles(const std::vector<ExportTarget>& targets,
                    const std::function<exports::ExportFormatRow::Bytes(const ExportTarget&)>& make,
                    std::ostream& out, std::ostream& err, const std::vector<FileToWrite>& also) {
  // Every target checked before the first file is drawn: a template can take long to draw.
  bool usable = true;
  std::vector<std::string> paths;
  for (const ExportTarget& target : targets) paths.push_back(target.path);
  for (const FileToWrite& file : also) paths.push_back(file.path);
  // The loop goes on after a bad path, so one run reports all of them.
  for (const std::string& path : paths) {
    if (path == kStandardOutput) continue;
    if (const auto error = CheckWriteTarget(path)) {
      err << exports::WriteFailureMessage(path, *error) << '\n';
      usable = false;
    }
  }
  if (!usable) return false;

  std::vector<FileToWrite> files;
  // There is one slot for the standard output, so callers must give "-" at most once across
  // targets and `also` together; a second would replace the first.
  std::optional<std::string> to_output;
  for (const FileToWrite& file : also) {
    if (file.path == kStandardOutput) {
      to_output = file.content;
    } else {
      files.push_back(file);
    }
  }
  for (const ExportTarget& target : targets) {
    exports::ExportFormatRow::Bytes made = make(target);
    std::optional<std::string>& bytes = made.bytes;
    if (!bytes) {
      // The maker's own explanation wins; this general sentence is used only when it gave none.
      if (made.failure.empty()) made.failure = "Не удалось построить файл \"" + target.path + "\"";
      err << made.failure << '\n';
      return false;
    }
    if (target.path == kStandardOutput) {
      to_output = std::move(*bytes);
    } else {
      files.push_back({target.path, std::move(*bytes)});
    }
  }
  // The standard output cannot be taken back, so it comes first: when it fails, no file is made.
  if (to_output) {
    // Written by length, not as a C string, so zero bytes inside a binary format do not cut it
    // short.
    out.write(to_output->data(), static_cast<std::streamsize>(to_output->size()));
    if (!StandardOutputWritten(out, err)) return false;
  }
  // A value here is the failure message. By this point the standard output may already have
  // received its file, which a failure cannot undo.
  if (const auto failure = exports::WriteExportFiles(files)) {
    err << *failure << '\n';
    return false;
  }
  return true;
}
