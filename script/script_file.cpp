// Placeholder: being written.
#include "script_file.h"
