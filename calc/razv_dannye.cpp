// The one development record of the program.
#include "razv_dannye.h"

TRazvDannye RazvDannye;
