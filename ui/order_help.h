// The order window's help (F1): its table, its commands by their labels, the nesting's fields, the
// files it writes and the totals.
#pragma once

#include <string>

// The help text, lines joined by '\r' as the information box takes them.
std::string OrderHelpText();
