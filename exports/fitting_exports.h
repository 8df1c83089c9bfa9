// The files of a fitting (an elbow, an offset): one drawing of its distinct pieces, in each
// format that draws one. The elbow and offset commands and batch's fitting rows all make their
// files here.
#pragma once

#include <optional>
#include <string>

#include "drawing_layout.h"
#include "dxf_export.h"
#include "export_formats.h"
#include "fitting.h"

namespace exports {

// Whether the format draws a fitting: the DXF and the SVG.
bool DrawsFitting(ExportFormat format);

// The whole file of a format that draws fittings, from the fitting's layout (LayOutDrawing of the
// fitting), its DXF's curves as given. An SVG needs a Qt GUI application.
ExportFormatRow::Bytes FittingExportBytes(ExportFormat format, const precise::Fitting& fitting,
                                          const DrawingLayout& layout, DxfCurves curves);

// The file made and written through a temporary file and a rename; nothing on success, else a
// Russian message naming the file and the reason. The format must draw fittings.
std::optional<std::string> SaveFittingExport(ExportFormat format, const precise::Fitting& fitting,
                                             const DrawingLayout& layout, DxfCurves curves,
                                             const std::string& path);

}  // namespace exports
