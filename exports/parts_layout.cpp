// Laying the parts out in a row.
#include "parts_layout.h"

#include <algorithm>

#include "label_layout.h"

namespace exports {

// A folding pattern is drawn whole, with its fold marks, as before: it is refused for cutting.
bool DrawsParts(const precise::FlatPattern& pattern) {
  return !pattern.single_plain_part() && !pattern.folds_over();
}

// Walks the parts from left to right, with `left` holding the x where the next cutting box starts.
// The results point into the pattern's own parts, so the pattern must outlive them.
std::vector<PlacedPart> LayOutParts(const precise::FlatPattern& pattern) {
  const double height = LabelHeight(pattern);
  std::vector<PlacedPart> placed;
  double left = 0;
  int number = 0;
  for (const precise::PatternPart& part : pattern.parts()) {
    PlacedPart p;
    p.part = &part;
    p.number = ++number;
    // Moves the cutting box's lower left corner to (left, 0). A first part spanning x from -30 to
    // 70 is shifted by 30, and the next one then starts at 100 + 25 = 125.
    p.shift = {left - part.cut_bounds.min_x, -part.cut_bounds.min_y};
    const std::string count = std::to_string(part.copies);
    if (part.same_as) {
      // same_as counts from zero while the labels count from one: a value of 0 reads as part 1. A
      // twin's label states its count even for a single copy, unlike the other labels below.
      const std::string twin = std::to_string(*part.same_as + 1);
      p.label = "Часть " + std::to_string(number) + " = часть " + twin + " (×" + count + ")";
      p.ascii_label = "PART " + std::to_string(number) + " = PART " + twin + " (x" + count + ")";
    } else {
      p.label = "Часть " + std::to_string(number) + (part.copies > 1 ? " ×" + count : "");
      p.ascii_label = "PART " + std::to_string(number) + (part.copies > 1 ? " x" + count : "");
    }
    p.label_at = {left + part.width() / 2, -2 * height};
    left += part.width() + kPartGap;
    placed.push_back(std::move(p));
  }
  return placed;
}

precise::Point2 Placed(const PlacedPart& placed, precise::Point2 p) {
  return {p.x + placed.shift.x, p.y + placed.shift.y};
}

precise::Segment2 Placed(const PlacedPart& placed, precise::Segment2 s) {
  return {Placed(placed, s.from), Placed(placed, s.to)};
}

std::vector<precise::Point2> Placed(const PlacedPart& placed,
                                    const std::vector<precise::Point2>& points) {
  std::vector<precise::Point2> moved;
  moved.reserve(points.size());
  for (const precise::Point2& p : points) moved.push_back(Placed(placed, p));
  return moved;
}

std::vector<std::vector<precise::Point2>> CutOutlines(const precise::FlatPattern& pattern) {
  // A pattern not drawn in parts keeps its own coordinates, with no shift to the origin.
  if (!DrawsParts(pattern)) return {pattern.outline()};
  std::vector<std::vector<precise::Point2>> outlines;
  for (const PlacedPart& placed : LayOutParts(pattern)) {
    outlines.push_back(Placed(placed, placed.part->cut));
  }
  return outlines;
}

precise::Bounds CutBounds(const precise::FlatPattern& pattern) {
  // Pools the points of all outlines so that one box spans the whole row, gaps included.
  std::vector<precise::Point2> all;
  for (const auto& outline : CutOutlines(pattern))
    all.insert(all.end(), outline.begin(), outline.end());
  return precise::BoundsOf(all);
}

}  // namespace exports
