// Placement of the point labels and the title block.
#include "label_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace exports {
namespace {

using precise::Point2;

// The unit vector to the left of p→q, which points into a counter-clockwise outline.
Point2 InwardNormal(Point2 p, Point2 q) {
  const double length = precise::Distance(p, q);
  if (length == 0) return {0, 0};
  return {-(q.y - p.y) / length, (q.x - p.x) / length};
}

// The label's centre: far enough along the direction that a text of this height clears the
// outline.
Point2 Beside(Point2 at, Point2 direction, double height) {
  const double distance = 1.8 * height;
  return {at.x + direction.x * distance, at.y + direction.y * distance};
}

}  // namespace

double LabelHeight(const precise::FlatPattern& pattern) {
  const double extent = std::min(pattern.width(), pattern.height());
  return std::clamp(extent / 40, 1.0, 5.0);
}

std::vector<PointLabel> PointLabels(const precise::FlatPattern& pattern) {
  const std::vector<Point2>& outline = pattern.outline();
  const double height = LabelHeight(pattern);
  std::vector<PointLabel> labels;
  for (const precise::NamedPoint& named : pattern.named_points()) {
    // The named points are corners of the outline; the nearest vertex gives the two edges.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < outline.size(); ++i) {
      if (precise::Distance(outline[i], named.at) < precise::Distance(outline[nearest], named.at)) {
        nearest = i;
      }
    }
    const Point2 previous = outline[(nearest + outline.size() - 1) % outline.size()];
    const Point2 next = outline[(nearest + 1) % outline.size()];
    const Point2 in = InwardNormal(previous, outline[nearest]);
    const Point2 out = InwardNormal(outline[nearest], next);
    const Point2 inward = precise::Unit(in + out);
    labels.push_back({named.name, Beside(named.at, {-inward.x, -inward.y}, height)});
  }
  return labels;
}

std::vector<PointLabel> SeamLabels(const precise::FlatPattern& pattern, const std::string& text) {
  // The seam edges are edges of the outline; its inner side is found from the outline's own
  // direction along that edge.
  const std::vector<Point2>& outline = pattern.outline();
  const double height = LabelHeight(pattern);
  std::vector<PointLabel> labels;
  for (const precise::Segment2& seam : pattern.seam_edges()) {
    const Point2 middle{(seam.from.x + seam.to.x) / 2, (seam.from.y + seam.to.y) / 2};
    Point2 normal = InwardNormal(seam.from, seam.to);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Point2 p = outline[i];
      const Point2 q = outline[(i + 1) % outline.size()];
      const bool reversed =
          precise::Distance(p, seam.to) < 1e-9 && precise::Distance(q, seam.from) < 1e-9;
      if (reversed) normal = InwardNormal(seam.to, seam.from);
    }
    labels.push_back({text, Beside(middle, normal, height)});
  }
  return labels;
}

std::vector<Point2> TitleBaselines(const precise::FlatPattern& pattern, int line_count) {
  // Free space for the block: under the lowest ink, the outline and the point labels (a label
  // reaches half a cap height below its centre; a whole one leaves room for a rounded glyph), so
  // that it never covers either, with a cap height of air above it.
  const double height = LabelHeight(pattern);
  const precise::Bounds& bounds = pattern.bounds();
  double lowest = bounds.min_y;
  for (const PointLabel& label : PointLabels(pattern)) {
    lowest = std::min(lowest, label.centre.y - height);
  }
  std::vector<Point2> baselines;
  for (int line = 0; line < line_count; ++line) {
    baselines.push_back({bounds.min_x, lowest - 2 * height - 1.8 * height * line});
  }
  return baselines;
}

}  // namespace exports
