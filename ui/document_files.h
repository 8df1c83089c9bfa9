// What a window that opens and saves a document does around its file: the recent files kept in the
// settings under «Последние файлы», and the question before unsaved changes are lost. The precise
// window's pieces and the order window's orders both keep theirs this way.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DialogSeam;
class QMenu;
class QWidget;

class DocumentFiles {
 public:
  // The window's title, that the question is asked under, and the settings key of its recent files.
  DocumentFiles(QWidget& window, DialogSeam& dialogs, QString title, QString recent_key);

  // The recent files kept under the key, the latest first.
  static QStringList Recent(const QString& recent_key);
  // The menu lists the recent files, numbered, and opens the one chosen with open; it is disabled
  // while there are none.
  void KeepRecentMenu(QMenu* menu, std::function<void(const QString&)> open);
  // Puts the file first among the recent ones (at most 8 are kept) and refills the menu.
  void Remember(const QString& path);

  // When the window holds unsaved changes, asks the question: «Сохранить» runs save, «Не
  // сохранять» drops them. True when they may be left (none, saved, or dropped).
  bool MayLeaveChanges(const QString& question, const std::function<bool()>& save);

 private:
  void FillRecent();

  QWidget& window_;
  DialogSeam& dialogs_;
  QString title_;
  QString recentKey_;
  QMenu* recent_ = nullptr;
  std::function<void(const QString&)> open_;
};
