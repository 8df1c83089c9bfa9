// Export options of kvel-razv general, and their files written together.
#include "general_exports.h"

#include "atomic_file.h"
#include "export_file.h"
#include "gui_application.h"

exports::Paper PaperOption(const std::string& name) {
  const std::optional<exports::Paper> paper = exports::PaperByName(name);
  if (!paper) {
    throw UsageError("неизвестная бумага " + Quoted(name) +
                     " у параметра --paper: A4, A3, A2, A1, A0 или fit");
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
  const std::pair<const char*, std::optional<std::string>*> files[] = {
      {"--dxf", &request.dxf}, {"--svg", &request.svg}, {"--pdf", &request.pdf}};
  for (const auto& [option, file] : files) {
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
  if (request.dxf) targets.push_back({exports::ExportFormat::Dxf, "--dxf", *request.dxf});
  if (request.svg) targets.push_back({exports::ExportFormat::Svg, "--svg", *request.svg});
  if (request.pdf) targets.push_back({exports::ExportFormat::Pdf, "--pdf", *request.pdf});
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
  for (const ExportTarget& target : targets) {
    if (const auto refusal = exports::RefuseFoldedPattern(pattern, target.path)) {
      err << *refusal << '\n';
      return false;
    }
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
    std::string bytes = exports::ExportBytes(pattern, target.format, paper);
    if (bytes.empty()) {
      err << "Не удалось построить шаблон PDF для файла \"" << target.path << "\"\n";
      return false;
    }
    if (target.path == kStandardOutput) {
      to_output = std::move(bytes);
    } else {
      files.push_back({target.path, std::move(bytes)});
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
