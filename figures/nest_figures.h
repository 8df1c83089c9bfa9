// The figures of a nested order worded for people, the same in the window and from kvel-razv
// batch: sheets used, the fewest the parts' area could fill, each sheet's use and the total.
#pragma once

#include <string>

#include "order_nesting.h"

// "листов 2 (не меньше 1 по площади); использование листов: 1 — 46.4 %, 2 — 50.8 %; всего 48.6 %",
// with the decimal mark given.
std::string NestFigures(const nest::NestedOrder& order, char decimal_mark);
