// The menu bar over the classic form, and the way to the precise-pattern window.
#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "main_form.h"
#include "message_seam.h"
#include "order_window.h"
#include "piece_file.h"
#include "precise_window.h"

MainWindow::MainWindow(MessageSeam& messages, DialogSeam& dialogs, char regional_separator,
                       QWidget* parent)
    : QMainWindow(parent), messages_(messages), dialogs_(dialogs) {
  form_ = new MainForm(messages, regional_separator, this);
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
  precise_action_ = pattern->addAction(QStringLiteral("&Точная развертка и экспорт…"));
  precise_action_->setObjectName(QStringLiteral("ActionPrecise"));
  precise_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(precise_action_, &QAction::triggered, this, &MainWindow::OpenPreciseWindow);
  QAction* order = pattern->addAction(QStringLiteral("&Заказ…"));
  order->setObjectName(QStringLiteral("ActionOrder"));
  connect(order, &QAction::triggered, this, &MainWindow::OpenOrderWindow);
  for (QLineEdit* edit :
       {form_->s_edit, form_->h_edit, form_->dv_edit, form_->l1_edit, form_->l2_edit}) {
    edit->installEventFilter(this);
  }

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
  help->addAction(form_->help_action);
  help->addSeparator();
  help->addAction(form_->about_action);
}

// On X11 an edit box claims Ctrl+E as "end of line", and the input state always has an edit box
// focused; the menu's command comes first, as the user reads it beside the menu item.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) ==
          precise_action_->shortcut()) {
    event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

PreciseWindow* MainWindow::preciseWindow() const { return precise_window_; }

// The first time the window opens with the form's dimensions; once open, the command only brings
// it forward, since filling it again would mix the form's dimensions with the window's offsets
// (its button does that on request).
void MainWindow::OpenPreciseWindow() {
  if (precise_window_ == nullptr) {
    precise_window_ = new PreciseWindow(messages_, dialogs_, this);
    precise_window_->setAttribute(Qt::WA_DeleteOnClose);
    precise_window_->SetFormTexts([this] { return form_->CurrentEditTexts(); });
    ConnectToOrder(precise_window_);
    precise_window_->StartFrom(form_->CurrentEditTexts());
  }
  precise_window_->show();
  precise_window_->raise();
  precise_window_->activateWindow();
}

QList<PreciseWindow*> MainWindow::pieceWindows() const {
  QList<PreciseWindow*> open;
  for (const QPointer<PreciseWindow>& window : piece_windows_) {
    if (window != nullptr) open << window;
  }
  return open;
}

void MainWindow::ConnectToOrder(PreciseWindow* window) {
  window->SetOrderCommands(
      [this] { OpenOrderWindow(); },
      [this](const precise::PieceInput& piece) { OpenOrderWindow()->AddPiece(piece); });
}

OrderWindow* MainWindow::orderWindow() const { return order_window_; }

OrderWindow* MainWindow::OpenOrderWindow() {
  if (order_window_ == nullptr) {
    order_window_ = new OrderWindow(messages_, dialogs_, this);
    order_window_->setAttribute(Qt::WA_DeleteOnClose);
  }
  order_window_->show();
  order_window_->raise();
  order_window_->activateWindow();
  return order_window_;
}

void MainWindow::OpenFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
      // One order window, as one order is the job at hand: a second order asks about the first.
      const bool fresh = order_window_ == nullptr;
      OrderWindow* order = OpenOrderWindow();
      if (!order->OpenOrderFile(path) && fresh) order->close();
      continue;
    }
    if (!path.endsWith(QStringLiteral(".") + QString::fromLatin1(precise::kPieceFileExtension),
                       Qt::CaseInsensitive)) {
      messages_.showError(this, QStringLiteral("Файл «%1» не открыт: окно открывает файлы "
                                               "деталей (.kvel) и заказы (.csv)")
                                    .arg(path)
                                    .toStdString());
      continue;
    }
    auto* window = new PreciseWindow(messages_, dialogs_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->SetFormTexts([this] { return form_->CurrentEditTexts(); });
    ConnectToOrder(window);
    // The window names the file in its message when the file is no piece.
    if (!window->OpenPieceFile(path)) {
      delete window;
      continue;
    }
    piece_windows_ << window;
    window->show();
    window->raise();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  QList<QPointer<PreciseWindow>> windows = piece_windows_;
  windows << precise_window_;
  for (const QPointer<PreciseWindow>& window : windows) {
    if (window != nullptr && window->isVisible() && !window->close()) {
      event->ignore();
      return;
    }
  }
  if (order_window_ != nullptr && order_window_->isVisible() && !order_window_->close()) {
    event->ignore();
    return;
  }
  event->accept();
}
