// The figures of a precise pattern as the window lists them: each a name and its value, in
// Russian, with the program's decimal separator.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classic_comparison.h"
#include "flat_pattern.h"

struct Figure {
  std::string key;    // stable name of the row, for the window's controls and the tests
  std::string label;  // "Ширина развертки"
  std::string value;  // "1174.58 мм"
};

// Width, height, area, the masses, the blank, the round edge against π·Dn and the divisions used
// (automatic_divisions: whether the engine chose them), then the classic comparison when given.
std::vector<Figure> PatternFigures(const precise::FlatPattern& pattern, bool automatic_divisions,
                                   const std::optional<ClassicComparison>& classic);

// Millimetres with two decimals, as the classic report gives its lengths: "1174.58".
std::string Millimetres(double value);
