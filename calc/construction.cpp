// Placeholder: being written.
#include "construction.h"
