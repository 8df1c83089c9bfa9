// Detects a development that folds over itself and so cannot be cut as one piece.
#pragma once

#include "classic_development.h"

// True when, after a completed construction, some triangle of the layout turns the other way
// from the rest.
bool DevelopmentFoldsOver(const ClassicDevelopment& development);

// The warning shown after the results of such a development (lines joined by '\r').
extern const char* const kFoldOverWarning;
