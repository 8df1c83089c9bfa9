// Modal save dialog, print preview and question box; the progress dialog of a long task.
#include "standard_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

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

bool StandardDialogs::confirm(QWidget* owner, const QString& title, const QString& text) {
  return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

DialogSeam::Progress StandardDialogs::progress(QWidget* owner, const QString& text) {
  auto dialog = std::make_shared<QProgressDialog>(text, QStringLiteral("Отмена"), 0, 0, owner);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setMinimumDuration(500);  // a quick task shows no dialog at all
  return [dialog](int done, int total) {
    dialog->setMaximum(total);
    dialog->setValue(done);
    QApplication::processEvents();
    return !dialog->wasCanceled();
  };
}
