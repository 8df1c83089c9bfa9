// The main window: builds the controls, runs the two-state workflow and hands every figure and
// file to the calculation and script libraries.
#include "main_form.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <limits>
#include <utility>

#include "classic_calculation.h"
#include "credit_check.h"
#include "diagram_widget.h"
#include "display_text.h"
#include "error_box_text.h"
#include "fold_check.h"
#include "help_texts.h"
#include "key_filter.h"
#include "message_seam.h"
#include "script_file.h"
#include "settings_file.h"

namespace {

const char* const kCaption = "Переход прямой с прямоугольного сечения на круглое";
const char* const kPrompt = "Введите размеры перехода в мм (десятичный разделитель ТОЧКА) :";
const char* const kScriptButtonCaption = "Файл развертки \"по точкам\"";
constexpr int kScriptButtonPixels = 13;

// The layout is drawn for 96 dpi in pixels; the client area holds the controls up to x 725,
// y 468. With the usual frame of 4 pixels at the sides and the bottom and 24 at the top (caption
// bar included) the window measures 734 x 497 from outside.
constexpr int kClientWidth = 726;
constexpr int kClientHeight = 469;
constexpr int kLeft = 200;
constexpr int kTop = 109;

// "MS Sans Serif" at a character height in pixels; the program's entry point maps the name to a
// metric-compatible font where the system lacks it.
QFont SansSerif(int pixel_size, bool bold = false) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

// Labels keep their frame whatever their text, and paint the whole frame in the window's
// background first, so that b1_label and b2_label blank out the dimension line beneath them.
QLabel* MakeLabel(QWidget* parent, const QRect& frame, int pixel_size, Qt::Alignment alignment,
                  bool word_wrap) {
  auto* label = new QLabel(parent);
  label->setGeometry(frame);
  label->setFont(SansSerif(pixel_size));
  label->setAutoFillBackground(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(word_wrap);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QRect& frame, const std::string& text) {
  auto* edit = new QLineEdit(QString::fromStdString(text), parent);
  edit->setGeometry(frame);
  edit->setFont(SansSerif(16, true));
  edit->setMaxLength(std::numeric_limits<int>::max());
  // Every keystroke must reach the key filter as a key press; an input method would commit
  // its text past it. Only digits and the full stop are wanted here anyway.
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  return edit;
}

// A push button whose caption, when one line cannot hold it, is laid out over two lines within the
// button rather than cut off at both ends: the script's name runs to 58 characters.
class CaptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  static constexpr int kWrapFlags = Qt::AlignCenter | Qt::TextWrapAnywhere;

  // The caption as the button shows it, ampersands as they stand.
  QString Caption() const { return QString(text()).replace(QStringLiteral("&&"), QStringLiteral("&")); }

  // Where the caption lies: within the button's bevel.
  QRect CaptionRoom() const { return rect().adjusted(3, 3, -3, -3); }

  bool FitsOneLine() const {
    return fontMetrics().horizontalAdvance(Caption()) <= CaptionRoom().width();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (FitsOneLine()) return QPushButton::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(CaptionRoom(), kWrapFlags, palette(), isEnabled(), Caption(),
                         QPalette::ButtonText);
  }
};

QPushButton* MakeButton(QWidget* parent, const QRect& frame, const char* caption, int pixel_size,
                        QPushButton* button = nullptr) {
  if (button == nullptr) button = new QPushButton(parent);
  button->setText(QString::fromUtf8(caption));
  button->setGeometry(frame);
  button->setFont(SansSerif(pixel_size));
  // No button answers Enter or Escape on behalf of the window.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

// A button caption is shown as given: an ampersand must not turn into a keyboard mnemonic. A
// caption that even two lines of the button's size cannot hold is set smaller until they do.
void SetCaption(QPushButton* button, const std::string& caption, int pixel_size) {
  button->setText(QString::fromStdString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
  auto* wrapping = dynamic_cast<CaptionButton*>(button);
  if (wrapping == nullptr) return;
  int size = pixel_size;
  const QRect room = wrapping->CaptionRoom();
  const auto fits = [&](int pixels) {
    const QFontMetrics metrics(SansSerif(pixels));
    return metrics.horizontalAdvance(wrapping->Caption()) <= room.width() ||
           metrics.boundingRect(room, CaptionButton::kWrapFlags, wrapping->Caption()).height() <=
               room.height();
  };
  while (size > 8 && !fits(size)) --size;
  button->setFont(SansSerif(size));
  button->setToolTip(size == pixel_size && wrapping->FitsOneLine() ? QString()
                                                                   : wrapping->Caption());
}

}  // namespace

MainForm::MainForm(MessageSeam& messages, char decimal_separator, QWidget* parent)
    : QWidget(parent), messages_(messages), decimal_separator_(decimal_separator) {
  setWindowTitle(QString::fromUtf8(kCaption));
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Button));
  setPalette(background);
  setAutoFillBackground(true);
  setFont(SansSerif(16));

  CreateControls();
  ConnectHandlers();

  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);
  h_edit->setFocus();
}

void MainForm::CreateControls() {
  // Created in this order, so that pictures and labels paint over one another in it.
  transition_diagram = new DiagramWidget(Diagram::Transition, this);
  transition_diagram->setGeometry(kTransitionDiagramFrame);
  prompt_label = MakeLabel(this, {63, 4, 234, 35}, 13, Qt::AlignLeft, true);
  prompt_label->setText(QString::fromUtf8(kPrompt));
  type1_diagram = new DiagramWidget(Diagram::DevelopmentType1, this);
  type1_diagram->setGeometry(kType1DiagramFrame);
  type1_diagram->hide();
  report_label = MakeLabel(this, {296, 276, 422, 192}, 16, Qt::AlignLeft, true);
  report_label->hide();
  credit_label = MakeLabel(this, {343, 8, 202, 33}, 11, Qt::AlignLeft, true);
  credit_label->setText(QString::fromUtf8(kCreditText));
  credit_label->hide();
  type2_diagram = new DiagramWidget(Diagram::DevelopmentType2, this);
  type2_diagram->setGeometry(kType2DiagramFrame);
  type2_diagram->hide();
  b2_label = MakeLabel(this, {275, 115, 85, 18}, 16, Qt::AlignHCenter, false);
  b2_label->hide();
  b1_label = MakeLabel(this, {472, 240, 85, 18}, 16, Qt::AlignHCenter, false);
  b1_label->hide();

  dv_edit = MakeEdit(this, {125, 280, 65, 24}, kInitialEditTexts.Dv);
  l2_edit = MakeEdit(this, {124, 111, 65, 24}, kInitialEditTexts.L2);
  h_edit = MakeEdit(this, {6, 57, 65, 24}, kInitialEditTexts.H);
  s_edit = MakeEdit(this, {216, 48, 50, 24}, kInitialEditTexts.S);
  calculate_button = MakeButton(this, {4, 312, 250, 33}, "Рассчитать развертку", 16);
  script_button = MakeButton(this, {4, 375, 250, 33}, kScriptButtonCaption, kScriptButtonPixels,
                             new CaptionButton(this));
  script_button->setEnabled(false);
  new_button = MakeButton(this, {4, 430, 250, 33}, "Новый расчет развертки", 16);
  new_button->setEnabled(false);
  about_button = MakeButton(this, {568, 8, 141, 25}, "О программе", 16);
  l1_edit = MakeEdit(this, {4, 201, 65, 24}, kInitialEditTexts.L1);

  // Each control answers to its name, for the tests and for accessibility tools.
  const std::pair<QWidget*, const char*> names[] = {
      {transition_diagram, "transition_diagram"},
      {type1_diagram, "type1_diagram"},
      {type2_diagram, "type2_diagram"},
      {dv_edit, "dv_edit"},
      {l2_edit, "l2_edit"},
      {h_edit, "h_edit"},
      {s_edit, "s_edit"},
      {prompt_label, "prompt_label"},
      {calculate_button, "calculate_button"},
      {script_button, "script_button"},
      {new_button, "new_button"},
      {about_button, "about_button"},
      {report_label, "report_label"},
      {credit_label, "credit_label"},
      {l1_edit, "l1_edit"},
      {b2_label, "b2_label"},
      {b1_label, "b1_label"},
  };
  for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

  about_action = new QAction(about_button->text(), this);
  about_action->setObjectName(QStringLiteral("about_action"));
  help_action = new QAction(QStringLiteral("&Справка"), this);
  help_action->setObjectName(QStringLiteral("help_action"));
  help_action->setShortcut(QKeySequence::HelpContents);

  // Edit boxes and buttons lie above every picture and label.
  for (QWidget* control :
       std::initializer_list<QWidget*>{dv_edit, l2_edit, h_edit, s_edit, calculate_button,
                                       script_button, new_button, about_button, l1_edit}) {
    control->raise();
  }

  QWidget* const tab_order[] = {h_edit,           s_edit,        l2_edit,    l1_edit,     dv_edit,
                                calculate_button, script_button, new_button, about_button};
  for (std::size_t i = 0; i + 1 < std::size(tab_order); ++i)
    setTabOrder(tab_order[i], tab_order[i + 1]);
}

void MainForm::ConnectHandlers() {
  for (QLineEdit* edit : {dv_edit, l2_edit, h_edit, s_edit, l1_edit})
    edit->installEventFilter(this);
  connect(transition_diagram, &DiagramWidget::doubleClicked, help_action, &QAction::trigger);
  connect(help_action, &QAction::triggered, this, [this] { TransitionDiagramDoubleClick(); });
  connect(calculate_button, &QPushButton::clicked, this, [this] { CalculateClick(); });
  connect(script_button, &QPushButton::clicked, this, [this] { ScriptClick(); });
  connect(new_button, &QPushButton::clicked, this, [this] { NewCalculationClick(); });
  connect(about_button, &QPushButton::clicked, about_action, &QAction::trigger);
  connect(about_action, &QAction::triggered, this, [this] { AboutClick(); });
}

// The activation handler runs once, when the window is first shown or activated, whichever Qt
// reports first: without a window manager no activation may come at all. It runs from the event
// loop, after the window has been shown and before any click can reach it.
void MainForm::ScheduleActivation() {
  if (activation_scheduled_) return;
  activation_scheduled_ = true;
  QTimer::singleShot(0, this, [this] { ReadSettingsOnActivation(); });
}

bool MainForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) ScheduleActivation();
  return QWidget::event(event);
}

void MainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ScheduleActivation();
}

void MainForm::ReadSettingsOnActivation() {
  const std::optional<std::string> osmode_text = ReadSettingsFile();
  if (!osmode_text) {
    // Nothing enables Calculate again but New, which only a calculation offers.
    DisableControl(calculate_button);
    messages_.showMessage(this, kSettingsMissingMessage);
    return;
  }
  osmode_text_ = *osmode_text;
  // The settings file's numbers use the full stop, and from now on so does the form.
  decimal_separator_ = '.';
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (const std::optional<QChar> typed = TypedCharacter(*static_cast<QKeyEvent*>(event))) {
      // The five edit boxes share one filter; it drops a keystroke by making it null.
      QChar key = *typed;
      FilterDimensionCharacter(key);
      if (key.isNull()) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainForm::CalculateClick() {
  const ClassicOutcome outcome =
      CalculateClassic(CurrentEditTexts(), decimal_separator_, *this, development_);
  if (const auto* rejection = std::get_if<InputRejection>(&outcome)) {
    messages_.showMessage(this, rejection->message);
    EditFor(rejection->focus)->setFocus();
  } else if (std::holds_alternative<ClassicCredit>(outcome)) {
    credit_label->show();
  } else if (const auto* result = std::get_if<ClassicResult>(&outcome)) {
    development_ = result->development;
    SwitchToResultState();
    // The results stay shown; the user only learns that this pattern cannot be cut.
    if (result->folds_over) messages_.showMessage(this, kFoldOverWarning);
  } else if (const auto* failure = std::get_if<ClassicFailure>(&outcome)) {
    // The error ends the command where it stands and nothing shown is undone; the record as the
    // fault left it is the start of the next calculation. The record is no development, so the
    // script command stays disabled until a calculation completes.
    development_ = failure->development;
    if (failure->in_construction) {
      SwitchToResultState();
      DisableControl(script_button);
    }
    messages_.showError(this, ErrorBoxText(failure->error));
  }
}

void MainForm::SwitchToResultState() {
  for (QLineEdit* edit : {s_edit, dv_edit, l1_edit, l2_edit, h_edit}) DisableControl(edit);
  script_button->setEnabled(true);
  new_button->setEnabled(true);
  DisableControl(calculate_button);
  b1_label->show();
  b2_label->show();
}

void MainForm::NewCalculationClick() {
  for (QWidget* result : std::initializer_list<QWidget*>{b1_label, b2_label, report_label,
                                                         type1_diagram, type2_diagram}) {
    result->hide();
  }
  DisableControl(script_button);
  DisableControl(new_button);
  for (QLineEdit* edit : {s_edit, dv_edit, l1_edit, l2_edit, h_edit}) edit->setEnabled(true);
  calculate_button->setEnabled(true);
  SetCaption(script_button, kScriptButtonCaption, kScriptButtonPixels);
}

void MainForm::ScriptClick() {
  const std::string file_name = ScriptFileName(
      {dv_edit->text().toStdString(), h_edit->text().toStdString(), l1_edit->text().toStdString(),
       l2_edit->text().toStdString(), s_edit->text().toStdString()});
  // The caption names the file only once it is written, so it never names a file that is not
  // there.
  if (const std::optional<std::string> failure =
          WriteScriptFile(file_name, ScriptFileContent(development_, osmode_text_))) {
    messages_.showError(this, ErrorBoxText(*failure));
    return;
  }
  SetCaption(script_button, ScriptButtonCaption(file_name), kScriptButtonPixels);
}

void MainForm::AboutClick() { messages_.showMessage(this, kAboutText); }

void MainForm::TransitionDiagramDoubleClick() { messages_.showMessage(this, kHelpText); }

void MainForm::ShowDevelopmentDiagram(int development_type) {
  (development_type == 1 ? type1_diagram : type2_diagram)->show();
}

void MainForm::SetOverallDimensions(const std::string& b1_caption, const std::string& b2_caption) {
  b1_label->setText(DisplayText(b1_caption));
  b2_label->setText(DisplayText(b2_caption));
}

void MainForm::ShowReport() { report_label->show(); }

void MainForm::SetReportText(const std::string& text) { report_label->setText(DisplayText(text)); }

void MainForm::DisableControl(QWidget* control) {
  // Qt would pass the focus on to the next control; the focus stays with the window instead.
  if (focusWidget() == control) setFocus();
  control->setEnabled(false);
}

EditTexts MainForm::CurrentEditTexts() const {
  EditTexts texts;
  texts.S = s_edit->text().toStdString();
  texts.H = h_edit->text().toStdString();
  texts.Dv = dv_edit->text().toStdString();
  texts.L1 = l1_edit->text().toStdString();
  texts.L2 = l2_edit->text().toStdString();
  return texts;
}

QLineEdit* MainForm::EditFor(EditBox box) const {
  switch (box) {
    case EditBox::S:
      return s_edit;
    case EditBox::L1:
      return l1_edit;
    case EditBox::L2:
      return l2_edit;
    case EditBox::Dv:
      return dv_edit;
    case EditBox::H:
      return h_edit;
  }
  return s_edit;
}
