// Qt's labels and message boxes break lines at '\n' only, so each carriage return becomes one.
#include "display_text.h"

QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}
