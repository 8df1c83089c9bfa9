// One line of the terminal rewritten as long work goes on ("строка 12 из 200"), at most ten times a
// second: often enough to watch, rarely enough not to slow quick steps. Shown only on a terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

class ProgressLine {
 public:
  // `what` comes before the counts: "строка", "раскладка: уложено частей".
  ProgressLine(std::ostream& err, std::string what);

  void Update(std::size_t done, std::size_t total);
  // Wipes the line, so that what is written next starts clean.
  void Clear();

 private:
  std::ostream& err_;
  std::string what_;
  bool shown_;
  std::chrono::steady_clock::time_point last_;
};
