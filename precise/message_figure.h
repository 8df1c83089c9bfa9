// A figure in a message about a piece, in the mark its fields were typed in.
#pragma once

#include <string>

namespace precise {

// At most three decimals, no trailing zeros ("2.2", "10"), with the given decimal mark.
std::string MessageFigure(double value, char decimal_mark);

}  // namespace precise
