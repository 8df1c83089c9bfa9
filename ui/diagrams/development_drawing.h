// The development (flat pattern) diagrams of both types: one drawing routine, fed by a description
// of the pattern's shape and of where its overall dimension lines lie in the window.
#pragma once

#include <QPainter>
#include <QPointF>
#include <array>
#include <vector>

#include "drawing_kit.h"

namespace diagrams {

// Points of the right half of the pattern; the left half is their mirror image.
enum class PatternPoint { P0, P2, P3, P4, P5, P6, P7, P8, P9, A, B, C, P1 };

// A point name written beside a point, and optionally beside its mirror image with its own name.
struct PointName {
  const char* right;
  const char* left;  // nullptr: the mirror image stays unnamed
  PatternPoint point;
  Side side;  // for the right half; the left half takes the mirrored side
};

// A true length written beside a line of the right half, at a fraction of its way from `from`.
struct LengthName {
  const char* text;
  PatternPoint from;
  PatternPoint to;
  qreal along;
  Side side;
};

struct DevelopmentPicture {
  ClientPlacement placement;

  // The right half in the development plane, in millimetres, y upwards, origin at point 0:
  // arc points 0, 2, 3, ..., 9 and the corners A, B, C (point 1 lies at the height of A).
  std::array<QPointF, 9> arc;
  QPointF a, b, c;
  // The pattern's outermost point and its highest point, the ends of its overall dimensions.
  QPointF widest;
  QPointF highest;

  // The overall dimension lines in window client pixels, where b2_label and b1_label lie over them.
  qreal height_line_x;
  qreal height_line_top;
  qreal height_line_bottom;  // the level of point 0
  qreal width_line_y;
  qreal width_line_left;
  qreal width_line_right;

  std::vector<PointName> point_names;
  std::vector<LengthName> length_names;
};

// Draws in the 914 x 512 logical units of the drawing space.
void DrawDevelopment(QPainter& painter, const DevelopmentPicture& picture);

// The type-1 pattern: C highest, point 9 outermost.
const DevelopmentPicture& DevelopmentType1Picture();

// The type-2 pattern: point 9 highest, the arc bulging out between points 5 and 9.
const DevelopmentPicture& DevelopmentType2Picture();

}  // namespace diagrams
