// Modal save dialog, print preview and question box; the progress dialog of a long task.
#include "standard_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>

// Answers the program's dialog requests with Qt's own modal dialogs, each blocking until the user
// closes it, except for progress. That one returns at once with a callback which the long task
// calls as it advances and which reports whether to go on. Cancelling a file or folder dialog
// gives an empty string.
QString StandardDialogs::saveFileName(QWidget* owner, const QString& title,
                                      const QString& suggested_path, const QString& filter) {
  return QFileDialog::getSaveFileName(owner, title, suggested_path, filter);
}

void StandardDialogs::printPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint) {
  // High resolution, so that the 1:1 template keeps its millimetres on the printed sheet.
  QPrinter printer(QPrinter::HighResolution);
  // The template lays out its own margins on every sheet; the printer's are not added to them.
  printer.setFullPage(true);
  // The dialog only borrows the printer, so the printer is declared first and destroyed last.
  QPrintPreviewDialog dialog(&printer, owner);
  dialog.setWindowTitle(QStringLiteral("Печать развертки"));
  // The signal arrives during exec(), whenever the preview needs its pages drawn, so paint may run
  // several times. Capturing it by reference relies on exec() returning before this function does.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&paint](QPrinter* target) { paint(*target); });
  dialog.exec();
}

QString StandardDialogs::openFileName(QWidget* owner, const QString& title, const QString& folder,
                                      const QString& filter) {
  return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

QString StandardDialogs::folderName(QWidget* owner, const QString& title, const QString& folder) {
  return QFileDialog::getExistingDirectory(owner, title, folder);
}

// Escape or closing the box counts as Cancel, so changes are discarded only by pressing that
// button, while Enter saves.
DialogSeam::Unsaved StandardDialogs::askUnsaved(QWidget* owner, const QString& title,
                                                const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Save);
  box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
  const int answer = box.exec();
  return answer == QMessageBox::Save      ? Unsaved::Save
         : answer == QMessageBox::Discard ? Unsaved::Discard
                                          : Unsaved::Cancel;
}

// No is the default button, so pressing Enter straight away does not confirm.
bool StandardDialogs::confirm(QWidget* owner, const QString& title, const QString& text) {
  return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

DialogSeam::Progress StandardDialogs::progress(QWidget* owner, const QString& text) {
  // The returned callback shares ownership, keeping the dialog alive until its last copy is gone;
  // std::function needs a copyable capture, which a unique_ptr is not. The 0 to 0 range shows a
  // busy bar until the first report brings a total.
  auto dialog = std::make_shared<QProgressDialog>(text, QStringLiteral("Отмена"), 0, 0, owner);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setMinimumDuration(500);  // a quick task shows no dialog at all
  return [dialog](int done, int total) {
    // The maximum goes first so that the value falls within the new range: for 3 of 10, the bar
    // must reach to 10 before it is set to 3.
    dialog->setMaximum(total);
    dialog->setValue(done);
    // Lets a click on the cancel button be handled before the flag is read; false then tells the
    // task to stop.
    QApplication::processEvents();
    return !dialog->wasCanceled();
  };
}
