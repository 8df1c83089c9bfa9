// The settings file Kvel_ini.txt: the user's AutoCAD object-snap value.
#pragma once

#include "classic_development.h"

enum class SettingsOutcome {
  Read,         // read (or silently not readable): osmode_text replaced, separator set to '.'
  FileMissing,  // no such file: nothing changed; the caller disables Calculate and tells the user
};

// Reads the first line of Kvel_ini.txt in the current directory into development.osmode_text.
SettingsOutcome ReadSettingsFile(ClassicDevelopment& development);

// The message for a missing settings file (lines joined by '\r').
extern const char* const kSettingsMissingMessage;
