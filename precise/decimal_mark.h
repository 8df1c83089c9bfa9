// The decimal mark of the precise half's number text: the piece's fields are read with it and the
// limits in their messages written with it.
#pragma once

#include <string>

namespace precise {

// The one piece of mutable state the precise half keeps. It stays process-wide because the field
// table's readers and rules, and the engine that checks a piece by them, give their messages in
// the mark the piece was typed in without taking it as an argument. The window sets it from the
// regional settings at start and to '.' once the settings file is read; batch work sets it to the
// file's mark for each record (DecimalMarkScope); kvel-razv general leaves the '.' it starts with.
char DecimalMark();
void SetDecimalMark(char mark);

// Sets the mark for its lifetime and then puts back the one before.
class DecimalMarkScope {
 public:
  explicit DecimalMarkScope(char mark);
  ~DecimalMarkScope();
  DecimalMarkScope(const DecimalMarkScope&) = delete;
  DecimalMarkScope& operator=(const DecimalMarkScope&) = delete;

 private:
  char saved_;
};

// A text read with the mark; throws ConversionError.
long double ParseWithMark(const std::string& text);

// A figure in a message, with the mark: at most three decimals, no trailing zeros ("2.2", "10").
std::string MessageFigure(double value);

}  // namespace precise
