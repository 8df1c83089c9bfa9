// Modal save dialog and print preview.
#include "standard_dialogs.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

QString StandardDialogs::saveFileName(QWidget* owner, const QString& title,
                                      const QString& suggested_path, const QString& filter) {
  return QFileDialog::getSaveFileName(owner, title, suggested_path, filter);
}

void StandardDialogs::printPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint) {
  // High resolution, so that the 1:1 template keeps its millimetres on the printed sheet.
  QPrinter printer(QPrinter::HighResolution);
  // The template lays out its own margins on every sheet; the printer's are not added to them.
  printer.setFullPage(true);
  QPrintPreviewDialog dialog(&printer, owner);
  dialog.setWindowTitle(QStringLiteral("Печать развертки"));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&paint](QPrinter* target) { paint(*target); });
  dialog.exec();
}
