// Wording the figures of a nested order.
#include "nest_figures.h"

#include "pattern_figures.h"

namespace {

std::string Percent(double ratio, char mark) { return FigureNumber(100 * ratio, 1, mark); }

}  // namespace

std::string NestFigures(const nest::NestedOrder& order, char decimal_mark) {
  std::string text = "листов " + std::to_string(order.sheets) + " (не меньше " +
                     std::to_string(order.lower_bound) + " по площади); использование листов:";
  for (int s = 0; s < order.sheets; ++s) {
    text += (s == 0 ? " " : ", ") + std::to_string(s + 1) + " — " +
            Percent(order.Use(s), decimal_mark) + " %";
  }
  return text + "; всего " + Percent(order.TotalUse(), decimal_mark) + " %";
}
