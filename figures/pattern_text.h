// Texts that every export writes about a pattern: numbers with a full stop in any locale, and the
// piece's dimensions in one line.
#pragma once

#include <string>

#include "piece.h"

// The value rounded to at most max_decimals, trailing zeros dropped, "-0" written as "0". The
// decimal mark is a full stop whatever the C library's locale, since files and cutting packages
// expect one.
std::string FormatNumber(double value, int max_decimals);

// "S 0.5  H 300  Dv 500  L1 160  L2 200", with "  X 10  Y -20" when the round section is offset
// and "  L inside  Dv outside" when the sizes are not taken by the classic rules. Plain ASCII, so
// that it reads the same in a DXF file of any code page.
std::string PieceCaption(const precise::PieceInput& piece);
