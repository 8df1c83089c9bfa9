// The marking table read off a part's outline and its triangles.
#include "marking_table.h"

#include <algorithm>
#include <set>
#include <utility>

namespace precise {
namespace {

MarkingTable TableOf(const std::vector<Point2>& outline, const std::vector<std::string>& names,
                     const std::vector<FlatTriangle>& triangles,
                     const std::vector<TriangleCorners>& corners, bool on_sector) {
  MarkingTable table;
  table.points.reserve(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) table.points.push_back({names[i], outline[i]});
  std::set<std::pair<int, int>> done;
  table.lengths.reserve(outline.size() * 2);
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t k = (j + 1) % 3;
      const int p = corners[t][j];
      const int q = corners[t][k];
      if (!done.insert({std::min(p, q), std::max(p, q)}).second) continue;
      // A right cone lies on its exact sector, where a side's length along the sheet is its
      // length in the flat; any other pattern's flat triangles are its space ones.
      const FlatTriangle& triangle = triangles[t];
      table.lengths.push_back({names[static_cast<std::size_t>(p)],
                               names[static_cast<std::size_t>(q)],
                               on_sector ? Distance(triangle.flat[j], triangle.flat[k])
                                         : Distance(triangle.space[j], triangle.space[k])});
    }
  }
  return table;
}

}  // namespace

MarkingTable MarkingTableOf(const PatternPart& part) {
  return TableOf(part.outline, part.outline_names, part.triangles, part.triangle_corners,
                 part.cone_apex.has_value());
}

MarkingTable MarkingTableOf(const FlatPattern& pattern) {
  return TableOf(pattern.outline(), pattern.outline_names(), pattern.triangles(),
                 pattern.triangle_corners(), pattern.cone_apex().has_value());
}

}  // namespace precise
