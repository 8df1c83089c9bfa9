// The progress line of kvel-razv's long work.
#include "progress_line.h"

#include <unistd.h>

#include <utility>

// The terminal test looks at the process's standard error descriptor, whichever stream err is.
ProgressLine::ProgressLine(std::ostream& err, std::string what)
    : err_(err), what_(std::move(what)), shown_(isatty(STDERR_FILENO) == 1) {}

void ProgressLine::Update(std::size_t done, std::size_t total) {
  const auto now = std::chrono::steady_clock::now();
  // The last step skips the 100 ms limit, so the final count is shown.
  if (!shown_ || (now - last_ < std::chrono::milliseconds(100) && done != total)) return;
  last_ = now;
  err_ << '\r' << what_ << ' ' << done << " из " << total << std::flush;
}

void ProgressLine::Clear() {
  if (shown_) err_ << "\r\033[K" << std::flush;
}
