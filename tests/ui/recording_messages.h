// A message seam for the window tests: records every message instead of opening a modal box, so
// a test compares the whole list of what the user would have seen.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "message_seam.h"

class RecordingMessages : public MessageSeam {
 public:
  // "info: <text>" or "error: <text>" for each box, in the order shown.
  QStringList shown;
  // Runs while a box would be open, to look at the window as the user sees it then.
  std::function<void()> whileShown;

  void showMessage(QWidget*, const std::string& text) override { record("info: ", text); }
  void showError(QWidget*, const std::string& text) override { record("error: ", text); }

 private:
  void record(const char* kind, const std::string& text) {
    shown << QLatin1String(kind) + QString::fromStdString(text);
    if (whileShown) whileShown();
  }
};

inline QString Info(const std::string& text) { return "info: " + QString::fromStdString(text); }
inline QString Error(const std::string& text) { return "error: " + QString::fromStdString(text); }
