// A fitting's drawing in DXF and SVG, captioned as its summary is.
#include "fitting_exports.h"

#include <algorithm>

#include "dxf_export.h"
#include "fitting_figures.h"
#include "fitting_solids.h"
#include "formed_fitting.h"
#include "step_export.h"
#include "svg_export.h"

namespace exports {

bool FittingTakes(ExportFormat format) {
  return std::find(kFittingFormats.begin(), kFittingFormats.end(), format) != kFittingFormats.end();
}

ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          DxfCurves curves, const std::string& path) {
  if (format == ExportFormat::Stl || format == ExportFormat::Step) {
    const std::string caption = FittingCaption(fitting, CaptionScript::Ascii);
    const precise::FormedFittingResult formed = precise::FormFitting(fitting, caption);
    if (!formed.refusal.empty()) {
      return {std::nullopt, "Файл \"" + path + "\" не записан: " + formed.refusal};
    }
    if (format == ExportFormat::Stl) return {FittingStl(formed.fitting), {}};
    std::string failure;
    std::optional<std::string> text =
        StepTextOfModel(FittingSmoothModel(formed.fitting), path, failure);
    return {std::move(text), std::move(failure)};
  }
  if (format == ExportFormat::Dxf) {
    return {DxfText(layout, FittingCaption(fitting, CaptionScript::Ascii), curves), {}};
  }
  if (format == ExportFormat::Svg) {
    const QByteArray svg = SvgBytes(layout, QString::fromStdString(FittingCaption(fitting)));
    return {std::string(svg.constData(), static_cast<std::size_t>(svg.size())), {}};
  }
  return {std::nullopt, std::string("колено записывается только в DXF, SVG, STL и STEP: формат ") +
                            FormatRow(format).name + " для него не готов"};
}

}  // namespace exports
