// A bare Qt 6 window, the yardstick for the start-up time and memory of the program's window
// (scripts/measure_startup.sh). With --text it shows one line of text instead, which is the
// first thing to load Qt's font system.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QWidget window;
  QLabel text(QStringLiteral("Kvel_KLENTORBAX"));
  if (withText) {
    text.show();
  } else {
    window.show();
  }
  return application.exec();
}
