// The program's one window, Form1: the transition diagram with the five dimension boxes and the
// commands; after Calculate, the development diagram with its overall dimensions and the report.
#pragma once

#include <QWidget>
#include <functional>

#include "input_steps.h"
#include "result_view.h"

class DiagramWidget;
class MessageSeam;
class QAction;
class QChar;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm1 : public QWidget, private ResultView {
  Q_OBJECT

 public:
  // Every message of the window goes through `messages`.
  explicit TForm1(MessageSeam& messages, QWidget* parent = nullptr);

  // The controls, in the order the form declares them.
  DiagramWidget* ImagePerexod;
  DiagramWidget* ImageRazv1;
  DiagramWidget* ImageRazv2;
  QLineEdit* EditDv;
  QLineEdit* EditL2;
  QLineEdit* EditH;
  QLineEdit* EditS;
  QLabel* LabelVvod;
  QPushButton* ButtonRaschetRazv;
  QPushButton* ButtonFileSCR;
  QPushButton* ButtonNewRaschet;
  QPushButton* ButtonAboutProgram;
  QLabel* LabelSpravka;
  QLabel* LabelZZZ;
  QLineEdit* EditL1;
  QLabel* LabelB2;
  QLabel* LabelB1;

  // The commands that the menu bar shares with the form: the About button and the menu item are
  // one action, and the help shown by a double click on the transition diagram is another.
  QAction* ActionAbout;
  QAction* ActionHelp;

  // The five edit boxes' texts, exactly as typed.
  EditTexts CurrentEditTexts() const;

  // The event handlers; each takes the control that raised the event.
  void FormActivate(QObject* Sender);
  // Key filters: leave Key as it is, or make it the null character to drop the keystroke.
  // EditL2KeyPress serves EditL1 as well.
  void EditSKeyPress(QObject* Sender, QChar& Key);
  void EditDvKeyPress(QObject* Sender, QChar& Key);
  void EditHKeyPress(QObject* Sender, QChar& Key);
  void EditL2KeyPress(QObject* Sender, QChar& Key);
  void ButtonRaschetRazvClick(QObject* Sender);
  void ButtonFileSCRClick(QObject* Sender);
  void ButtonNewRaschetClick(QObject* Sender);
  void ButtonAboutProgramClick(QObject* Sender);
  void ImagePerexodDblClick(QObject* Sender);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the construction shows as it goes.
  void ShowDevelopmentDiagram(int tipRazv) override;
  void SetOverallDimensions(const std::string& b1Caption, const std::string& b2Caption) override;
  void ShowReport() override;
  void SetReportText(const std::string& text) override;

  void CreateControls();
  void ConnectHandlers();
  void ScheduleFormActivate();
  // Runs a command and shows an error that ends it in the error box.
  void RunCommand(const std::function<void()>& command);
  void SwitchToResultState();
  // Disables a control; when it holds the keyboard focus, the focus stays with the window.
  void DisableControl(QWidget* control);
  QLineEdit* EditFor(EditBox box) const;

  MessageSeam& messages_;
  bool formActivateScheduled_ = false;
};

// The single instance, set by the program's entry point.
extern TForm1* Form1;
