// The pattern as an ASCII DXF R12 file for cutting packages: the outline (or each part's cutting
// outline) as one closed polyline of lines and arcs on layer CUT, the bend lines on BEND, each
// allowance's fold line as one polyline on FOLD, the labels on TEXT; millimetres, model space,
// z = 0; every table entry and entity with a handle.
#pragma once

#include <optional>
#include <string>

#include "cut_curves.h"
#include "flat_pattern.h"

namespace exports {

// The whole file, lines ended by CR LF.
std::string DxfText(const precise::FlatPattern& pattern, DxfCurves curves = DxfCurves::Arcs);

// Refuses a folded pattern, else writes DxfText through a temporary file and a rename. Returns
// nothing on success, else the Russian message naming the file and the reason.
std::optional<std::string> SaveDxf(const precise::FlatPattern& pattern, const std::string& path,
                                   DxfCurves curves = DxfCurves::Arcs);

}  // namespace exports
