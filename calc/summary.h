// The summary figures: overall dimensions, areas and masses, and the nine-line report.
#pragma once

#include "classic_development.h"
#include "result_view.h"

// Area of the triangle with the given vertices, by Heron's formula.
double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);

// Writes the captions of the overall dimensions, then the report, into the view, every figure
// with the given decimal separator.
void ShowSummary(const ClassicDevelopment& development, char decimal_separator, ResultView& view);
