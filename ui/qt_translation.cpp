// Loading Qt's Russian catalogue.
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtRussianTranslation(QCoreApplication& application) {
  // "qt_ru" gathers the catalogues of every Qt module that has one (qtbase_ru among them).
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qt_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
