// How far the classic layout's overall width and height lie from the precise pattern's, for a
// concentric piece: the classic calculation run on a record of its own, never the window's.
#pragma once

#include <optional>
#include <string>

#include "flat_pattern.h"
#include "input_steps.h"

struct ClassicComparison {
  // The classic rules' reason for refusing the piece (one line); the figures are then unset.
  std::optional<std::string> rejection;
  double classic_width = 0;     // B1
  double classic_height = 0;    // B2
  double width_difference = 0;  // classic less precise, mm
  double height_difference = 0;
};

// Nothing for an offset piece, which the classic mode does not lay out at all, nor for sizes taken
// other than by the classic rules. Otherwise runs the classic calculation on the five texts as
// typed, with the window's decimal separator (so that they are read exactly as the main window
// would read them), and compares with the precise pattern of the same piece.
std::optional<ClassicComparison> CompareWithClassic(const EditTexts& texts, char decimal_separator,
                                                    const precise::FlatPattern& pattern);
