// The figures of a nested order worded for people, the same in the window and from kvel-razv
// batch: the sheets used and the fewest the parts' area could fill, the use, and how much of each
// gauge's last sheet is taken; each sheet's own figures are in sheets.csv and on the sheet.
#pragma once

#include <string>
#include <vector>

#include "gauge_nesting.h"

// A few lines, the decimal mark given: the whole order first, when there are several gauges,
// then a line per gauge:
//   «листов 5 (не меньше 4 по площади), использование 71,3 %»
//   «S 0,5 мм, сталь, лист 2500 × 1250 мм: листов 3 (не меньше 3), использование 80,1 %;
//    последний лист занят на 812 из 2500 мм»
// and, for a gauge whose stock ran out, what of it was left unplaced.
std::vector<std::string> NestSummary(const std::vector<nest::OrderRow>& rows,
                                     const nest::NestedGauges& order, char decimal_mark);
