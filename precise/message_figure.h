// A figure in a message about a piece, in the mark its fields were typed in.
#pragma once

#include <string>

namespace precise {

// At most three decimals, no trailing zeros ("2.2", "10"), with the given decimal mark; a figure
// below 0.001 (not zero) with three significant digits ("0.0001", "0.000123").
std::string MessageFigure(double value, char decimal_mark);

}  // namespace precise
