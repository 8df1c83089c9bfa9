// A pattern built with divisions given explicitly that miss the precision target, worded once for
// the command, the batch and the window.
#pragma once

#include <string>

#include "flat_pattern.h"

namespace precise {

// "Внимание: при 4 делениях на четверть развертка может отстоять от точной примерно на 1.2 мм,
// больше 0.05 мм: …", or "" when the pattern is within the target or its divisions were chosen.
std::string PrecisionWarning(const FlatPattern& pattern, char decimal_mark);

}  // namespace precise
