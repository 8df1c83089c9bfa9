// The pattern as an ASCII DXF R12 file for cutting packages: each part's cutting outline as one
// closed polyline of lines and arcs on layer CUT, the bend lines on BEND, each allowance's fold
// line as one polyline on FOLD, the labels on TEXT; millimetres, model space, z = 0; every table
// entry and entity with its handle.
#pragma once

#include <optional>
#include <string>

#include "drawing_layout.h"
#include "flat_pattern.h"

namespace exports {

// How the curves are written: circular arcs (polyline bulges) within FitTolerance of the pattern's
// points and lines, or the pattern's own points joined by lines, for programs that cannot read
// bulges.
enum class DxfCurves { Arcs, Lines };

// The whole file, lines ended by CR LF: the layout's parts, the pattern named in its comment.
std::string DxfText(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                    DxfCurves curves = DxfCurves::Arcs);
// The same for a drawing that is no one pattern (a nested sheet), named in its comment by caption.
std::string DxfText(const DrawingLayout& layout, const std::string& caption,
                    DxfCurves curves = DxfCurves::Arcs);
// The same, laid out here.
std::string DxfText(const precise::FlatPattern& pattern, DxfCurves curves = DxfCurves::Arcs);

// Refuses a folded pattern, else writes DxfText through a temporary file and a rename. Returns
// nothing on success, else the Russian message naming the file and the reason.
std::optional<std::string> SaveDxf(const precise::FlatPattern& pattern, const std::string& path,
                                   DxfCurves curves = DxfCurves::Arcs);

}  // namespace exports
