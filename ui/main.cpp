// The program's entry point: creates the main window and runs the message loop until it closes.
#include <QApplication>
#include <QFont>
#include <QLocale>

#include "main_window.h"
#include "message_boxes.h"
#include "qt_translation.h"
#include "standard_dialogs.h"

namespace {

// The regional settings' decimal separator, the classic form's until its settings file fixes the
// full stop.
char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  if (!point.isEmpty() && point.front().unicode() < 128)
    return static_cast<char>(point.front().unicode());
  return '.';
}

}  // namespace

int main(int argc, char* argv[]) {
  // The application's name is the executable's, Kvel_KLENTORBAX: the caption of every message.
  QApplication application(argc, argv);
  InstallQtRussianTranslation(application);
  // The window is laid out for "MS Sans Serif"; Liberation Sans is what Debian ships in its place.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

  MessageBoxes messages;
  StandardDialogs dialogs;
  MainWindow window(messages, dialogs, SystemDecimalSeparator());
  window.show();
  // The files the system hands over (a double click on a piece file), each in its own window.
  QStringList files = QApplication::arguments();
  files.removeFirst();
  window.OpenFiles(files);
  return application.exec();
}
