// Where the parts of a pattern go on one drawing: side by side along x, their cutting outlines
// at least kPartGap apart, bottoms level, each with its label (name and count) under it. Shared by
// the DXF file, the pictures and the preview so that all show the same drawing.
#pragma once

#include <string>
#include <vector>

#include "flat_pattern.h"

namespace exports {

inline constexpr double kPartGap = 25;  // mm between the cutting outlines of neighbouring parts

struct PlacedPart {
  const precise::PatternPart* part = nullptr;
  int number = 0;            // from 1
  precise::Point2 shift;     // added to the part's own coordinates
  std::string label;         // "Часть 1 ×2" or "Часть 3 = часть 1 (×2)"
  std::string ascii_label;   // the same for a DXF file: "PART 1 x2"
  precise::Point2 label_at;  // the label's centre, under the part
};

// Whether the drawing shows parts rather than today's single pattern.
bool DrawsParts(const precise::FlatPattern& pattern);

std::vector<PlacedPart> LayOutParts(const precise::FlatPattern& pattern);

// The point or segment moved by the part's shift.
precise::Point2 Placed(const PlacedPart& placed, precise::Point2 p);
precise::Segment2 Placed(const PlacedPart& placed, precise::Segment2 s);
std::vector<precise::Point2> Placed(const PlacedPart& placed,
                                    const std::vector<precise::Point2>& p);

// What the drawing's cut lines enclose: the outline, or every part's placed cutting outline.
std::vector<std::vector<precise::Point2>> CutOutlines(const precise::FlatPattern& pattern);

// The box round every cut line.
precise::Bounds CutBounds(const precise::FlatPattern& pattern);

}  // namespace exports
