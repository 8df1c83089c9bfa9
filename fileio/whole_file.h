// Reading a whole file at once, with the system's reason in Russian when it cannot be read.
#pragma once

#include <optional>
#include <string>

// The system's reason a file cannot be read, in Russian.
std::string ReadFailureReason(int error);

// Reads the whole file into content, or gives the system's reason it cannot be read (a folder,
// say, opens but does not read).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& content);
