// A fitting's drawing in DXF and SVG, captioned as its summary is.
#include "fitting_exports.h"

#include <algorithm>

#include "dxf_export.h"
#include "fitting_figures.h"
#include "svg_export.h"

namespace exports {

bool FittingTakes(ExportFormat format) {
  return std::find(kFittingFormats.begin(), kFittingFormats.end(), format) != kFittingFormats.end();
}

ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          DxfCurves curves) {
  if (format == ExportFormat::Dxf) {
    return {DxfText(layout, FittingCaption(fitting, CaptionScript::Ascii), curves), {}};
  }
  if (format == ExportFormat::Svg) {
    const QByteArray svg = SvgBytes(layout, QString::fromStdString(FittingCaption(fitting)));
    return {std::string(svg.constData(), static_cast<std::size_t>(svg.size())), {}};
  }
  return {std::nullopt, std::string("колено записывается только в DXF и SVG: формат ") +
                            FormatRow(format).name + " для него не готов"};
}

}  // namespace exports
