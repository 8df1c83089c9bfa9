// A bare Qt 6 window, the yardstick for the start-up time and memory of the program's window
// (scripts/measure_startup.sh). With --text it shows a label and an edit box instead, the least a
// window with text needs: they load Qt's font system and its input handling.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QWidget window;
  if (withText) {
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Kvel_KLENTORBAX")));
    layout->addWidget(new QLineEdit(QStringLiteral("0.5")));
  }
  window.show();
  return application.exec();
}
