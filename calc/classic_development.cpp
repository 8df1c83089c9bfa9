// The one development record of the program.
#include "classic_development.h"

ClassicDevelopment g_classic_development;
