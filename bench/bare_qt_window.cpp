// A bare Qt 6 window, the yardstick for the start-up time and memory of the program's window
// (scripts/measure_startup.sh).
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.show();
  return application.exec();
}
