// Placeholder: being written.
#include "number_text.h"
