// Placeholder: being written.
#include "circle_intersection.h"
