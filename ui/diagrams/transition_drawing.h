// The transition piece as the window shows it under its five edit boxes: front view above, plan
// below, with the dimension lines on which the edit boxes stand.
#pragma once

#include <QPainter>

namespace diagrams {

// Draws in the 914 x 512 logical units of the drawing space.
void DrawTransition(QPainter& painter);

}  // namespace diagrams
