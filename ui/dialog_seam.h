// The one way the precise-pattern window asks for a file name or shows the print preview. The
// program opens the toolkit's modal dialogs; the window tests answer instead, so that no test ever
// waits on a dialog.
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // The save dialog, starting at suggested_path (folder and name); filter as QFileDialog reads
  // it ("DXF (*.dxf)"). An empty text when the user cancels.
  virtual QString saveFileName(QWidget* owner, const QString& title, const QString& suggested_path,
                               const QString& filter) = 0;
  // The print preview; paint draws the whole document onto the printer it is given, each time the
  // preview or the printing needs it.
  virtual void printPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint) = 0;
  // The open dialog in folder; an empty text when the user cancels.
  virtual QString openFileName(QWidget* owner, const QString& title, const QString& folder,
                               const QString& filter) = 0;
  // The folder dialog, starting at folder; an empty text when the user cancels.
  virtual QString folderName(QWidget* owner, const QString& title, const QString& folder) = 0;
  // A question with the answers Yes and No; true for Yes.
  virtual bool confirm(QWidget* owner, const QString& title, const QString& text) = 0;
  // What to do with changes not saved: save them, drop them, or stay.
  enum class Unsaved { Save, Discard, Cancel };
  virtual Unsaved askUnsaved(QWidget* owner, const QString& title, const QString& text) = 0;
  // Shows the progress of a long task with a Cancel button. The function returned is told after
  // each step how many of the total are done, keeps the window answering, and returns false once
  // the user has cancelled; the display goes when the last copy of the function does.
  using Progress = std::function<bool(int done, int total)>;
  virtual Progress progress(QWidget* owner, const QString& text) = 0;
};
