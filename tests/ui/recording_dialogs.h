// A dialog seam for the window tests: answers the save dialogs from a list and paints the print
// preview's document into a PDF file, so that no test waits on a modal dialog.
#pragma once

#include <QPrinter>
#include <QStringList>

#include "dialog_seam.h"

class RecordingDialogs : public DialogSeam {
 public:
  // The names the save dialogs return, in turn; an empty text (or none left) is a cancel.
  QStringList answers;
  // The path each save dialog was opened at.
  QStringList suggested;
  // Where the print preview's document goes; empty: painted nowhere.
  QString printFile;
  int previews = 0;

  QString saveFileName(QWidget*, const QString&, const QString& suggested_path,
                       const QString&) override {
    suggested << suggested_path;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }

  void printPreview(QWidget*, const std::function<void(QPrinter&)>& paint) override {
    ++previews;
    if (printFile.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    printer.setPageSize(QPageSize(QPageSize::A4));
    paint(printer);
  }
};
