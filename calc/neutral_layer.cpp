// Placeholder: being written.
#include "neutral_layer.h"
