// Placeholder: being written.
#include "settings_file.h"
