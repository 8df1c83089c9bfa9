// The settings file Kvel_ini.txt: the user's AutoCAD object-snap value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// At most this many bytes of the settings file's first line are kept as the object-snap text.
inline constexpr std::size_t kOsmodeTextMaxLength = 6;

// The object-snap text: the first line of Kvel_ini.txt in the current directory, at most
// kOsmodeTextMaxLength bytes as they stand (empty when the file exists but cannot be read).
// Nothing when there is no such file: the caller disables Calculate and tells the user.
std::optional<std::string> ReadSettingsFile();

// The message for a missing settings file (lines joined by '\r').
extern const char* const kSettingsMissingMessage;
