// The pieces of the millimetre drawing that only a pattern in parts has: the fold lines' dashes
// and dots, and the texts (each part's label, the title under all), placed as parts_layout.h
// lays the parts out.
#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QVector>
#include <vector>

#include "flat_pattern.h"

namespace exports {

// Long dashes with a dot in the middle of each gap, unlike the bend lines' even dashes.
QVector<QLineF> DashDots(precise::Segment2 line, double dash, double gap);

// The same strokes as a pattern (mm: dash, gap, dot, gap) repeated from the line's first point.
QVector<qreal> DashDotPattern(double length, double dash, double gap);

// Every text of a drawing in parts, each a filled outline in pattern millimetres.
std::vector<QPainterPath> PartsTextItems(const precise::FlatPattern& pattern);

}  // namespace exports
