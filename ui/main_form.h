// The classic form: the transition diagram with the five dimension boxes and
// the commands; after Calculate, the development diagram with its overall dimensions and the
// report.
#pragma once

#include <QWidget>
#include <string>

#include "classic_development.h"
#include "input_steps.h"
#include "result_view.h"

class DiagramWidget;
class MessageSeam;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

class MainForm : public QWidget, private ResultView {
  Q_OBJECT

 public:
  // Every message of the window goes through `messages`.
  // Numbers are read with decimal_separator until the settings file is read, then with the full
  // stop.
  explicit MainForm(MessageSeam& messages, char decimal_separator = '.', QWidget* parent = nullptr);

  // The controls, in the order the form declares them.
  DiagramWidget* transition_diagram;
  DiagramWidget* type1_diagram;
  DiagramWidget* type2_diagram;
  QLineEdit* dv_edit;
  QLineEdit* l2_edit;
  QLineEdit* h_edit;
  QLineEdit* s_edit;
  QLabel* prompt_label;
  QPushButton* calculate_button;
  QPushButton* script_button;
  QPushButton* new_button;
  QPushButton* about_button;
  QLabel* report_label;
  QLabel* credit_label;
  QLineEdit* l1_edit;
  QLabel* b2_label;
  QLabel* b1_label;

  // The commands that the menu bar shares with the form: the About button and the menu item are
  // one action, and the help shown by a double click on the transition diagram is another.
  QAction* about_action;
  QAction* help_action;

  // The five edit boxes' texts, exactly as typed.
  EditTexts CurrentEditTexts() const;

  // The object-snap text read from the settings file at the first activation.
  const std::string& osmode_text() const { return osmode_text_; }

  // The commands.
  void ReadSettingsOnActivation();
  void CalculateClick();
  void ScriptClick();
  void NewCalculationClick();
  void AboutClick();
  void TransitionDiagramDoubleClick();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the construction shows as it goes.
  void ShowDevelopmentDiagram(int development_type) override;
  void SetOverallDimensions(const std::string& b1_caption, const std::string& b2_caption) override;
  void ShowReport() override;
  void SetReportText(const std::string& text) override;

  void CreateControls();
  void ConnectHandlers();
  void ScheduleActivation();
  void SwitchToResultState();
  // Disables a control; when it holds the keyboard focus, the focus stays with the window.
  void DisableControl(QWidget* control);
  QLineEdit* EditFor(EditBox box) const;

  MessageSeam& messages_;
  char decimal_separator_;
  bool activation_scheduled_ = false;
  std::string osmode_text_;
  // The last calculation's record, which the script command writes out.
  ClassicDevelopment development_;
};
