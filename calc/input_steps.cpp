// Placeholder: being written.
#include "input_steps.h"
