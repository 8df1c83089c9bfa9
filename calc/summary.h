// The summary figures: overall dimensions, areas and masses, and the nine-line report.
#pragma once

#include "razv_dannye.h"
#include "result_view.h"

// Area of the triangle with the given vertices, by Heron's formula.
double PlTreug(double x1, double y1, double x2, double y2, double x3, double y3);

// Writes the captions of the overall dimensions, then the report, into the view.
void RazvObshee(const TRazvDannye& razv, ResultView& view);
