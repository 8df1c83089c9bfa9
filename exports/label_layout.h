// Where the texts of a pattern go, in pattern millimetres (y up): shared by the DXF file and the
// drawing so that both put the point labels and the title block in the same places.
#pragma once

#include <string>
#include <vector>

#include "flat_pattern.h"

namespace exports {

// Text centred on a point.
struct PointLabel {
  std::string text;
  precise::Point2 centre;
};

// Cap height of the point labels and the title block (mm): 5 mm on a template of ordinary size,
// smaller on a small pattern so that the labels do not cover it.
double LabelHeight(const precise::FlatPattern& pattern);

// The named points' labels, each set outside the pattern beside its point, along the bisector of
// the outline's two edges there: inside, the bend lines fan out from the corners.
std::vector<PointLabel> PointLabels(const precise::FlatPattern& pattern);

// The text (the word for seam) beside the middle of each seam edge, inside the pattern.
std::vector<PointLabel> SeamLabels(const precise::FlatPattern& pattern, const std::string& text);

// The left end of the baseline of each of line_count title lines, the first line on top: under
// the outline and every point label, so that the block covers neither.
std::vector<precise::Point2> TitleBaselines(const precise::FlatPattern& pattern, int line_count);

}  // namespace exports
