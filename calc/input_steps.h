// The five input steps of the Calculate command: read, convert, store, then check each dimension.
#pragma once

#include <optional>
#include <string>

#include "classic_development.h"

// The edit boxes of the five dimensions.
enum class EditBox { S, L1, L2, Dv, H };

// The texts of the five edit boxes, exactly as typed.
struct EditTexts {
  std::string S;
  std::string H;
  std::string Dv;
  std::string L1;
  std::string L2;
};

// The texts the window starts with, and the command line's defaults.
inline const EditTexts kInitialEditTexts{"0.5", "300", "500", "160", "200"};

// A value that its step rejected: the message to show (lines joined by '\r'), then the edit box
// that gets the keyboard focus once the message is closed.
struct InputRejection {
  std::string message;
  EditBox focus;
};

// Each step converts its text (ConversionError ends the command and stores nothing), stores the
// value into its field, then checks it against the fields stored before it. A rejected value stays
// stored. Returns the rejection, or nothing when the value is accepted.
std::optional<InputRejection> ReadThickness(ClassicDevelopment& development,
                                            const std::string& text, char decimal_separator);
std::optional<InputRejection> ReadSmallerSide(ClassicDevelopment& development,
                                              const std::string& text, char decimal_separator);
std::optional<InputRejection> ReadLargerSide(ClassicDevelopment& development,
                                             const std::string& text, char decimal_separator);
std::optional<InputRejection> ReadRoundDiameter(ClassicDevelopment& development,
                                                const std::string& text, char decimal_separator);
std::optional<InputRejection> ReadHeight(ClassicDevelopment& development, const std::string& text,
                                         char decimal_separator);

// Runs the steps in the order S, L1, L2, Dv, H and stops at the first rejection, which it returns;
// the texts of the later steps are not read. `reading`, when given, names the step running, so
// that a step's fault can be put down to its edit box.
std::optional<InputRejection> ReadInputs(ClassicDevelopment& development, const EditTexts& texts,
                                         char decimal_separator, EditBox* reading = nullptr);
