// Placeholder: being written.
#include "fold_check.h"
