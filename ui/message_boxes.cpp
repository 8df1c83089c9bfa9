// Modal message boxes with one OK button and the application's name (the executable's name) as
// their caption, as the About text expects.
#include "message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "display_text.h"

namespace {

void ShowBox(QWidget* owner, QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, QCoreApplication::applicationName(), DisplayText(text), QMessageBox::Ok,
                  owner);
  // The help text holds "<...>", which must not be taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

void MessageBoxes::showMessage(QWidget* owner, const std::string& text) {
  ShowBox(owner, QMessageBox::NoIcon, text);
}

void MessageBoxes::showError(QWidget* owner, const std::string& text) {
  ShowBox(owner, QMessageBox::Critical, text);
}
