// A right cone's cutting lines drawn exactly: its round edges lie on circles about the apex, so
// each run of them is one arc of exactly that radius, where fitting would give several.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "arc_fit.h"
#include "geometry.h"

namespace exports {

// The vertices of an open polyline: every run of three or more points on one circle about
// `centre`, each step turning the same way by less than 30°, as one arc from its first point to
// its last of exactly that circle; every other stretch as FitOpenArcs fits it, keeping the points
// at `kept` (indices) that lie there. The last vertex is the last point, its bulge 0.
std::vector<BulgeVertex> ArcsAboutCentre(std::span<const precise::Point2> points,
                                         precise::Point2 centre,
                                         std::span<const std::size_t> kept = {});

// The same for a closed outline (first point not repeated), starting where its first run about
// the centre starts; FitClosedArcs when it has none.
std::vector<BulgeVertex> ClosedArcsAboutCentre(std::span<const precise::Point2> outline,
                                               precise::Point2 centre,
                                               std::span<const std::size_t> kept = {});

}  // namespace exports
