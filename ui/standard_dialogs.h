// The dialog seam of the running program: the toolkit's save dialog, print preview, question box
// and progress dialog.
#pragma once

#include "dialog_seam.h"

class StandardDialogs : public DialogSeam {
 public:
  QString saveFileName(QWidget* owner, const QString& title, const QString& suggested_path,
                       const QString& filter) override;
  void printPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint) override;
  QString openFileName(QWidget* owner, const QString& title, const QString& folder,
                       const QString& filter) override;
  QString folderName(QWidget* owner, const QString& title, const QString& folder) override;
  bool confirm(QWidget* owner, const QString& title, const QString& text) override;
  Unsaved askUnsaved(QWidget* owner, const QString& title, const QString& text) override;
  Progress progress(QWidget* owner, const QString& text) override;
};
