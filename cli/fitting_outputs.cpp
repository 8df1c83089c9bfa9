// A fitting's outputs: one drawing of its distinct pieces for DXF and SVG, a branch's saddle table
// for the marking table.
#include "fitting_outputs.h"

#include "fitting_exports.h"
#include "fitting_figures.h"
#include "gui_application.h"
#include "pattern_json.h"
#include "shop_tables_text.h"

namespace {

// Messages and files write their figures with the full stop.
constexpr char kMessageMark = '.';

// The drawing of the fitting, or a branch's saddle table, in the target's format.
exports::ExportFormatRow::Bytes FittingFile(const precise::Fitting& fitting,
                                            const exports::DrawingLayout& layout,
                                            const ExportRequest& request,
                                            const ExportTarget& target) {
  if (target.row->format == exports::ExportFormat::MarkingTable && fitting.kind == "branch") {
    return {exports::TableCsv(exports::SaddleTableText(fitting), request.csv_style), {}};
  }
  const exports::FittingFileChoices choices{
      .curves = request.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs,
      .paper = request.paper.value_or(exports::Paper::A4),
      .many_sheets = request.many_sheets,
      .csv_style = request.csv_style};
  return exports::FittingExportBytes(fitting, layout, target.row->format, choices, target.path);
}

}  // namespace

int WriteFittingOutputs(const precise::Fitting& fitting, bool json, const ExportRequest& request,
                        std::ostream& out, std::ostream& err) {
  if (json) {
    out << precise::FittingJson(fitting) << '\n';
  } else if (!WritesToStandardOutput(request)) {
    for (const std::string& line : FittingSummaryLines(fitting, kMessageMark)) {
      out << line << '\n';
    }
  }
  if (!StandardOutputWritten(out, err)) return kExitFailed;
  const std::vector<ExportTarget>& targets = request.targets;
  if (targets.empty()) return kExitOk;
  const bool pictures =
      request.Asks(exports::ExportFormat::Svg) || request.Asks(exports::ExportFormat::Pdf);
  const auto application = pictures ? exports::EnsureGuiApplication() : nullptr;
  const exports::DrawingLayout layout = exports::LayOutDrawing(fitting);
  const bool written = WriteMadeFiles(
      targets,
      [&](const ExportTarget& target) { return FittingFile(fitting, layout, request, target); },
      out, err);
  return written ? kExitOk : kExitFailed;
}
