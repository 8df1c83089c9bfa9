// A GUI application for headless exports.
#include "gui_application.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace exports {
namespace {

QtMessageHandler previousHandler = nullptr;

// Without a desktop session Qt warns that it has no runtime folder; the exports never use one, and
// the warning on stderr would read like a failure of the command.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: "))) return;
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  // The exports draw into files only: no display is needed or wanted, even when one is there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static const bool quiet = (previousHandler = qInstallMessageHandler(QuietHandler), true);
  (void)quiet;
  // Qt keeps references to the arguments for the application's life.
  static int argc = 1;
  static char name[] = "kvel-razv";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace exports
