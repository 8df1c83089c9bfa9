// The name an export of a pattern is offered under: the piece's dimensions, in the order of the
// classic script file's name (Dv x H x L1 x L2 x S), then the offsets when there are any.
#pragma once

#include <string>

#include "piece.h"

// "500x300x160x200x0.5", "400x300x600x300x1_X50_Y-20"; no extension. Numbers with a full stop, as
// files and cutting packages expect, whatever the decimal separator.
std::string PatternFileStem(const precise::PieceInput& piece);
