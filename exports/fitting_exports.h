// The files of a fitting of several pieces, as the command line and the window write them: one
// drawing of its distinct pieces (LayOutDrawing of the fitting) in each format a fitting takes.
#pragma once

#include <array>

#include "drawing_layout.h"
#include "export_formats.h"
#include "fitting.h"

namespace exports {

// The formats of a fitting, in the order of the format table.
inline constexpr std::array kFittingFormats = {ExportFormat::Dxf, ExportFormat::Svg};

// Whether a fitting is written in the format.
bool FittingTakes(ExportFormat format);

// The whole file of the fitting's drawing in one of kFittingFormats (curves: the DXF's curved
// edges). SVG needs a Qt GUI application (EnsureGuiApplication).
ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          DxfCurves curves = DxfCurves::Arcs);

}  // namespace exports
