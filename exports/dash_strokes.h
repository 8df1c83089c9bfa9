// The strokes of the drawing's broken lines, in millimetres: the bend lines' even dashes and the
// fold lines' dashes with a dot between, as lines to draw one by one or as a pen's dash pattern.
#pragma once

#include <QLineF>
#include <QVector>

#include "geometry.h"

namespace exports {

// The dashes of a line, starting and ending with a dash at its two points.
QVector<QLineF> Dashes(precise::Segment2 line, double dash, double gap);

// The same dashes as a pattern (mm: dash, gap) repeated from the line's first point. A line no
// longer than a dash is one dash.
QVector<qreal> DashPattern(double length, double dash, double gap);

// Long dashes with a dot in the middle of each gap, unlike the bend lines' even dashes.
QVector<QLineF> DashDots(precise::Segment2 line, double dash, double gap);

// The same strokes as a pattern (mm: dash, gap, dot, gap) repeated from the line's first point.
QVector<qreal> DashDotPattern(double length, double dash, double gap);

}  // namespace exports
