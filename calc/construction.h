// The construction of the development by triangulation.
#pragma once

#include <array>

#include "classic_development.h"
#include "result_view.h"

// From the five accepted inputs in the record: develops L1 and L2, computes the true lengths, the
// chord and every point of the right half, decides the type, sets B1 and B2 and finally runs the
// summary, its figures written with the given separator. A floating-point fault ends it and
// leaves the record partly updated: the fields written before the faulting step are new.
void ConstructDevelopment(ClassicDevelopment& development, char decimal_separator,
                          ResultView& view);

// The fine chain of type 2: point 5, then 32 points four times closer together along the round
// edge around B (plan angles 90° + m·2.8125°). Only its greatest x is used, for B1; it is exposed
// so that its points can be checked. Reads the completed coarse points of the record.
struct FineChain {
  std::array<double, 33> x{};
  std::array<double, 33> y{};
};
FineChain BuildFineChain(const ClassicDevelopment& development, double neutral_diameter);
