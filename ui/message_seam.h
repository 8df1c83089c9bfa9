// The one way the window tells the user something: the information box and the error box.
// The program shows real message boxes; the window tests record the messages instead, so that no
// test ever waits on a modal dialog.
#pragma once

#include <string>

class QWidget;

class MessageSeam {
 public:
  virtual ~MessageSeam() = default;
  // The information box: no icon, one OK button, the application's name as caption. The text is
  // UTF-8 with its lines joined by '\r'. Returns when the user has closed the box.
  virtual void showMessage(QWidget* owner, const std::string& text) = 0;
  // The error box: stop icon, one OK button; the text exactly as it is to be shown.
  virtual void showError(QWidget* owner, const std::string& text) = 0;
};
