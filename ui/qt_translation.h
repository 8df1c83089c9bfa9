// Qt's own texts (context menus of the edit boxes, the standard dialogs' buttons) in Russian, as
// the rest of the program reads.
#pragma once

class QCoreApplication;

// Installs Qt's Russian catalogue from the system's Qt translations folder. False when it is not
// there; the program then runs with Qt's English texts.
bool InstallQtRussianTranslation(QCoreApplication& application);
