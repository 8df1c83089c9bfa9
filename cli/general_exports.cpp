// Export options of kvel-razv general, and their files written together.
#include "general_exports.h"

#include "atomic_file.h"
#include "export_file.h"
#include "gui_application.h"
#include "shop_tables_text.h"
#include "step_export.h"
#include "stl_export.h"

namespace {

std::optional<std::string>* FileOf(ExportRequest& request, ExportKind kind) {
  switch (kind) {
    case ExportKind::Dxf:
      return &request.dxf;
    case ExportKind::Svg:
      return &request.svg;
    case ExportKind::Pdf:
      return &request.pdf;
    case ExportKind::Stl:
      return &request.stl;
    case ExportKind::BendTable:
      return &request.bend_table;
    case ExportKind::MarkingTable:
      return &request.marking_table;
    case ExportKind::Step:
      break;
  }
  return &request.step;
}

// The whole file, or nothing when it could not be made.
std::optional<std::string> BytesOf(const precise::FlatPattern& pattern, ExportKind kind,
                                   const ExportRequest& request) {
  const exports::Paper paper = request.paper.value_or(exports::Paper::A4);
  std::string bytes;
  switch (kind) {
    case ExportKind::Dxf:
      return exports::ExportBytes(
          pattern, exports::ExportFormat::Dxf, paper,
          request.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs);
    case ExportKind::Svg:
      return exports::ExportBytes(pattern, exports::ExportFormat::Svg, paper);
    case ExportKind::Pdf:
      bytes = exports::ExportBytes(pattern, exports::ExportFormat::Pdf, paper);
      if (bytes.empty()) return std::nullopt;
      return bytes;
    case ExportKind::Stl:
      return exports::StlBytes(pattern);
    case ExportKind::BendTable:
      return exports::TableCsv(exports::BendTableText(pattern));
    case ExportKind::MarkingTable:
      return exports::TableCsv(exports::MarkingTableText(pattern));
    case ExportKind::Step:
      break;
  }
  return exports::StepText(pattern);
}

}  // namespace

exports::Paper PaperOption(const std::string& name) {
  const std::optional<exports::Paper> paper = exports::PaperByName(name);
  if (!paper) {
    std::string names;
    for (std::size_t i = 0; i < exports::kPapers.size(); ++i) {
      if (i > 0) names += i + 1 == exports::kPapers.size() ? " или " : ", ";
      names += exports::kPapers[i].name;
    }
    throw UsageError("неизвестная бумага " + Quoted(name) + " у параметра --paper: " + names);
  }
  return *paper;
}

std::optional<std::string> TooManySheetsForCommand(const precise::FlatPattern& pattern,
                                                   exports::Paper paper) {
  const std::optional<std::string> reason = exports::TooManySheets(pattern, paper);
  if (!reason) return std::nullopt;
  return *reason + "; чтобы записать все равно, добавьте " + kManySheetsOption;
}

ExportRequest ReadExportRequest(const CommandOptions& options) {
  ExportRequest request;
  request.many_sheets = options.Has(kManySheetsOption);
  request.dxf_lines = options.Has(kDxfLinesOption);
  for (const auto& [option, kind] : kFileOptions) {
    std::optional<std::string>* file = FileOf(request, kind);
    *file = options.Value(option);
    if (*file && (*file)->empty()) {
      throw UsageError(std::string("у параметра ") + option + " пустое имя файла");
    }
  }
  if (const auto paper = options.Value("--paper")) request.paper = PaperOption(*paper);
  for (const char* option : {"--paper", kManySheetsOption}) {
    if (options.Has(option) && !request.pdf) {
      throw UsageError(std::string("параметр ") + option + " относится к шаблону PDF и требует --pdf");
    }
  }
  if (request.dxf_lines && !request.dxf) {
    throw UsageError(std::string("параметр ") + kDxfLinesOption + " относится к файлу DXF и требует --dxf");
  }
  const std::vector<ExportTarget> targets = ExportTargets(request);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Two files into one would leave only the last; the standard output would run them together.
      if (SameWriteTarget(targets[i].path, targets[j].path)) {
        throw UsageError(std::string(targets[j].option) + " и " + targets[i].option +
                         " называют один файл " + Quoted(targets[i].path));
      }
    }
  }
  return request;
}

std::vector<ExportTarget> ExportTargets(const ExportRequest& request) {
  std::vector<ExportTarget> targets;
  for (const auto& [option, kind] : kFileOptions) {
    const std::optional<std::string>& file = *FileOf(const_cast<ExportRequest&>(request), kind);
    if (file) targets.push_back({kind, option, *file});
  }
  return targets;
}

bool WritesToStandardOutput(const ExportRequest& request) {
  for (const ExportTarget& target : ExportTargets(request)) {
    if (target.path == kStandardOutput) return true;
  }
  return false;
}

bool WriteExports(const precise::FlatPattern& pattern, const ExportRequest& request,
                  std::ostream& out, std::ostream& err) {
  const std::vector<ExportTarget> targets = ExportTargets(request);
  if (targets.empty()) return true;
  if (pattern.folds_over()) {
    for (const ExportTarget& target : targets) {
      err << *exports::RefuseFoldedPattern(pattern, target.path) << '\n';
    }
    return false;
  }
  // One GUI application for both pictures, made only when one is asked for, so that the command
  // starts quickly without them.
  const auto application = request.svg || request.pdf ? exports::EnsureGuiApplication() : nullptr;
  const exports::Paper paper = request.paper.value_or(exports::Paper::A4);
  if (request.pdf && !request.many_sheets) {
    if (const auto refusal = TooManySheetsForCommand(pattern, paper)) {
      err << "Файл \"" << *request.pdf << "\" не записан: " << *refusal << '\n';
      return false;
    }
  }
  // Every target checked before the first file is drawn: a template can take long to draw.
  bool usable = true;
  for (const ExportTarget& target : targets) {
    if (target.path == kStandardOutput) continue;
    if (const auto error = CheckWriteTarget(target.path)) {
      err << exports::WriteFailureMessage(target.path, *error) << '\n';
      usable = false;
    }
  }
  if (!usable) return false;

  std::vector<FileToWrite> files;
  std::optional<std::string> to_output;
  for (const ExportTarget& target : targets) {
    std::optional<std::string> bytes = BytesOf(pattern, target.kind, request);
    if (!bytes) {
      err << "Не удалось построить файл \"" << target.path << "\"\n";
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
    out.write(to_output->data(), static_cast<std::streamsize>(to_output->size()));
    out.flush();
    if (!out) {
      err << "Не удалось записать в стандартный вывод\n";
      return false;
    }
  }
  if (const auto failure = exports::WriteExportFiles(files)) {
    err << *failure << '\n';
    return false;
  }
  return true;
}
