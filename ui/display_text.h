// The program's texts (UTF-8, lines joined by '\r') as the window's controls show them.
#pragma once

#include <QString>
#include <string>

// The text with a line break at each carriage return.
QString DisplayText(const std::string& text);
