// The program's top-level window: the classic form, unchanged, under a menu bar that leads to the
// precise pattern and its exports.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

class DialogSeam;
class MessageSeam;
class OrderWindow;
class PreciseWindow;
class QAction;
class MainForm;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The form keeps its place on the screen and its client size; the window grows by the menu bar.
  // The classic form reads with the regional settings' decimal separator until its settings file
  // fixes the full stop.
  MainWindow(MessageSeam& messages, DialogSeam& dialogs, char regional_separator = '.',
             QWidget* parent = nullptr);

  MainForm* form() const { return form_; }
  QAction* preciseAction() const { return precise_action_; }
  // The precise-pattern window once opened, else null.
  PreciseWindow* preciseWindow() const;
  // The precise windows of the piece files opened, in the order opened (closed ones left out).
  QList<PreciseWindow*> pieceWindows() const;

  // The order window, made on first use; null until then.
  OrderWindow* orderWindow() const;
  OrderWindow* OpenOrderWindow();

  // Opens what the system hands over: each piece file (.kvel) in a precise window of its own,
  // each order (.csv) in the order window; a file that cannot be opened is named in a message,
  // and the program goes on as usual.
  void OpenFiles(const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The program closes once every precise window has let its changes go.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenus();
  void OpenPreciseWindow();
  // The order commands of a precise window: «Заказ…» and «Добавить в заказ».
  void ConnectToOrder(PreciseWindow* window);

  MessageSeam& messages_;
  DialogSeam& dialogs_;
  MainForm* form_;
  QAction* precise_action_ = nullptr;
  QPointer<PreciseWindow> precise_window_;
  QList<QPointer<PreciseWindow>> piece_windows_;
  QPointer<OrderWindow> order_window_;
};
