// Placeholder: being written.
#include "credit_check.h"
