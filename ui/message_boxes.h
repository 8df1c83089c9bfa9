// The message seam of the running program: modal message boxes of the window toolkit.
#pragma once

#include "message_seam.h"

class MessageBoxes : public MessageSeam {
 public:
  void showMessage(QWidget* owner, const std::string& text) override;
  void showError(QWidget* owner, const std::string& text) override;
};
