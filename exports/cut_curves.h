// The cut and fold lines of a pattern's drawing as polylines of lines and arcs, shared by the DXF
// and SVG files so that both carry the same curves: the outline, or every part's placed cutting
// outline, and each fold line of an allowance whole.
#pragma once

#include <vector>

#include "arc_fit.h"
#include "flat_pattern.h"

namespace exports {

// How curves are written: circular arcs fitted to the pattern's points (within FitTolerance), or
// the pattern's own points joined by lines, for programs that cannot read arcs.
enum class DxfCurves { Arcs, Lines };

// Each closed cut line from its first vertex; the closing piece runs from its last vertex back.
// A single pattern's cut line starts at point 0 and keeps every named point as a vertex.
std::vector<std::vector<BulgeVertex>> CutCurves(const precise::FlatPattern& pattern,
                                                DxfCurves curves);

// Each fold line of every placed part as one open polyline: the edges under one band, joined
// where they meet without a corner. Empty for a drawing without allowances.
std::vector<std::vector<BulgeVertex>> FoldCurves(const precise::FlatPattern& pattern,
                                                 DxfCurves curves);

// The polylines of segments that meet end to start, a new one at each gap and each corner.
std::vector<std::vector<precise::Point2>> ChainSegments(
    const std::vector<precise::Segment2>& segments);

}  // namespace exports
