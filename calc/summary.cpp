// Placeholder: being written.
#include "summary.h"
