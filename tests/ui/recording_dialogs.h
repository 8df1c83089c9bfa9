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
  // The answers the questions get, in turn (none left: No), and the questions asked.
  QList<bool> confirmations;
  QStringList questions;
  // The names the open dialogs return, in turn (none left: a cancel), and the folders they opened.
  QStringList openAnswers;
  QStringList openFolders;
  // The answers to the questions about unsaved changes, in turn (none left: Cancel), and the
  // questions asked.
  QList<Unsaved> unsavedAnswers;
  QStringList unsavedQuestions;
  // The step at which the progress display's Cancel is pressed (0: never), and the steps shown.
  int cancelAt = 0;
  QList<int> progressSteps;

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

  QString openFileName(QWidget*, const QString&, const QString& folder, const QString&) override {
    openFolders << folder;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
  }

  // The folders the folder dialogs return, in turn (none left: a cancel).
  QStringList folderAnswers;

  QString folderName(QWidget*, const QString&, const QString&) override {
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
  }

  Unsaved askUnsaved(QWidget*, const QString&, const QString& text) override {
    unsavedQuestions << text;
    return unsavedAnswers.isEmpty() ? Unsaved::Cancel : unsavedAnswers.takeFirst();
  }

  bool confirm(QWidget*, const QString&, const QString& text) override {
    questions << text;
    return !confirmations.isEmpty() && confirmations.takeFirst();
  }

  Progress progress(QWidget*, const QString&) override {
    return [this](int done, int) {
      progressSteps << done;
      return cancelAt == 0 || done < cancelAt;
    };
  }
};
