// The intersection of two circles: the single geometric step of the triangulation.
#pragma once

// One of the two common points of the circle round (x1, y1) with radius r1 and the circle round
// (x2, y2) with radius r2, chosen by where y2 lies relative to the two candidates. Circles that do
// not meet raise "Invalid floating point operation".
void IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2, double& x,
                      double& y);
