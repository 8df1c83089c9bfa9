// The words about a fitting of several pieces: its caption, and the summary kvel-razv prints, each
// piece with its role, count, size, lengths at the heel and the throat, area and masses.
#pragma once

#include <string>
#include <vector>

#include "elbow_strip.h"
#include "fitting.h"
#include "pattern_text.h"

// "Колено Ø300, R 450, 90°, частей 5, S 0.7", and the sizes' reference when it is not the classic
// one; in ASCII for a DXF: "ELBOW D300 R450 A90 N5 S0.7".
std::string FittingCaption(const precise::Fitting& fitting,
                           CaptionScript script = CaptionScript::Russian);

// The name a fitting's files are offered under: its ASCII caption with underscores for the spaces,
// "ELBOW_D300_R450_A90_N5_S0.7"; no extension.
std::string FittingFileStem(const precise::Fitting& fitting);

// A piece's name in the drawing: «Торцевая часть ×2», in ASCII «END x2».
std::string FittingPieceLabel(const precise::FittingPiece& piece,
                              CaptionScript script = CaptionScript::Russian);

// The strip's name in the drawing: «Полоса из 5 частей ×1», in ASCII «STRIP OF 5 x1».
std::string FittingStripLabel(const precise::ElbowStrip& strip,
                              CaptionScript script = CaptionScript::Russian);

// The summary, one line each, numbers with the decimal mark given.
std::vector<std::string> FittingSummaryLines(const precise::Fitting& fitting,
                                             char decimal_mark = '.');
