// Texts that every export writes about a pattern: numbers with a full stop in any locale, and the
// piece's dimensions in one line.
#pragma once

#include <string>

#include "piece.h"

// The value rounded to at most max_decimals, trailing zeros dropped, "-0" written as "0". The
// decimal mark is a full stop whatever the C library's locale, since files and cutting packages
// expect one.
std::string FormatNumber(double value, int max_decimals);

// The letters a caption is written in: the pictures' Russian, or plain ASCII for a DXF file, which
// then reads the same in any code page.
enum class CaptionScript { Russian, Ascii };

// "S 0.5  H 300  Dv 500  L1 160  L2 200", with "  X 10  Y -20" when the round section is offset,
// the corner radius, flat and tilts when they are used, and "  L inside  Dv outside" when the
// sizes are not taken by the classic rules.
std::string PieceCaption(const precise::PieceInput& piece,
                         CaptionScript script = CaptionScript::Russian);
