// The precise window's help (F1): its fields, the seams and parts, the allowances, the files, and
// the program's version.
#pragma once

#include <string>

// The program's version, as the package gives it ("1.0.0").
const char* ProgramVersion();

// The help text, lines joined by '\r' as the information box takes them. The fields are those of
// the piece's field table, named by the window's labels.
std::string PreciseHelpText();
