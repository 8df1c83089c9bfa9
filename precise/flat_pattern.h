// FlatPattern: the developed piece, made once by the engine and only read by every output
// (JSON, DXF, SVG, PDF, printing, the preview and batch work).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "piece.h"

namespace precise {

// The warning the command line and the batch give for a pattern that folds over itself, and the
// batch's refusal to write its files.
inline constexpr const char* kFoldWarning =
    "Внимание: развертка накладывается сама на себя и для раскроя непригодна.";
inline constexpr const char* kFoldRefusal =
    "Развертка накладывается сама на себя и для раскроя непригодна: файлы не записаны.";

// One triangle of the surface: flat[j] is the development of space[j].
struct FlatTriangle {
  std::array<Point2, 3> flat;
  std::array<Point3, 3> space;
};

struct NamedPoint {
  std::string name;  // "0", "1", "A", "B", "C", "A1", "B1", "C1"
  Point2 at;
};

// Kilograms, with the classic report's densities.
struct Masses {
  double steel = 0;
  double aluminium = 0;
  double copper = 0;
};

struct Bounds {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
};

// What the engine builds; FlatPattern derives the figures from it.
struct FlatPatternData {
  PieceInput input;  // divisions: the number used, chosen or given
  double neutral_diameter = 0;
  double developed_L1 = 0;
  double developed_L2 = 0;
  // Closed, counter-clockwise, first point not repeated: point 0, the round edge to arc 180°, C,
  // B, A, 1, A1, B1, C1, then the round edge from arc −180° back towards 0.
  std::vector<Point2> outline;
  // The round edge alone, from arc −180° through point 0 to arc 180° (4·divisions + 1 points).
  std::vector<Point2> round_edge;
  std::vector<Segment2> bend_lines;  // corner first, arc point second
  std::vector<Segment2> seam_edges;  // C–arc 180° and C1–arc −180°
  std::vector<NamedPoint> named_points;
  std::vector<FlatTriangle> triangles;
  bool folds_over = false;
  std::vector<Point2> fold_marks;  // where the pattern folds: crossings, reversed triangles
};

class FlatPattern {
 public:
  explicit FlatPattern(FlatPatternData data);

  const PieceInput& input() const { return data_.input; }
  int divisions() const { return data_.input.divisions; }
  int bends() const { return data_.input.bends; }
  double neutral_diameter() const { return data_.neutral_diameter; }
  double developed_L1() const { return data_.developed_L1; }
  double developed_L2() const { return data_.developed_L2; }

  const std::vector<Point2>& outline() const { return data_.outline; }
  const std::vector<Point2>& round_edge() const { return data_.round_edge; }
  const std::vector<Segment2>& bend_lines() const { return data_.bend_lines; }
  const std::vector<Segment2>& seam_edges() const { return data_.seam_edges; }
  const std::vector<NamedPoint>& named_points() const { return data_.named_points; }
  std::optional<Point2> named_point(std::string_view name) const;
  const std::vector<FlatTriangle>& triangles() const { return data_.triangles; }
  bool folds_over() const { return data_.folds_over; }
  const std::vector<Point2>& fold_marks() const { return data_.fold_marks; }

  // The outline's bounds; the rectangular blank is width × height.
  const Bounds& bounds() const { return bounds_; }
  double width() const { return bounds_.max_x - bounds_.min_x; }
  double height() const { return bounds_.max_y - bounds_.min_y; }
  double area() const { return area_; }  // mm², the sum of the triangles
  double blank_area() const { return width() * height(); }
  const Masses& masses() const { return masses_; }
  const Masses& blank_masses() const { return blank_masses_; }
  double round_edge_length() const { return round_edge_length_; }
  double neutral_circumference() const;  // π·Dn, for comparison with the round edge

 private:
  FlatPatternData data_;
  Bounds bounds_;
  double area_ = 0;
  Masses masses_;
  Masses blank_masses_;
  double round_edge_length_ = 0;
};

}  // namespace precise
