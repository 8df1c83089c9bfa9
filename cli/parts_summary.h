// The parts' lines of kvel-razv general's summary: each part's size, areas and masses, the
// totals, and the sheet check.
#pragma once

#include <ostream>

#include "flat_pattern.h"

// Prints nothing for today's single pattern without allowances and sheet.
void PrintPartsSummary(const precise::FlatPattern& pattern, std::ostream& out);
