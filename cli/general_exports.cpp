// Export options of kvel-razv general.
#include "general_exports.h"

#include "gui_application.h"
#include "step_export.h"
#include "stl_export.h"

// Collects export options into an ExportRequest and writes the files it names. TakeExportOption
// handles one argument at a time and leaves the index and request untouched for an option that is
// not its own, so the caller can try it elsewhere. The two Without checks make sense only once all
// arguments are read, since --paper may come before --pdf.
ExportOption TakeExportOption(const std::vector<std::string>& args, std::size_t& i,
                              ExportRequest& request) {
  const std::string& name = args[i];
  if (name == "--dxf-lines") {
    request.dxf_lines = true;
    return ExportOption::Taken;
  }
  std::optional<std::string>* file = nullptr;
  if (name == "--dxf") file = &request.dxf;
  if (name == "--svg") file = &request.svg;
  if (name == "--pdf") file = &request.pdf;
  if (name == "--stl") file = &request.stl;
  if (name == "--step") file = &request.step;
  if (file == nullptr && name != "--paper") return ExportOption::NotOne;
  if (i + 1 == args.size()) return ExportOption::Invalid;
  // Leaves i on the value, so the caller's own step goes to the next option: "--svg" at 3 ends
  // with i at 4.
  const std::string& value = args[++i];
  if (file != nullptr) {
    if (value.empty()) return ExportOption::Invalid;
    *file = value;
    return ExportOption::Taken;
  }
  request.paper = exports::PaperByName(value);
  return request.paper ? ExportOption::Taken : ExportOption::Invalid;
}

bool PaperWithoutPdf(const ExportRequest& request) { return request.paper && !request.pdf; }

bool DxfLinesWithoutDxf(const ExportRequest& request) { return request.dxf_lines && !request.dxf; }

bool WriteExports(const precise::FlatPattern& pattern, const ExportRequest& request,
                  std::ostream& err) {
  // One GUI application for both pictures, made only when one is asked for, so that the command
  // starts quickly without them.
  const auto application = request.svg || request.pdf ? exports::EnsureGuiApplication() : nullptr;
  // One entry for each file asked for, empty when it was saved; with no files the result is true.
  std::vector<std::optional<std::string>> failures;
  if (request.dxf) {
    failures.push_back(
        exports::SaveDxf(pattern, *request.dxf,
                         request.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs));
  }
  if (request.svg) failures.push_back(exports::SaveSvg(pattern, *request.svg));
  if (request.pdf) {
    // A4 is filled in here and not in the request, where PaperWithoutPdf needs to see whether a
    // paper was given.
    failures.push_back(
        exports::SavePdf(pattern, *request.pdf, request.paper.value_or(exports::Paper::A4)));
  }
  if (request.stl) failures.push_back(exports::SaveStl(pattern, *request.stl));
  if (request.step) failures.push_back(exports::SaveStep(pattern, *request.step));
  bool written = true;
  for (const std::optional<std::string>& failure : failures) {
    if (!failure) continue;
    err << *failure << '\n';
    written = false;
  }
  return written;
}
