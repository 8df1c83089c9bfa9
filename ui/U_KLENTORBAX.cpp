// The main window: builds the controls, runs the two-state workflow and hands every figure and
// file to the calculation and script libraries.
#include "U_KLENTORBAX.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <limits>
#include <utility>

#include "construction.h"
#include "credit_check.h"
#include "diagram_widget.h"
#include "display_text.h"
#include "error_box_text.h"
#include "float_fault.h"
#include "fold_check.h"
#include "help_texts.h"
#include "key_filter.h"
#include "message_seam.h"
#include "number_text.h"
#include "razv_dannye.h"
#include "script_file.h"
#include "settings_file.h"

TForm1* Form1 = nullptr;

namespace {

const char* const kCaption = "Переход прямой с прямоугольного сечения на круглое";
const char* const kPrompt = "Введите размеры перехода в мм (десятичный разделитель ТОЧКА) :";
const char* const kScriptButtonCaption = "Файл развертки \"по точкам\"";

// The layout is drawn for 96 dpi in pixels; the client area holds the controls up to x 725,
// y 468. With the usual frame of 4 pixels at the sides and the bottom and 24 at the top (caption
// bar included) the window measures 734 x 497 from outside.
constexpr int kClientWidth = 726;
constexpr int kClientHeight = 469;
constexpr int kLeft = 200;
constexpr int kTop = 109;

// "MS Sans Serif" at a character height in pixels; the program's entry point maps the name to a
// metric-compatible font where the system lacks it.
QFont SansSerif(int pixelSize, bool bold = false) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Labels keep their frame whatever their text, and paint the whole frame in the window's
// background first, so that LabelB1 and LabelB2 blank out the dimension line beneath them.
QLabel* MakeLabel(QWidget* parent, const QRect& frame, int pixelSize, Qt::Alignment alignment,
                  bool wordWrap) {
  auto* label = new QLabel(parent);
  label->setGeometry(frame);
  label->setFont(SansSerif(pixelSize));
  label->setAutoFillBackground(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(wordWrap);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const QRect& frame, const char* text) {
  auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
  edit->setGeometry(frame);
  edit->setFont(SansSerif(16, true));
  edit->setMaxLength(std::numeric_limits<int>::max());
  // Every keystroke must reach the key filter as a key press; an input method would commit
  // its text past it. Only digits and the full stop are wanted here anyway.
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const QRect& frame, const char* caption, int pixelSize) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setGeometry(frame);
  button->setFont(SansSerif(pixelSize));
  // No button answers Enter or Escape on behalf of the window.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

// A button caption is shown as given: an ampersand must not turn into a keyboard mnemonic.
void SetCaption(QPushButton* button, const std::string& caption) {
  button->setText(QString::fromStdString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

}  // namespace

TForm1::TForm1(MessageSeam& messages, QWidget* parent) : QWidget(parent), messages_(messages) {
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
  EditH->setFocus();
}

void TForm1::CreateControls() {
  // Created in this order, so that pictures and labels paint over one another in it.
  ImagePerexod = new DiagramWidget(Diagram::Transition, this);
  ImagePerexod->setGeometry(-104, -24, 497, 397);
  LabelVvod = MakeLabel(this, {63, 4, 234, 35}, 13, Qt::AlignLeft, true);
  LabelVvod->setText(QString::fromUtf8(kPrompt));
  ImageRazv1 = new DiagramWidget(Diagram::DevelopmentType1, this);
  ImageRazv1->setGeometry(300, -20, 425, 329);
  ImageRazv1->hide();
  LabelSpravka = MakeLabel(this, {296, 276, 422, 192}, 16, Qt::AlignLeft, true);
  LabelSpravka->hide();
  LabelZZZ = MakeLabel(this, {343, 8, 202, 33}, 11, Qt::AlignLeft, true);
  LabelZZZ->setText(QString::fromUtf8(kCreditText));
  LabelZZZ->hide();
  ImageRazv2 = new DiagramWidget(Diagram::DevelopmentType2, this);
  ImageRazv2->setGeometry(280, 32, 429, 229);
  ImageRazv2->hide();
  LabelB2 = MakeLabel(this, {275, 115, 85, 18}, 16, Qt::AlignHCenter, false);
  LabelB2->hide();
  LabelB1 = MakeLabel(this, {472, 240, 85, 18}, 16, Qt::AlignHCenter, false);
  LabelB1->hide();

  EditDv = MakeEdit(this, {125, 280, 65, 24}, "500");
  EditL2 = MakeEdit(this, {124, 111, 65, 24}, "200");
  EditH = MakeEdit(this, {6, 57, 65, 24}, "300");
  EditS = MakeEdit(this, {216, 48, 50, 24}, "0.5");
  ButtonRaschetRazv = MakeButton(this, {4, 312, 250, 33}, "Рассчитать развертку", 16);
  ButtonFileSCR = MakeButton(this, {4, 375, 250, 33}, kScriptButtonCaption, 13);
  ButtonFileSCR->setEnabled(false);
  ButtonNewRaschet = MakeButton(this, {4, 430, 250, 33}, "Новый расчет развертки", 16);
  ButtonNewRaschet->setEnabled(false);
  ButtonAboutProgram = MakeButton(this, {568, 8, 141, 25}, "О программе", 16);
  EditL1 = MakeEdit(this, {4, 201, 65, 24}, "160");

  // Each control answers to its name, for the tests and for accessibility tools.
  const std::pair<QWidget*, const char*> names[] = {
      {ImagePerexod, "ImagePerexod"},
      {ImageRazv1, "ImageRazv1"},
      {ImageRazv2, "ImageRazv2"},
      {EditDv, "EditDv"},
      {EditL2, "EditL2"},
      {EditH, "EditH"},
      {EditS, "EditS"},
      {LabelVvod, "LabelVvod"},
      {ButtonRaschetRazv, "ButtonRaschetRazv"},
      {ButtonFileSCR, "ButtonFileSCR"},
      {ButtonNewRaschet, "ButtonNewRaschet"},
      {ButtonAboutProgram, "ButtonAboutProgram"},
      {LabelSpravka, "LabelSpravka"},
      {LabelZZZ, "LabelZZZ"},
      {EditL1, "EditL1"},
      {LabelB2, "LabelB2"},
      {LabelB1, "LabelB1"},
  };
  for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

  ActionAbout = new QAction(ButtonAboutProgram->text(), this);
  ActionAbout->setObjectName(QStringLiteral("ActionAbout"));
  ActionHelp = new QAction(QStringLiteral("&Справка"), this);
  ActionHelp->setObjectName(QStringLiteral("ActionHelp"));
  ActionHelp->setShortcut(QKeySequence::HelpContents);

  // Edit boxes and buttons lie above every picture and label.
  for (QWidget* control : std::initializer_list<QWidget*>{
           EditDv, EditL2, EditH, EditS, ButtonRaschetRazv, ButtonFileSCR, ButtonNewRaschet,
           ButtonAboutProgram, EditL1}) {
    control->raise();
  }

  QWidget* const tabOrder[] = {EditH,
                               EditS,
                               EditL2,
                               EditL1,
                               EditDv,
                               ButtonRaschetRazv,
                               ButtonFileSCR,
                               ButtonNewRaschet,
                               ButtonAboutProgram};
  for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
    setTabOrder(tabOrder[i], tabOrder[i + 1]);
}

void TForm1::ConnectHandlers() {
  for (QLineEdit* edit : {EditDv, EditL2, EditH, EditS, EditL1}) edit->installEventFilter(this);
  connect(ImagePerexod, &DiagramWidget::doubleClicked, ActionHelp, &QAction::trigger);
  connect(ActionHelp, &QAction::triggered, this, [this] { ImagePerexodDblClick(ImagePerexod); });
  connect(ButtonRaschetRazv, &QPushButton::clicked, this,
          [this] { ButtonRaschetRazvClick(ButtonRaschetRazv); });
  connect(ButtonFileSCR, &QPushButton::clicked, this,
          [this] { ButtonFileSCRClick(ButtonFileSCR); });
  connect(ButtonNewRaschet, &QPushButton::clicked, this,
          [this] { ButtonNewRaschetClick(ButtonNewRaschet); });
  connect(ButtonAboutProgram, &QPushButton::clicked, ActionAbout, &QAction::trigger);
  connect(ActionAbout, &QAction::triggered, this,
          [this] { ButtonAboutProgramClick(ButtonAboutProgram); });
}

// The activation handler runs once, when the window is first shown or activated, whichever Qt
// reports first: without a window manager no activation may come at all. It runs from the event
// loop, after the window has been shown and before any click can reach it.
void TForm1::ScheduleFormActivate() {
  if (formActivateScheduled_) return;
  formActivateScheduled_ = true;
  QTimer::singleShot(0, this, [this] { FormActivate(this); });
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) ScheduleFormActivate();
  return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ScheduleFormActivate();
}

void TForm1::FormActivate(QObject*) {
  if (ReadSettingsFile(RazvDannye) == SettingsOutcome::FileMissing) {
    // Nothing enables Calculate again but New, which only a calculation offers.
    DisableControl(ButtonRaschetRazv);
    messages_.showMessage(this, kSettingsMissingMessage);
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (const std::optional<QChar> typed = TypedCharacter(*static_cast<QKeyEvent*>(event))) {
      QChar key = *typed;
      if (watched == EditS) EditSKeyPress(EditS, key);
      if (watched == EditDv) EditDvKeyPress(EditDv, key);
      if (watched == EditH) EditHKeyPress(EditH, key);
      if (watched == EditL2 || watched == EditL1) EditL2KeyPress(watched, key);
      if (key.isNull()) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::EditSKeyPress(QObject*, QChar& Key) { FilterDimensionCharacter(Key); }
void TForm1::EditDvKeyPress(QObject*, QChar& Key) { FilterDimensionCharacter(Key); }
void TForm1::EditHKeyPress(QObject*, QChar& Key) { FilterDimensionCharacter(Key); }
void TForm1::EditL2KeyPress(QObject*, QChar& Key) { FilterDimensionCharacter(Key); }

void TForm1::RunCommand(const std::function<void()>& command) {
  // The two errors of the calculation end the command where it stands; nothing is undone.
  try {
    command();
  } catch (const ConversionError& error) {
    messages_.showError(this, ErrorBoxText(error.what()));
  } catch (const FloatingPointFault& fault) {
    messages_.showError(this, ErrorBoxText(fault.what()));
  }
}

void TForm1::ButtonRaschetRazvClick(QObject*) {
  RunCommand([this] {
    if (const std::optional<InputRejection> rejection =
            ReadInputs(RazvDannye, CurrentEditTexts())) {
      messages_.showMessage(this, rejection->message);
      EditFor(rejection->focus)->setFocus();
      return;
    }
    if (CreditSumMatches(RazvDannye)) {
      LabelZZZ->show();
      return;
    }
    SwitchToResultState();
    OpredTipaRazv(RazvDannye, *this);
    // The results stay shown; the user only learns that this pattern cannot be cut.
    if (DevelopmentFoldsOver(RazvDannye)) messages_.showMessage(this, kFoldOverWarning);
  });
}

void TForm1::SwitchToResultState() {
  for (QLineEdit* edit : {EditS, EditDv, EditL1, EditL2, EditH}) DisableControl(edit);
  ButtonFileSCR->setEnabled(true);
  ButtonNewRaschet->setEnabled(true);
  DisableControl(ButtonRaschetRazv);
  LabelB1->show();
  LabelB2->show();
}

void TForm1::ButtonNewRaschetClick(QObject*) {
  for (QWidget* result :
       std::initializer_list<QWidget*>{LabelB1, LabelB2, LabelSpravka, ImageRazv1, ImageRazv2}) {
    result->hide();
  }
  DisableControl(ButtonFileSCR);
  DisableControl(ButtonNewRaschet);
  for (QLineEdit* edit : {EditS, EditDv, EditL1, EditL2, EditH}) edit->setEnabled(true);
  ButtonRaschetRazv->setEnabled(true);
  SetCaption(ButtonFileSCR, kScriptButtonCaption);
}

void TForm1::ButtonFileSCRClick(QObject*) {
  const std::string fileName = ScriptFileName(
      {EditDv->text().toStdString(), EditH->text().toStdString(), EditL1->text().toStdString(),
       EditL2->text().toStdString(), EditS->text().toStdString()});
  // The caption names the file only once it is written, so it never names a file that is not
  // there.
  if (const std::optional<std::string> failure =
          WriteScriptFile(fileName, ScriptFileContent(RazvDannye))) {
    messages_.showError(this, ErrorBoxText(*failure));
    return;
  }
  SetCaption(ButtonFileSCR, ScriptButtonCaption(fileName));
}

void TForm1::ButtonAboutProgramClick(QObject*) { messages_.showMessage(this, kAboutText); }

void TForm1::ImagePerexodDblClick(QObject*) { messages_.showMessage(this, kHelpText); }

void TForm1::ShowDevelopmentDiagram(int tipRazv) {
  (tipRazv == 1 ? ImageRazv1 : ImageRazv2)->show();
}

void TForm1::SetOverallDimensions(const std::string& b1Caption, const std::string& b2Caption) {
  LabelB1->setText(DisplayText(b1Caption));
  LabelB2->setText(DisplayText(b2Caption));
}

void TForm1::ShowReport() { LabelSpravka->show(); }

void TForm1::SetReportText(const std::string& text) { LabelSpravka->setText(DisplayText(text)); }

void TForm1::DisableControl(QWidget* control) {
  // Qt would pass the focus on to the next control; the focus stays with the window instead.
  if (focusWidget() == control) setFocus();
  control->setEnabled(false);
}

EditTexts TForm1::CurrentEditTexts() const {
  EditTexts texts;
  texts.S = EditS->text().toStdString();
  texts.H = EditH->text().toStdString();
  texts.Dv = EditDv->text().toStdString();
  texts.L1 = EditL1->text().toStdString();
  texts.L2 = EditL2->text().toStdString();
  return texts;
}

QLineEdit* TForm1::EditFor(EditBox box) const {
  switch (box) {
    case EditBox::S:
      return EditS;
    case EditBox::L1:
      return EditL1;
    case EditBox::L2:
      return EditL2;
    case EditBox::Dv:
      return EditDv;
    case EditBox::H:
      return EditH;
  }
  return EditS;
}
