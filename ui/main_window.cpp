// The menu bar over the classic form, and the way to the precise-pattern window.
#include "main_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "U_KLENTORBAX.h"
#include "precise_window.h"

MainWindow::MainWindow(MessageSeam& messages, DialogSeam& dialogs, QWidget* parent)
    : QMainWindow(parent), messages_(messages), dialogs_(dialogs) {
  form_ = new TForm1(messages, this);
  // The form has placed and sized itself as the classic window; the main window takes over its
  // place and wraps its client area, so that every control keeps its client coordinates.
  const QPoint place = form_->pos();
  const QSize client = form_->size();
  setWindowTitle(form_->windowTitle());
  setCentralWidget(form_);
  CreateMenus();
  move(place);
  resize(client.width(), client.height() + menuBar()->sizeHint().height());
}

void MainWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  QAction* quit = file->addAction(QStringLiteral("В&ыход"));
  quit->setShortcut(QKeySequence::Quit);
  quit->setObjectName(QStringLiteral("ActionQuit"));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* pattern = menuBar()->addMenu(QStringLiteral("&Развертка"));
  preciseAction_ = pattern->addAction(QStringLiteral("&Точная развертка и экспорт…"));
  preciseAction_->setObjectName(QStringLiteral("ActionPrecise"));
  preciseAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(preciseAction_, &QAction::triggered, this, &MainWindow::OpenPreciseWindow);
  for (QLineEdit* edit :
       {form_->EditS, form_->EditH, form_->EditDv, form_->EditL1, form_->EditL2}) {
    edit->installEventFilter(this);
  }

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
  help->addAction(form_->ActionHelp);
  help->addSeparator();
  help->addAction(form_->ActionAbout);
}

// On X11 an edit box claims Ctrl+E as "end of line", and the input state always has an edit box
// focused; the menu's command comes first, as the user reads it beside the menu item.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) ==
          preciseAction_->shortcut()) {
    event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

PreciseWindow* MainWindow::preciseWindow() const { return preciseWindow_; }

// The first time the window opens with the form's dimensions; once open, the command only brings
// it forward, since filling it again would mix the form's dimensions with the window's offsets
// (its button does that on request).
void MainWindow::OpenPreciseWindow() {
  if (preciseWindow_ == nullptr) {
    preciseWindow_ = new PreciseWindow(messages_, dialogs_, this);
    preciseWindow_->setAttribute(Qt::WA_DeleteOnClose);
    preciseWindow_->SetFormTexts([this] { return form_->CurrentEditTexts(); });
    preciseWindow_->StartFrom(form_->CurrentEditTexts());
  }
  preciseWindow_->show();
  preciseWindow_->raise();
  preciseWindow_->activateWindow();
}
