// The construction of the development by triangulation.
#pragma once

#include "razv_dannye.h"
#include "result_view.h"

// From the five accepted inputs in the record: develops L1 and L2, computes the true lengths, the
// chord and every point of the right half, decides the type, sets B1 and B2 and finally runs the
// summary. A floating-point fault ends it and leaves the record partly updated.
void OpredTipaRazv(TRazvDannye& razv, ResultView& view);
