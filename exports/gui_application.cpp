// A GUI application for headless exports.
#include "gui_application.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace exports {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // The exports draw into files only: no display is needed or wanted, even when one is there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kvel-razv";
  static char* argv[] = {name, nullptr};
  // Kept for the rest of the process: destroying it during exit would outlive the objects Qt
  // tears down first.
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

}  // namespace exports
