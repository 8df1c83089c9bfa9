// FlatPattern: the developed piece, made once by the engine and only read by every output
// (JSON, DXF, SVG, PDF, printing, the preview and batch work).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bend_table.h"
#include "cone_sector.h"
#include "geometry.h"
#include "piece.h"

namespace precise {

// One triangle of the surface: flat[j] is the development of space[j].
struct FlatTriangle {
  std::array<Point2, 3> flat;
  std::array<Point3, 3> space;
};

// A triangle's corners as indices into its part's outline, in the order of its flat points.
using TriangleCorners = std::array<int, 3>;

struct NamedPoint {
  std::string name;  // "0", "1", "A", "B", "C", "A1", "B1", "C1"
  Point2 at;
};

// Kilograms, with the classic report's densities.
struct Masses {
  double steel = 0;
  double aluminium = 0;
  double copper = 0;

  double Of(Material material) const {
    switch (material) {
      case Material::Aluminium:
        return aluminium;
      case Material::Copper:
        return copper;
      case Material::Steel:
        break;
    }
    return steel;
  }
};

struct Bounds {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
};

// The smallest box round a non-empty set of points.
Bounds BoundsOf(const std::vector<Point2>& points);

// Kilograms of a sheet of the given area (mm²) and thickness (mm).
Masses MassesOf(double area, double thickness);

// One seam edge of a part and the allowance beyond it.
struct SeamEdge {
  std::string seam;  // the seam line's name, "x-"
  Segment2 edge;     // rectangle end first
  double allowance = 0;
};

// One part of the pattern, between two neighbouring seams, in its own flat frame.
struct PatternPart {
  std::vector<Point2> outline;  // the surface: closed, counter-clockwise, first point not repeated
  std::vector<Point2> cut;      // the cutting outline with the allowances; outline when none
  std::vector<SeamEdge> seam_edges;  // the last seam counter-clockwise (A), then the first (B)
  std::vector<Segment2> fold_lines;  // where each allowance folds: the edges under the bands
  std::vector<Segment2> bend_lines;
  std::vector<FlatTriangle> triangles;
  std::vector<std::string> outline_names;         // each outline point's (point_names.h)
  std::vector<TriangleCorners> triangle_corners;  // of each triangle
  std::vector<BendRow> bend_table;                // in the order an operator works along it
  double area = 0;                                // mm², the surface without allowances
  double cut_area = 0;                            // mm², inside the cutting outline
  Bounds cut_bounds;
  Masses masses;                   // of the surface
  Masses cut_masses;               // of the cut part, allowances included
  Masses blank_masses;             // of the rectangle round the cutting outline
  std::optional<int> same_as;      // an earlier part with the same cutting outline, turned or not
  int copies = 1;                  // parts with this cutting outline, this one included
  std::optional<bool> fits_sheet;  // nothing when no sheet is given
  // A right cone's apex in the part's frame: its round edges are arcs about it.
  std::optional<Point2> cone_apex;

  double width() const { return cut_bounds.max_x - cut_bounds.min_x; }
  double height() const { return cut_bounds.max_y - cut_bounds.min_y; }
  double blank_area() const { return width() * height(); }
};

// A preset with more parts whose every part fits the sheet.
struct SheetSuggestion {
  std::string preset;  // its Russian name
  std::vector<std::string> seams;
};

// What the engine builds; FlatPattern derives the figures from it.
// One end of the piece on the neutral layer, as the engine developed it: a rectangle L1 × L2 with
// corner radius r, or a round end of diameter D with straights F.
struct NeutralEnd {
  EndKind kind = EndKind::Rect;
  double L1 = 0;
  double L2 = 0;
  double r = 0;
  double D = 0;
  double F = 0;

  // The length round the end, beside which its developed edge stands.
  double Perimeter() const;
};

struct FlatPatternData {
  PieceInput input;  // divisions: the number used, chosen or given
  double neutral_diameter = 0;
  double developed_L1 = 0;
  double developed_L2 = 0;
  double neutral_corner_radius = 0;
  double neutral_flat = 0;
  NeutralEnd lower_end;  // in z = 0: its edge is rect_edge
  NeutralEnd upper_end;  // at H: its edge is round_edge
  // Closed, counter-clockwise, first point not repeated: point 0, the round edge to arc 180°, C,
  // B, A, 1, A1, B1, C1, then the round edge from arc −180° back towards 0.
  std::vector<Point2> outline;
  // The round edge alone, from arc −180° through point 0 to arc 180° (4·divisions + 1 points).
  std::vector<Point2> round_edge;
  // The rectangular edge alone, from C through B, A, 1, A1, B1 to C1.
  std::vector<Point2> rect_edge;
  std::vector<Segment2> bend_lines;  // corner first, arc point second
  std::vector<Segment2> seam_edges;  // C–arc 180° and C1–arc −180°
  std::vector<NamedPoint> named_points;
  // Empty when the pattern is its one part's surface: then that part holds them.
  std::vector<FlatTriangle> triangles;
  std::vector<std::string> outline_names;
  std::vector<TriangleCorners> triangle_corners;
  std::vector<BendRow> bend_table;
  // The pattern is its one part's surface, and that part holds the outline's names, the
  // triangles' corners and the bend table; the three above are then empty.
  bool tables_in_part = false;
  bool folds_over = false;
  std::vector<Point2> fold_marks;  // where the pattern folds: crossings, reversed triangles
  std::vector<PatternPart> parts;  // one per seam, counter-clockwise from the first seam given
  // Divisions given explicitly: how far the outline is estimated to lie from the exact
  // development (mm), and whether that is beyond the precision target. Nothing when chosen.
  std::optional<double> estimated_gap;
  bool misses_target = false;
  // A right cone's neutral sector, by closed form, and its apex in the frame of `outline`, about
  // which the round edges are exact arcs; nothing for other pieces.
  std::optional<ConeSector> cone_sector;
  std::optional<Point2> cone_apex;
  // When a sheet is given and some part does not fit it: the first preset with more parts that
  // fits, or nothing when none does.
  std::optional<SheetSuggestion> sheet_suggestion;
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
  double neutral_corner_radius() const { return data_.neutral_corner_radius; }
  double neutral_flat() const { return data_.neutral_flat; }
  const NeutralEnd& lower_end() const { return data_.lower_end; }
  const NeutralEnd& upper_end() const { return data_.upper_end; }

  const std::vector<Point2>& outline() const { return data_.outline; }
  const std::vector<Point2>& round_edge() const { return data_.round_edge; }
  const std::vector<Segment2>& bend_lines() const { return data_.bend_lines; }
  const std::vector<Segment2>& seam_edges() const { return data_.seam_edges; }
  const std::vector<NamedPoint>& named_points() const { return data_.named_points; }
  std::optional<Point2> named_point(std::string_view name) const;
  const std::vector<FlatTriangle>& triangles() const;
  const std::vector<std::string>& outline_names() const {
    return data_.tables_in_part ? data_.parts[0].outline_names : data_.outline_names;
  }
  const std::vector<TriangleCorners>& triangle_corners() const {
    return data_.tables_in_part ? data_.parts[0].triangle_corners : data_.triangle_corners;
  }
  const std::vector<BendRow>& bend_table() const {
    return data_.tables_in_part ? data_.parts[0].bend_table : data_.bend_table;
  }
  bool folds_over() const { return data_.folds_over; }
  const std::vector<Point2>& fold_marks() const { return data_.fold_marks; }
  const std::vector<PatternPart>& parts() const { return data_.parts; }
  const std::optional<double>& estimated_gap() const { return data_.estimated_gap; }
  bool misses_target() const { return data_.misses_target; }
  // One part with no allowance: the drawing is the single pattern.
  bool single_plain_part() const;
  // Every part fits the sheet; nothing when no sheet is given.
  std::optional<bool> fits_sheet() const;
  const std::optional<SheetSuggestion>& sheet_suggestion() const { return data_.sheet_suggestion; }
  const std::optional<ConeSector>& cone_sector() const { return data_.cone_sector; }
  const std::optional<Point2>& cone_apex() const { return data_.cone_apex; }

  // The outline's bounds; the rectangular blank is width × height.
  const Bounds& bounds() const { return bounds_; }
  double width() const { return bounds_.max_x - bounds_.min_x; }
  double height() const { return bounds_.max_y - bounds_.min_y; }
  double area() const { return area_; }  // mm², the sum of the triangles
  double blank_area() const { return width() * height(); }
  const Masses& masses() const { return masses_; }
  const Masses& blank_masses() const { return blank_masses_; }
  // The developed round edge as the cutting file holds it: a right cone's as arcs about its apex,
  // any other's as the outline's points joined.
  double round_edge_length() const { return round_edge_length_; }
  double neutral_circumference() const;  // π·Dn + 2·F, for comparison with the round edge
  const std::vector<Point2>& rect_edge() const { return data_.rect_edge; }
  double rect_edge_length() const { return rect_edge_length_; }
  // 2·(L1' + L2') − (8 − 2π)·r', for comparison with the rectangular edge.
  double rect_perimeter() const;

 private:
  FlatPatternData data_;
  Bounds bounds_;
  double area_ = 0;
  Masses masses_;
  Masses blank_masses_;
  double round_edge_length_ = 0;
  double rect_edge_length_ = 0;
};

}  // namespace precise
