// The last check of a nested sheet before any file of it is written, made on the sheet as it will
// be cut: each part's cutting outline as the writers draw it (lines and the arcs fitted to its
// curves), measured afresh with plain geometry of its own, not with anything the packer used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drawing_layout.h"
#include "gauge_nesting.h"

namespace exports {

// How far a measured distance may fall short of the gap or the margin: the placements are whole
// micrometres of the packer turned back into millimetres, far below what a cutting table resolves.
inline constexpr double kSheetCheckToleranceMm = 0.001;

// What is wrong with the sheet's layout, in Russian, naming the parts by their labels: two cutting
// outlines that cross, touch or come closer than `gap`, one inside another, or one nearer an edge
// of the layout's sheet than `margin`; nothing when the sheet may be cut.
std::optional<std::string> SheetFault(const DrawingLayout& sheet, double gap, double margin);

// Whether the order places every copy of every part of the rows once, on one of the sheets of its
// row's gauge, or names it once among the copies its gauge's stock had no sheet for; the copy that
// is missing, doubled, off the sheets or on a sheet of another gauge otherwise.
std::optional<std::string> PlacementFault(const std::vector<nest::OrderRow>& rows,
                                          const nest::NestedGauges& order);

}  // namespace exports
