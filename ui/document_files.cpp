// The recent files and the unsaved-changes question of a document window.
#include "document_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QWidget>

#include "dialog_seam.h"

namespace {

// Keeps a window's recent files in the settings and asks before unsaved changes are dropped. The
// menu holds no list of its own: Remember rewrites the stored one, and FillRecent rebuilds the
// entries from it, also each time the menu is about to show. A chosen entry goes to the callback
// given to KeepRecentMenu.
constexpr int kMaxRecent = 8;

QSettings Settings() {
  return QSettings(QStringLiteral("Kvel_KLENTORBAX"), QStringLiteral("Kvel_KLENTORBAX"));
}

}  // namespace

DocumentFiles::DocumentFiles(QWidget& window, DialogSeam& dialogs, QString title,
                             QString recent_key)
    : window_(window),
      dialogs_(dialogs),
      title_(std::move(title)),
      recentKey_(std::move(recent_key)) {}

QStringList DocumentFiles::Recent(const QString& recent_key) {
  return Settings().value(recent_key).toStringList();
}

void DocumentFiles::KeepRecentMenu(QMenu* menu, std::function<void(const QString&)> open) {
  recent_ = menu;
  open_ = std::move(open);
  QObject::connect(recent_, &QMenu::aboutToShow, &window_, [this] { FillRecent(); });
  // This first fill sets whether the menu is enabled before anyone tries to open it.
  FillRecent();
}

void DocumentFiles::Remember(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList recent = Recent(recentKey_);
  // Removing the path first moves a reopened file to the front instead of listing it twice.
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMaxRecent) recent.removeLast();
  Settings().setValue(recentKey_, recent);
  FillRecent();
}

void DocumentFiles::FillRecent() {
  // Remember may run in a window that has set no menu.
  if (recent_ == nullptr) return;
  recent_->clear();
  const QStringList recent = Recent(recentKey_);
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* action =
        recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    QObject::connect(action, &QAction::triggered, &window_, [this, path] {
      if (open_) open_(path);
    });
  }
  recent_->setEnabled(!recent.isEmpty());
}

bool DocumentFiles::MayLeaveChanges(const QString& question, const std::function<bool()>& save) {
  if (!window_.isWindowModified()) return true;
  switch (dialogs_.askUnsaved(&window_, title_, question)) {
    case DialogSeam::Unsaved::Save:
      // The result of save is the answer, so a save that returns false has the same effect as
      // Cancel.
      return save();
    case DialogSeam::Unsaved::Discard:
      return true;
    case DialogSeam::Unsaved::Cancel:
      break;
  }
  return false;
}
