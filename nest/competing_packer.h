// The nesting strategies run side by side on every core, within one time bound: libnest2d's
// no-fit polygons of convex hulls, rows and shelves of rectangles, and the true-shape search.
#pragma once

#include "polygon_packer.h"

namespace nest {

// What Pack gives, from whichever strategy took the fewest sheets. The request's progress and
// cancelled are called on the calling thread only.
PackOutcome PackCompeting(const PackRequest& request);

}  // namespace nest
