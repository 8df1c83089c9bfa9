// The name an export of a pattern is offered under, in the window and for a batch row without a
// name: the piece's dimensions, in the order of the classic script file's name (Dv x H x L1 x L2 x
// S), then whatever else tells the piece apart from one of the same five sizes: the offsets, the
// corner radius, the oval's straights, the tilts, the references, the seams, the allowances, the
// divisions, the bend lines (their count or the largest bend angle) and the sheet, each only when
// it differs from the default. Ends of other kinds start with each end by its kind
// ("D450_D200_H250_S1").
#pragma once

#include <string>

#include "piece.h"

// "500x300x160x200x0.5", "400x300x600x300x1_X50_Y-20", "350x300x600x400x1_R50_AX20",
// "900x600x1600x1000x1_Sx+,y+,x-,y-_A25-7-10-0", "400x300x600x300x1_MB12", "..._B6",
// "..._N16_SH2500x1250"; no extension. Numbers with a full stop, as files
// and cutting packages expect, whatever the decimal separator.
std::string PatternFileStem(const precise::PieceInput& piece);
