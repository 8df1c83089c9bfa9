// The AutoCAD script file of the development: its name, its content and writing it.
#pragma once

#include <optional>
#include <string>

#include "classic_development.h"

// The texts of the five edit boxes that make up the file name.
struct ScriptNameTexts {
  std::string Dv;
  std::string H;
  std::string L1;
  std::string L2;
  std::string S;
};

// Dv, H, L1, L2 and S texts joined by "x", then ".scr", cut to the first 50 characters (the cut
// may remove the extension).
std::string ScriptFileName(const ScriptNameTexts& texts);

// The caption of the script button once the file is written: Файл, two spaces, the name in quotes.
std::string ScriptButtonCaption(const std::string& file_name);

// The 57 lines of the script, each ended by CR LF, its coordinates with the full stop as the
// decimal separator; the last line gives back the user's object snaps, osmode_text byte for byte.
std::string ScriptFileContent(const ClassicDevelopment& development,
                              const std::string& osmode_text);

// Writes content to fileName in the current directory so that the file is either the complete
// new script or left as it was, keeping its mode and any symbolic link (WriteFileAtomically).
// Returns nothing on success, else the message for the error box (Russian, naming the file and
// the system's reason).
std::optional<std::string> WriteScriptFile(const std::string& file_name,
                                           const std::string& content);
