// Whether two closed outlines are the same shape: one cut from the other's template, moved,
// turned, or turned over.
#pragma once

#include <vector>

#include "geometry.h"

namespace precise {

// Every point of one, moved rigidly (and mirrored or not), lies within tolerance of the matching
// point of the other, the points matched in order from any starting point.
bool SameOutline(const std::vector<Point2>& p, const std::vector<Point2>& q, double tolerance);

}  // namespace precise
