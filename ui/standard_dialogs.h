// The dialog seam of the running program: the toolkit's save dialog and print preview.
#pragma once

#include "dialog_seam.h"

class StandardDialogs : public DialogSeam {
 public:
  QString saveFileName(QWidget* owner, const QString& title, const QString& suggested_path,
                       const QString& filter) override;
  void printPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint) override;
};
