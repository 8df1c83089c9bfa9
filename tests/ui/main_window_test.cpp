// The main window as the user drives it: the two states, Calculate with its rejections and errors,
// New, the settings file at start, the script command, the key filter and the messages. Each test
// runs in a fresh working folder with a fresh window, and the messages are recorded, not shown.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "diagram_widget.h"
#include "fold_check.h"
#include "help_texts.h"
#include "initial_report.h"
#include "main_form.h"
#include "recording_messages.h"
#include "settings_file.h"

namespace {

// The caption of the script button while no script has been written. Writing a script replaces it
// with the file name and New brings it back, so the tests compare with it to tell the two cases
// apart.
const QString kScriptCaption = QStringLiteral("Файл развертки \"по точкам\"");

// The report label must show exactly this text after a calculation with the initial values. It is
// taken from InitialReport and not spelled out here, with "\n" passed as its argument.
const QString kInitialReportText = QString::fromStdString(InitialReport("\n"));

// Returns an empty array when the file cannot be opened, just as for an empty file. Two missing
// files would therefore compare equal, which is why scriptCommand first checks that the fixture
// has content.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot named with _data fills
// the table for the test of the same name, which then runs once per row. init() and cleanup()
// surround each such run, so no row sees the window or folder of the one before. The helpers below
// stand outside the slots section because they would otherwise be run as tests.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startState();
  void calculateWithInitialTexts();
  void rejectedValue_data();
  void rejectedValue();
  void conversionError_data();
  void conversionError();
  void creditLine();
  void newThenCalculateAgain();
  void overflowLeavesResultStateWithoutDiagram();
  void failedCalculationWritesNoScript_data();
  void failedCalculationWritesNoScript();
  void missingSettingsFile();
  void scriptCommand();
  void scriptCommandFailure();
  void longScriptNameShownWhole();
  void keyFilter_data();
  void keyFilter();
  void foldOverWarning();
  void helpAndAboutInBothStates();

 private:
  QLineEdit* edit(const QString& name) const;
  void setTexts(const QString& s, const QString& h, const QString& dv, const QString& l1,
                const QString& l2);
  void verifyInputState() const;
  void verifyResultStateControls() const;
  void verifyFailedResultStateControls() const;

  // The members live as long as the test object, while the window and folder are replaced for each
  // run. form_ is built on messages_ and is declared after it, so it would also be destroyed
  // before it.
  std::unique_ptr<QTemporaryDir> folder_;
  QString previousFolder_;
  RecordingMessages messages_;
  std::unique_ptr<MainForm> form_;
};

// A QVERIFY that fails here makes Qt Test skip the test body, so the tests may rely on a shown
// window and a valid working folder.
void MainWindowTest::init() {
  // Saved before the folder changes, because cleanup() has to leave the temporary folder before
  // deleting it.
  previousFolder_ = QDir::currentPath();
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  QVERIFY(QDir::setCurrent(folder_->path()));
  // Only missingSettingsFile starts without the settings file. The name is wrapped in a QByteArray
  // so that the characters are compared and not two pointers. Renaming that test means changing
  // this string as well.
  const bool withSettings = QByteArray(QTest::currentTestFunction()) != "missingSettingsFile";
  // The relative name lands in the temporary folder because the working folder has already been
  // switched. The copy has to be there before the window starts.
  if (withSettings) QVERIFY(QFile::copy(KVEL_DELIVERED_SETTINGS_FILE, "Kvel_ini.txt"));
  // The recorder outlives the window, so both the record and the hook are reset. A hook left from
  // an earlier test would refer to local variables of a function that has returned.
  messages_.shown.clear();
  messages_.whileShown = nullptr;

  form_ = std::make_unique<MainForm>(messages_);
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  if (withSettings) {
    // Polls while events are processed, so the test body starts only once the value from the
    // settings file has arrived in the window.
    QTRY_COMPARE(form_->osmode_text(), std::string("15359"));
  } else {
    // Without the file, the start is finished when its one message has been recorded.
    QTRY_COMPARE(messages_.shown.size(), 1);
  }
}

// The order matters: the window goes first, then the process leaves the temporary folder, and only
// then is the folder deleted. Some platforms refuse to remove a folder that is still the current
// one.
void MainWindowTest::cleanup() {
  form_.reset();
  QDir::setCurrent(previousFolder_);
  folder_.reset();
}

// Looks the box up by its object name, which is how the data rows refer to boxes. An unknown name
// gives null and the callers use the result unchecked, so the rows must spell the names exactly.
QLineEdit* MainWindowTest::edit(const QString& name) const {
  return form_->findChild<QLineEdit*>(name);
}

// Takes the values in the order S, H, Dv, L1, L2. The script file name has another order: Dv, H,
// L1, L2, S. setText does not pass through the key filter, so texts that cannot be typed can be
// set too.
void MainWindowTest::setTexts(const QString& s, const QString& h, const QString& dv,
                              const QString& l1, const QString& l2) {
  form_->s_edit->setText(s);
  form_->h_edit->setText(h);
  form_->dv_edit->setText(dv);
  form_->l1_edit->setText(l1);
  form_->l2_edit->setText(l2);
}

// A failing check returns from this helper only. The failure is recorded, but the calling test
// carries on with its next line.
void MainWindowTest::verifyInputState() const {
  for (QLineEdit* box :
       {form_->s_edit, form_->dv_edit, form_->l1_edit, form_->l2_edit, form_->h_edit}) {
    QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
  }
  QVERIFY(form_->calculate_button->isEnabled());
  QVERIFY(!form_->script_button->isEnabled());
  QCOMPARE(form_->script_button->text(), kScriptCaption);
  QVERIFY(!form_->new_button->isEnabled());
  QVERIFY(form_->about_button->isEnabled());
  QVERIFY(form_->transition_diagram->isVisible());
  QVERIFY(form_->prompt_label->isVisible());
  // The credit label is left out on purpose: once it has appeared it stays visible in the input
  // state too, as creditLine shows. The list type is spelled out because the widgets have
  // different classes.
  for (QWidget* result :
       std::initializer_list<QWidget*>{form_->type1_diagram, form_->type2_diagram, form_->b1_label,
                                       form_->b2_label, form_->report_label}) {
    QVERIFY2(!result->isVisible(), qPrintable(result->objectName()));
  }
}

// Checks only what the completed calculations have in common. Which diagram is visible and what
// the report says depend on the values, so the tests check those themselves.
void MainWindowTest::verifyResultStateControls() const {
  for (QLineEdit* box :
       {form_->s_edit, form_->dv_edit, form_->l1_edit, form_->l2_edit, form_->h_edit}) {
    QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
  }
  QVERIFY(!form_->calculate_button->isEnabled());
  QVERIFY(form_->script_button->isEnabled());
  QVERIFY(form_->new_button->isEnabled());
  QVERIFY(form_->b1_label->isVisible());
  QVERIFY(form_->b2_label->isVisible());
}

// A construction that failed: the result state, but no development to write as a script.
void MainWindowTest::verifyFailedResultStateControls() const {
  for (QLineEdit* box :
       {form_->s_edit, form_->dv_edit, form_->l1_edit, form_->l2_edit, form_->h_edit}) {
    QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
  }
  QVERIFY(!form_->calculate_button->isEnabled());
  // This is the one control that differs from a completed calculation, where the script button is
  // enabled.
  QVERIFY(!form_->script_button->isEnabled());
  QVERIFY(form_->new_button->isEnabled());
  // The two labels are visible even after a failure; overflowLeavesResultStateWithoutDiagram
  // checks that they are empty there.
  QVERIFY(form_->b1_label->isVisible());
  QVERIFY(form_->b2_label->isVisible());
}

void MainWindowTest::startState() {
  QCOMPARE(form_->windowTitle(),
           QStringLiteral("Переход прямой с прямоугольного сечения на круглое"));
  verifyInputState();
  QCOMPARE(form_->s_edit->text(), "0.5");
  QCOMPARE(form_->l1_edit->text(), "160");
  QCOMPARE(form_->l2_edit->text(), "200");
  QCOMPARE(form_->dv_edit->text(), "500");
  QCOMPARE(form_->h_edit->text(), "300");
  QVERIFY(!form_->credit_label->isVisible());
  QCOMPARE(QApplication::focusWidget(), form_->h_edit);
  QCOMPARE(messages_.shown, QStringList());

  // The edit boxes and buttons stand above the pictures and labels that they overlap.
  for (QWidget* control : std::initializer_list<QWidget*>{
           form_->s_edit, form_->dv_edit, form_->l1_edit, form_->l2_edit, form_->h_edit,
           form_->calculate_button, form_->script_button, form_->new_button, form_->about_button}) {
    // childAt returns the topmost visible child at that point, which may be a part inside the
    // control, so an inner child counts as well. Geometry is relative to the parent, so the check
    // needs the controls to be direct children of the form.
    QWidget* top = form_->childAt(control->geometry().center());
    QVERIFY2(top == control || control->isAncestorOf(top), qPrintable(control->objectName()));
  }

  // Tab runs through the enabled controls in the order of the form.
  QStringList visited;
  // Seven steps make one full round: five boxes, Calculate and About. The focus starts in h_edit
  // and must be back there at the end. The disabled script and New buttons are skipped.
  for (int step = 0; step < 7; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, QStringList({"s_edit", "l2_edit", "l1_edit", "dv_edit", "calculate_button",
                                 "about_button", "h_edit"}));
}

// A real mouse click is used here and not click(), because the focus is checked at the end and a
// mouse click can move it to the button.
void MainWindowTest::calculateWithInitialTexts() {
  QTest::mouseClick(form_->calculate_button, Qt::LeftButton);

  verifyResultStateControls();
  QVERIFY(form_->type1_diagram->isVisible());
  QVERIFY(!form_->type2_diagram->isVisible());
  QCOMPARE(form_->b1_label->text(), "1174.00");
  QCOMPARE(form_->b2_label->text(), "535.50");
  QVERIFY(form_->report_label->isVisible());
  QCOMPARE(form_->report_label->text(), kInitialReportText);
  QCOMPARE(messages_.shown, QStringList());
  // Calculate, which had the focus, is disabled; the focus stays with the window.
  QCOMPARE(QApplication::focusWidget(), form_.get());
}

// A row lists only the boxes it changes; the others keep the initial values S 0.5, L1 160, L2 200,
// Dv 500 and H 300. The limits below follow from these, and the values lie just under them.
void MainWindowTest::rejectedValue_data() {
  QTest::addColumn<QStringList>("texts");  // "EditName=text"
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");

  QTest::newRow("S below 0.1") << QStringList{"s_edit=0.09"}
                               << "Толщина материала\rдолжна быть не менее 0.1 мм!"
                               << "s_edit";
  // With S at 0.5 the smallest L1 is 10 x 0.5 = 5, so 4.99 is rejected.
  QTest::newRow("L1 below 10 S") << QStringList{"l1_edit=4.99"}
                                 << "Необходимо увеличить меньшую сторону\rпрямоугольного "
                                    "сечения!"
                                 << "l1_edit";
  // The later boxes are not read once a value is rejected, numbers or not.
  QTest::newRow("L1 rejected before L2 is read")
      << QStringList{"l1_edit=4.99", "l2_edit=abc", "h_edit="}
      << "Необходимо увеличить меньшую сторону\rпрямоугольного сечения!"
      << "l1_edit";
  // L1 is 160, so an L2 of 159.99 is just too small. Equal sides are accepted, as creditLine shows
  // with 1000 and 1000.
  QTest::newRow("L2 below L1") << QStringList{"l2_edit=159.99"}
                               << "Необходимо увеличить большую сторону\rпрямоугольного сечения!"
                               << "l2_edit";
  // The diagonal of 160 x 200 is the root of 25600 + 40000 = 65600, about 256.12, so 256 is just
  // too small.
  QTest::newRow("Dv below the diagonal")
      << QStringList{"dv_edit=256"} << "Необходимо увеличить диаметр\rкруглого сечения!"
      << "dv_edit";
  // The smallest height is 2 x 0.5 = 1, so 0.99 is rejected.
  QTest::newRow("H below 2 S") << QStringList{"h_edit=0.99"}
                               << "Необходимо увеличить\rвысоту перехода!"
                               << "h_edit";
}

void MainWindowTest::rejectedValue() {
  QFETCH(QStringList, texts);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  for (const QString& assignment : texts) {
    // split keeps empty parts, so "h_edit=" gives an empty second part and clears the box.
    const QStringList parts = assignment.split('=');
    edit(parts[0])->setText(parts[1]);
  }
  // The message comes first, and the focus moves only after the user has closed it.
  QWidget* focusWhileShown = nullptr;
  messages_.whileShown = [&] { focusWhileShown = QApplication::focusWidget(); };
  // About is not the expected focus of any row, so finding the focus still there during the
  // message proves that it had not moved yet. click() below triggers Calculate without taking the
  // focus itself.
  form_->about_button->setFocus();

  form_->calculate_button->click();

  QCOMPARE(messages_.shown, QStringList{"info: " + message});
  QCOMPARE(focusWhileShown, form_->about_button);
  QCOMPARE(QApplication::focusWidget(), edit(focus));
  verifyInputState();
}

// The expected error quotes the text exactly as it stands in the box, so an empty box gives two
// quotes with nothing between them.
void MainWindowTest::conversionError_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("error");

  QTest::newRow("two full stops") << "l2_edit"
                                  << "1.2.3"
                                  << "'1.2.3' is not a valid floating point value.";
  QTest::newRow("empty box") << "s_edit"
                             << ""
                             << "'' is not a valid floating point value.";
  QTest::newRow("pasted comma") << "h_edit"
                                << "1,5"
                                << "'1,5' is not a valid floating point value.";
}

void MainWindowTest::conversionError() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(QString, error);
  edit(box)->setText(text);
  // No row puts its bad text in dv_edit. Unlike a rejected value, a conversion error must leave
  // the focus where it was, and this would show a move to the faulty box.
  form_->dv_edit->setFocus();

  form_->calculate_button->click();

  QCOMPARE(messages_.shown, QStringList{"error: " + error});
  QCOMPARE(QApplication::focusWidget(), form_->dv_edit);
  verifyInputState();
  // The faulty text stays in the box for the user to correct.
  QCOMPARE(edit(box)->text(), text);
}

void MainWindowTest::creditLine() {
  // 5 + 1500 + 1000 + 1000 + 4770 = 8275, and every value is accepted.
  setTexts("5", "4770", "1500", "1000", "1000");
  form_->calculate_button->click();

  // The values would pass the checks: the diagonal of 1000 x 1000 is about 1414.2, below the 1500
  // of Dv. Even so, this sum shows the credit line in place of a calculation, and the window stays
  // in the input state.
  QVERIFY(form_->credit_label->isVisible());
  verifyInputState();
  QCOMPARE(messages_.shown, QStringList());

  // Any other sum calculates, and the credit line stays for the rest of the run.
  form_->h_edit->setText("4770.5");
  form_->calculate_button->click();
  verifyResultStateControls();
  QCOMPARE(form_->b1_label->text(), "4662.76");
  QVERIFY(form_->credit_label->isVisible());
  form_->new_button->click();
  verifyInputState();
  QVERIFY(form_->credit_label->isVisible());
  QCOMPARE(messages_.shown, QStringList());
}

void MainWindowTest::newThenCalculateAgain() {
  form_->calculate_button->click();
  // Writing the script changes the caption, so that the check after New proves it was put back and
  // not merely left alone.
  form_->script_button->click();
  QVERIFY(form_->script_button->text() != kScriptCaption);

  QTest::mouseClick(form_->new_button, Qt::LeftButton);

  verifyInputState();
  // New disables its own button, so the focus falls back to the window, as it does after
  // Calculate.
  QCOMPARE(QApplication::focusWidget(), form_.get());
  QCOMPARE(form_->s_edit->text(), "0.5");
  QCOMPARE(form_->dv_edit->text(), "500");
  // The hidden labels keep their texts.
  QCOMPARE(form_->b1_label->text(), "1174.00");

  form_->calculate_button->click();
  verifyResultStateControls();
  QVERIFY(form_->type1_diagram->isVisible());
  QCOMPARE(form_->b1_label->text(), "1174.00");
  QCOMPARE(form_->b2_label->text(), "535.50");
  QCOMPARE(form_->report_label->text(), kInitialReportText);
  QCOMPARE(messages_.shown, QStringList());
}

void MainWindowTest::overflowLeavesResultStateWithoutDiagram() {
  // The initial values times 10^160 pass the checks but overflow in the construction.
  setTexts("0.5e160", "300e160", "500e160", "160e160", "200e160");
  form_->calculate_button->click();

  QCOMPARE(messages_.shown, QStringList{"error: Floating point overflow."});
  verifyFailedResultStateControls();
  QVERIFY(!form_->type1_diagram->isVisible());
  QVERIFY(!form_->type2_diagram->isVisible());
  // The labels are shown but must not hold figures from a construction that did not complete.
  QCOMPARE(form_->b1_label->text(), QString());
  QCOMPARE(form_->b2_label->text(), QString());
  QVERIFY(!form_->report_label->isVisible());

  form_->new_button->click();
  verifyInputState();
}

// The error column includes the "error: " prefix that the recorder puts before the text, since the
// test compares it with the record as it is.
void MainWindowTest::failedCalculationWritesNoScript_data() {
  QTest::addColumn<QString>("height");
  QTest::addColumn<QString>("error");
  QTest::newRow("invalid operation") << "1000000000" << "error: Invalid floating point operation.";
  QTest::newRow("overflow") << "300e300" << "error: Floating point overflow.";
}

void MainWindowTest::failedCalculationWritesNoScript() {
  QFETCH(QString, height);
  QFETCH(QString, error);
  // A completed piece first, so that the record holds a development the fault half overwrites.
  form_->calculate_button->click();
  form_->new_button->click();
  form_->h_edit->setText(height);
  form_->calculate_button->click();

  QCOMPARE(messages_.shown, QStringList{error});
  verifyFailedResultStateControls();
  // click() does nothing on a disabled button. The folder listing and the caption below confirm
  // that no script was written, not even from the piece completed earlier.
  form_->script_button->click();
  QCOMPARE(QDir().entryList(QDir::Files), QStringList{"Kvel_ini.txt"});
  QCOMPARE(form_->script_button->text(), kScriptCaption);

  // The next calculation that completes offers the script again.
  form_->new_button->click();
  form_->h_edit->setText("300");
  form_->calculate_button->click();
  verifyResultStateControls();
  form_->script_button->click();
  QCOMPARE(ReadFile("500x300x160x200x0.5.scr"), ReadFile(KVEL_SCRIPT_FIXTURE));
}

// init() leaves out the settings file for this test and has already waited for the message, so
// exactly one is on record here.
void MainWindowTest::missingSettingsFile() {
  QCOMPARE(messages_.shown, QStringList{Info(kSettingsMissingMessage)});
  // Without the settings only calculating is blocked; the boxes can still be edited.
  QVERIFY(!form_->calculate_button->isEnabled());
  QVERIFY(form_->h_edit->isEnabled());
  QVERIFY(form_->osmode_text().empty());

  // Putting the file in place and activating the window again changes nothing.
  QVERIFY(QFile::copy(KVEL_DELIVERED_SETTINGS_FILE, "Kvel_ini.txt"));
  // The window is activated in two ways, by an event sent directly and by hiding and showing it,
  // so that a second reading of the settings would be provoked by either.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form_.get(), &activate);
  form_->hide();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  // Nothing is expected to happen, so there is no condition to wait for. The short wait lets
  // pending events run before the checks that nothing changed.
  QTest::qWait(20);
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY(!form_->calculate_button->isEnabled());
  QVERIFY(form_->osmode_text().empty());

  // Help and About still work.
  form_->about_button->click();
  // A double click on the transition diagram opens the help.
  QTest::mouseDClick(form_->transition_diagram, Qt::LeftButton, {}, {250, 200});
  QCOMPARE(messages_.shown,
           QStringList({Info(kSettingsMissingMessage), Info(kAboutText), Info(kHelpText)}));
}

void MainWindowTest::scriptCommand() {
  form_->calculate_button->click();
  form_->script_button->click();

  const QByteArray expected = ReadFile(KVEL_SCRIPT_FIXTURE);
  // ReadFile gives an empty array for a missing fixture, and the comparison below would then also
  // pass with no script written.
  QVERIFY(!expected.isEmpty());
  QCOMPARE(ReadFile("500x300x160x200x0.5.scr"), expected);
  QCOMPARE(form_->script_button->text(), QStringLiteral("Файл  \"500x300x160x200x0.5.scr\""));
  verifyResultStateControls();

  // Again: the same file, the same caption.
  form_->script_button->click();
  QCOMPARE(ReadFile("500x300x160x200x0.5.scr"), expected);
  // The full listing shows that the second click made no further file and that nothing temporary
  // is left. entryList sorts by name, so the digits come before the letter.
  QCOMPARE(QDir().entryList(QDir::Files), QStringList({"500x300x160x200x0.5.scr", "Kvel_ini.txt"}));
  QCOMPARE(messages_.shown, QStringList());
}

void MainWindowTest::scriptCommandFailure() {
  // A folder of the script's name cannot be replaced by the file (this holds for root too).
  QVERIFY(QDir().mkdir("500x300x160x200x0.5.scr"));
  form_->calculate_button->click();
  form_->script_button->click();

  QCOMPARE(messages_.shown.size(), 1);
  // Only the start and the file name are checked, because the wording of the reason may differ
  // between systems.
  QVERIFY2(messages_.shown[0].startsWith("error: "), qPrintable(messages_.shown[0]));
  QVERIFY2(messages_.shown[0].contains("500x300x160x200x0.5.scr"), qPrintable(messages_.shown[0]));
  // The caption names a file only after it has been written, so a failure leaves the first caption
  // and an enabled button for another try.
  QCOMPARE(form_->script_button->text(), kScriptCaption);
  verifyResultStateControls();
  QVERIFY(form_->script_button->isEnabled());
}

void MainWindowTest::longScriptNameShownWhole() {
  // The trailing zeros lengthen the file name without changing the values, since the name is made
  // from the texts as entered. The first four parts with their "x" take 12 + 12 + 12 + 13 = 49
  // characters, so the cut at 50 leaves only the "0" of S and drops the extension too.
  setTexts("0.5000000000", "300.0000000", "500.0000000", "160.0000000", "200.00000000");
  form_->calculate_button->click();
  form_->script_button->click();
  // The name is cut to its first 50 characters, and the caption shows all of it.
  const QString name = QStringLiteral("500.0000000x300.0000000x160.0000000x200.00000000x0.5000000000.scr").left(50);
  QVERIFY(QFile::exists(name));
  const QString caption = QStringLiteral("Файл  \"") + name + QStringLiteral("\"");
  QCOMPARE(form_->script_button->text(), caption);
  // Laid out within the button's frame, over two lines when one cannot hold it.
  const QRect frame = form_->script_button->rect().adjusted(3, 3, -3, -3);
  // Measures the caption with the button's current font, wrapping at any character since the name
  // has no spaces to break at. A font too large for the frame gives a rectangle that sticks out of
  // it.
  const QRect ink = QFontMetrics(form_->script_button->font())
                        .boundingRect(frame, Qt::AlignCenter | Qt::TextWrapAnywhere, caption);
  QVERIFY2(frame.contains(ink), qPrintable(QStringLiteral("%1 px: %2 x %3")
                                               .arg(form_->script_button->font().pixelSize())
                                               .arg(ink.width())
                                               .arg(ink.height())));
  // The font may shrink to fit the caption, but not below 9 pixels; the usual size is 13, as
  // checked after New.
  QVERIFY(form_->script_button->font().pixelSize() >= 9);
  QCOMPARE(form_->script_button->toolTip(), caption);
  // grab() makes the button paint itself with the long caption. Only the existence of the picture
  // is checked, not its content.
  QPixmap shown = form_->script_button->grab();
  QVERIFY(!shown.isNull());

  // New gives the button its own caption and size back.
  form_->new_button->click();
  QCOMPARE(form_->script_button->text(), kScriptCaption);
  QCOMPARE(form_->script_button->font().pixelSize(), 13);
}

// One row per box, so that a box without the filter fails under its own name.
void MainWindowTest::keyFilter_data() {
  QTest::addColumn<QString>("box");
  for (const char* box : {"s_edit", "dv_edit", "l2_edit", "h_edit", "l1_edit"}) {
    QTest::newRow(box) << QString::fromLatin1(box);
  }
}

void MainWindowTest::keyFilter() {
  QFETCH(QString, box);
  QLineEdit* target = edit(box);
  target->setFocus();
  target->clear();

  // Only digits and the full stop are typed; the filter judges each character, not the text.
  QTest::keyClicks(target, "1,2-a b.3+e.");
  // From "1,2-a b.3+e." the characters 1, 2, full stop, 3 and full stop remain. The second full
  // stop is let through even though Calculate would refuse the text.
  QCOMPARE(target->text(), "12.3.");
  QTest::keyClick(target, Qt::Key_Return);
  QTest::keyClick(target, Qt::Key_Escape);
  for (const QString& letter : {QStringLiteral("ж"), QStringLiteral("Ж")}) {
    // The event is built by hand so that it can carry a Cyrillic letter as its text. Both cases
    // use the same key code, that of the capital letter; only the text differs.
    QKeyEvent press(QEvent::KeyPress, 0x0416, Qt::NoModifier, letter);
    QApplication::sendEvent(target, &press);
  }
  QCOMPARE(target->text(), "12.3.");

  // Backspace, Delete and the arrow keys edit as usual.
  QTest::keyClick(target, Qt::Key_Backspace);
  QCOMPARE(target->text(), "12.3");
  // From "12.3", Home and Delete leave "2.3" with the cursor in front. Right moves it behind the
  // 2, and typing 7 there gives "27.3".
  QTest::keyClick(target, Qt::Key_Home);
  QTest::keyClick(target, Qt::Key_Delete);
  QTest::keyClick(target, Qt::Key_Right);
  QTest::keyClicks(target, "7");
  QCOMPARE(target->text(), "27.3");

  // Shortcuts pass, and pasted text is not filtered.
  QApplication::clipboard()->setText("1,5");
  // Selecting everything first makes the paste replace the old text. The comma that was dropped
  // when typed must now arrive.
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(target->text(), "1,5");
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_Backspace);
  QCOMPARE(target->text(), QString());
  QCOMPARE(messages_.shown, QStringList());
}

void MainWindowTest::foldOverWarning() {
  // So flat a piece that the round edge turns back on itself.
  setTexts("1", "100", "900", "600", "600");
  bool resultsShownFirst = false;
  // Runs at the moment the warning is recorded, so it sees the window as the user would behind the
  // message. Checking after the click could not tell whether the results came before or after the
  // warning.
  messages_.whileShown = [&] {
    resultsShownFirst = form_->report_label->isVisible() &&
                        !form_->report_label->text().isEmpty() &&
                        form_->type2_diagram->isVisible() && form_->b1_label->text() == "177.44";
  };

  form_->calculate_button->click();

  // The warning is only information: the piece is still calculated and the result state is
  // complete.
  QCOMPARE(messages_.shown, QStringList{Info(kFoldOverWarning)});
  QVERIFY(resultsShownFirst);
  verifyResultStateControls();
  QVERIFY(form_->report_label->isVisible());
}

void MainWindowTest::helpAndAboutInBothStates() {
  // The texts separate their lines with a carriage return, so the line numbers below count from 0
  // after splitting there.
  const QStringList helpLines = QString::fromStdString(kHelpText).split('\r');
  QCOMPARE(helpLines.size(), 43);
  QVERIFY(helpLines[1].contains(QStringLiteral("прямого c прямоугольного")));  // a Latin c
  QVERIFY(helpLines[24].contains(QStringLiteral("клавишу «Enter\";")));
  const QStringList aboutLines = QString::fromStdString(kAboutText).split('\r');
  QCOMPARE(aboutLines.first(), "Программа Kvel_KLENTORBAX");
  QCOMPARE(aboutLines[1], "\"Переход прямой с круглого сечения на прямоугольное\".");
  QCOMPARE(aboutLines.last(), "появится окно с описанием работы программы.");

  // The first round runs in the input state and ends by pressing Calculate, so the second meets
  // the result state. Clearing the record lets both rounds expect the same two messages.
  for (int state = 0; state < 2; ++state) {
    messages_.shown.clear();
    QTest::mouseDClick(form_->transition_diagram, Qt::LeftButton, {}, {250, 200});
    QTest::mouseClick(form_->about_button, Qt::LeftButton);
    QCOMPARE(messages_.shown, QStringList({Info(kHelpText), Info(kAboutText)}));
    if (state == 0) {
      // Reading the help and About must not have changed the state of the window.
      verifyInputState();
      form_->calculate_button->click();
    } else {
      verifyResultStateControls();
      QVERIFY(form_->type1_diagram->isVisible());
    }
  }
}

// Supplies main() with a QApplication, which the widgets need, and runs the class. The generated
// moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
