// The millimetre drawing of a pattern in parts: each part's cutting outline, its bend lines
// dashed, its fold lines dashed and dotted, its label, laid out as parts_layout.h places them.
#pragma once

#include <QPainter>
#include <QPainterPath>

#include "flat_pattern.h"
#include "pattern_drawing.h"

namespace exports {

void DrawParts(QPainter& painter, const precise::FlatPattern& pattern, const DrawingStyle& style);

// The insides of the cutting outlines and the texts' boxes.
QPainterPath PartsDrawingArea(const precise::FlatPattern& pattern, const DrawingStyle& style);

}  // namespace exports
