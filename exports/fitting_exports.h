// The files of a fitting of several pieces, as the command line and the window write them: one
// drawing of its distinct pieces (LayOutDrawing of the fitting) in each format a fitting takes.
#pragma once

#include <array>
#include <string>

#include "drawing_layout.h"
#include "export_formats.h"
#include "fitting.h"

namespace exports {

// The formats of a fitting, in the order of the format table.
inline constexpr std::array kFittingFormats = {ExportFormat::Dxf, ExportFormat::Svg,
                                               ExportFormat::Stl, ExportFormat::Step};

// Whether a fitting is written in the format.
bool FittingTakes(ExportFormat format);

// The whole file of the fitting in one of kFittingFormats: its drawing (curves: the DXF's curved
// edges), or the formed fitting (formed_fitting.h) as STL or STEP, each piece its own named
// solid; a failure names the file at `path`. SVG needs a Qt GUI application
// (EnsureGuiApplication).
ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          DxfCurves curves = DxfCurves::Arcs,
                                          const std::string& path = "");

}  // namespace exports
