// A small hand-made pattern for the exports' own tests: the development of a cone frustum laid out
// as the engine lays out a piece (point 0 at the origin, point 1 above it), with made-up corners.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "flat_pattern.h"

inline precise::FlatPattern SamplePattern(bool folds_over = false) {
  using precise::Point2;
  // Round edge on a circle of radius 300 about (0, -300), rectangle side on radius 600.
  const auto onCircle = [](double radius, double degrees) {
    const double a = (90 - degrees) * std::numbers::pi / 180;
    return Point2{radius * std::cos(a), -300 + radius * std::sin(a)};
  };
  precise::FlatPatternData data;
  data.input = {1, 300, 400, 600, 300, 0, 0, 8, 4};
  data.neutral_diameter = 399;
  data.developed_L1 = 599;
  data.developed_L2 = 299;
  // Round edge from -60° through 0 to 60°: 17 points.
  for (int i = 0; i <= 16; ++i) data.round_edge.push_back(onCircle(300, -60 + 7.5 * i));
  for (int i = 8; i <= 16; ++i) data.outline.push_back(data.round_edge[i]);
  const char* names[] = {"C", "B", "A", "1", "A1", "B1", "C1"};
  for (int i = 0; i < 7; ++i) {
    const Point2 p = onCircle(600, 60 - 20 * i);
    data.outline.push_back(p);
    data.named_points.push_back({names[i], p});
  }
  for (int i = 0; i < 8; ++i) data.outline.push_back(data.round_edge[i]);
  data.named_points.push_back({"0", data.round_edge[8]});
  for (int i = 0; i <= 16; i += 2) {
    data.bend_lines.push_back({onCircle(600, -60 + 7.5 * i), data.round_edge[i]});
  }
  data.seam_edges = {{data.outline[9], data.round_edge[16]},
                     {data.outline[15], data.round_edge[0]}};
  for (int i = 0; i < 16; ++i) {
    data.triangles.push_back({{data.round_edge[i], data.round_edge[i + 1], onCircle(600, 0)}, {}});
  }
  data.folds_over = folds_over;
  if (folds_over) data.fold_marks = {onCircle(450, 0)};
  return precise::FlatPattern(std::move(data));
}
