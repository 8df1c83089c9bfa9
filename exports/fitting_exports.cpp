// A fitting's drawing in each of its formats.
#include "fitting_exports.h"

#include "export_file.h"
#include "fitting_figures.h"
#include "svg_export.h"

namespace exports {

bool DrawsFitting(ExportFormat format) {
  return format == ExportFormat::Dxf || format == ExportFormat::Svg;
}

ExportFormatRow::Bytes FittingExportBytes(ExportFormat format, const precise::Fitting& fitting,
                                          const DrawingLayout& layout, DxfCurves curves) {
  if (format == ExportFormat::Dxf) {
    return {DxfText(layout, FittingCaption(fitting, CaptionScript::Ascii), curves), {}};
  }
  const QByteArray svg = SvgBytes(layout, QString::fromStdString(FittingCaption(fitting)));
  return {std::string(svg.constData(), static_cast<std::size_t>(svg.size())), {}};
}

std::optional<std::string> SaveFittingExport(ExportFormat format, const precise::Fitting& fitting,
                                             const DrawingLayout& layout, DxfCurves curves,
                                             const std::string& path) {
  ExportFormatRow::Bytes made = FittingExportBytes(format, fitting, layout, curves);
  if (!made.bytes) return made.failure;
  return WriteExportFile(path, *made.bytes);
}

}  // namespace exports
