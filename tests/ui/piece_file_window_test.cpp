// The precise window's «Файл» menu with the piece files: a piece of every kind saved and opened
// again byte for byte, a bad file that changes nothing, the questions before unsaved changes are
// lost, the title that names the file and marks changes, and the recent files.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "piece_fields.h"
#include "piece_file.h"
#include "precise_window.h"
#include "recording_dialogs.h"
#include "recording_messages.h"

using precise::EndKind;
using precise::PieceField;
using precise::PieceInput;

// Lets QVariant carry a PieceInput, which addColumn and QFETCH need for the data rows below. The
// macro has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(precise::PieceInput)

namespace {

// A file that can't be opened reads as empty bytes, so a save that wrote nothing shows up as a
// mismatch at the caller's QCOMPARE.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The QFile closes as it goes out of scope, so the bytes are on disk before the caller has the
// window open the file. QVERIFY returns from this helper alone; the calling test goes on, already
// marked as failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

class PieceFileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void pieceOfEveryKindSavesAndOpensByteForByte_data();
  void pieceOfEveryKindSavesAndOpensByteForByte();
  void badFileIsNamedAndChangesNothing_data();
  void badFileIsNamedAndChangesNothing();
  void titleNamesTheFileAndMarksChanges();
  void unsavedChangesAreAskedAbout();
  void recentFilesKeepTheLastEight();
  void pieceThatBreaksARuleIsNotSaved();

 private:
  void press(QKeySequence keys);
  // Valid between init and cleanup, while folder_ exists.
  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<QTemporaryDir> folder_;
  // Declared before window_, so that they outlive it: the window is built on both recorders and
  // reports to them.
  RecordingMessages messages_;
  RecordingDialogs dialogs_;
  std::unique_ptr<PreciseWindow> window_;
};

void PieceFileWindowTest::initTestCase() {
  // The settings go to this run's own folder, never the user's nor another test's.
  settings_ = std::make_unique<QTemporaryDir>();
  QVERIFY(settings_->isValid());
  // setPath affects QSettings objects created afterwards, so it has to run before init makes the
  // first one.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
}

// QtTest runs this before each test function and again before each data row, so every row starts
// with an empty recent list, a new folder and a new window.
void PieceFileWindowTest::init() {
  QSettings(QStringLiteral("Kvel_KLENTORBAX"), QStringLiteral("Kvel_KLENTORBAX")).clear();
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  messages_.shown.clear();
  // Assigning a new recorder drops answers left in the queues by the previous test. It comes
  // before the window is built on it.
  dialogs_ = RecordingDialogs();
  window_ = std::make_unique<PreciseWindow>(messages_, dialogs_);
  window_->show();
  window_->activateWindow();
  // Keyboard shortcuts fire in the active window, so press would do nothing before this.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Destroying the window sends no close event, so a test that leaves a changed piece behind raises
// no question here. The window goes before the folder holding its files.
void PieceFileWindowTest::cleanup() {
  window_.reset();
  folder_.reset();
}

// The keys are handled before this returns, dialogs included, so a test must queue its answers
// before calling it.
void PieceFileWindowTest::press(QKeySequence keys) {
  QTest::keySequence(window_->field(PieceField::H), keys);
}

void PieceFileWindowTest::pieceOfEveryKindSavesAndOpensByteForByte_data() {
  QTest::addColumn<PieceInput>("piece");
  PieceInput initial;
  QTest::newRow("rectangle to round") << initial;
  PieceInput cone;
  cone.S = 1;
  cone.lower = EndKind::Round;
  cone.lower_D = 400.5;
  cone.Dv = 200;
  cone.seams = {"x+", "x-"};
  cone.round_allowance = 12.5;
  cone.round_reference = precise::DimensionReference::Outside;
  QTest::newRow("cone in halves with a collar") << cone;
  PieceInput upside_down;
  upside_down.S = 0.7;
  upside_down.lower = EndKind::Round;
  upside_down.lower_D = 500;
  upside_down.lower_flat = 120;
  upside_down.upper = EndKind::Rect;
  upside_down.upper_L1 = 180;
  upside_down.upper_L2 = 140;
  upside_down.upper_corner_radius = 15;
  upside_down.tilt_x = 7.25;
  upside_down.seams = {"y+"};
  upside_down.max_bend_angle = 12.5;
  QTest::newRow("upside down, tilted, a largest bend angle") << upside_down;
  PieceInput rectangles;
  rectangles.upper = EndKind::Rect;
  rectangles.corner_radius = 20;
  rectangles.offset_x = -12.75;
  rectangles.seams = {"x-y+/x-", "x-y-/x-", "x+y-/x+", "x+y+/x+"};
  rectangles.seam_allowance = {25, 7};
  rectangles.rect_allowance = 30;
  rectangles.sheet = std::array<double, 2>{1250, 2500};
  // The pattern check skips divisions and bends; for these two values the comparison of saved
  // bytes is what counts.
  rectangles.divisions = 24;
  rectangles.bends = 3;
  rectangles.rect_reference = precise::DimensionReference::Inside;
  QTest::newRow("two rectangles in four parts, allowances, sheet") << rectangles;
}

// The file the core writes opens into the fields, and the window saves it back to the same bytes.
void PieceFileWindowTest::pieceOfEveryKindSavesAndOpensByteForByte() {
  QFETCH(PieceInput, piece);
  // The core's own text is the reference: the same bytes must come back after passing through the
  // window's fields.
  const QByteArray text = QByteArray::fromStdString(precise::PieceFileText(piece));
  WriteFile(path("a.kvel"), text);
  QVERIFY(window_->OpenPieceFile(path("a.kvel")));
  QCOMPARE(messages_.shown, QStringList());
  QVERIFY(window_->pattern().has_value());
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    // The pattern holds the divisions and bend lines the engine chose.
    if (!precise::FieldApplies(piece, row.field) || row.field == PieceField::Divisions ||
        row.field == PieceField::Bends) {
      continue;
    }
    // The row's name is the failure message, so a mismatch tells which field was lost.
    QVERIFY2(row.value(window_->pattern()->input()) == row.value(piece), row.name);
  }
  dialogs_.answers << path("b");  // the extension is added
  press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  QCOMPARE(ReadFile(path("b.kvel")), text);
  QCOMPARE(window_->pieceFile(), path("b.kvel"));
  // Ctrl+S writes the same file again, without asking.
  QFile::remove(path("b.kvel"));
  press(QKeySequence::Save);
  QCOMPARE(ReadFile(path("b.kvel")), text);
  // One name was asked for over two saves: the first asked, the second reused the file.
  QCOMPARE(dialogs_.suggested.size(), 1);
}

// Each row pairs the file's bytes with a fragment that the error message must contain.
void PieceFileWindowTest::badFileIsNamedAndChangesNothing_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("says");
  QTest::newRow("not JSON") << QByteArray("S=1") << "это не JSON";
  QTest::newRow("not an object") << QByteArray("[]") << "объект JSON";
  QTest::newRow("unknown key")
      << QByteArray(R"({"format": "kvel-piece", "version": 1, "inputs": {"Hx": 1}})") << "«Hx»";
  QTest::newRow("wrong type")
      << QByteArray(R"({"format": "kvel-piece", "version": 1, "inputs": {"H": "1"}})") << "«H»";
  QTest::newRow("out of rule")
      << QByteArray(R"({"format": "kvel-piece", "version": 1, "inputs": {"S": 200}})") << "«S»";
  QTest::newRow("later version") << QByteArray(
                                        R"({"format": "kvel-piece", "version": 9, "inputs": {}})")
                                 << "версия формата 9";
  // Two megabytes of spaces aren't JSON either, so this row also requires the size to be reported
  // ahead of any parse error.
  QTest::newRow("over 1 MB") << QByteArray(2 * 1024 * 1024, ' ') << "больше 1 МБ";
}

void PieceFileWindowTest::badFileIsNamedAndChangesNothing() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, says);
  // An edit made beforehand gives the failed opening something to lose: the typed text and the
  // modified mark must both survive it.
  window_->field(PieceField::H)->setText(QStringLiteral("275"));
  const QString title = window_->windowTitle();
  WriteFile(path("плохой.kvel"), bytes);
  QVERIFY(!window_->OpenPieceFile(path("плохой.kvel")));
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].startsWith(QStringLiteral("error: Файл «") + path("плохой.kvel") +
                                         QStringLiteral("»: ")),
           qPrintable(messages_.shown[0]));
  QVERIFY2(messages_.shown[0].contains(says), qPrintable(messages_.shown[0]));
  QCOMPARE(window_->field(PieceField::H)->text(), QStringLiteral("275"));
  QCOMPARE(window_->windowTitle(), title);
  QVERIFY(window_->isWindowModified());
  QVERIFY(window_->pieceFile().isEmpty());
  QCOMPARE(dialogs_.unsavedQuestions, QStringList());
  QCOMPARE(PreciseWindow::RecentPieceFiles(), QStringList());
}

void PieceFileWindowTest::titleNamesTheFileAndMarksChanges() {
  QVERIFY(!window_->isWindowModified());
  window_->field(PieceField::H)->setText(QStringLiteral("280"));
  QVERIFY(window_->isWindowModified());
  dialogs_.answers << path("деталь.kvel");
  press(QKeySequence::Save);  // a new piece: Save asks for the name
  // windowTitle returns the raw text with its [*] placeholder, whether or not the piece is
  // changed, so the mark has to be checked through isWindowModified.
  QCOMPARE(window_->windowTitle(), QStringLiteral("деталь.kvel[*] — Точная развертка"));
  QVERIFY(!window_->isWindowModified());
  // The entry is found by its stored data, so the test doesn't depend on the list's order or
  // wording.
  window_->chooser(PieceField::Upper)
      ->setCurrentIndex(window_->chooser(PieceField::Upper)->findData(QStringLiteral("rect")));
  QVERIFY(window_->isWindowModified());
}

void PieceFileWindowTest::unsavedChangesAreAskedAbout() {
  using Unsaved = DialogSeam::Unsaved;
  // Nothing changed: nothing asked.
  press(QKeySequence::New);
  QCOMPARE(dialogs_.unsavedQuestions, QStringList());
  window_->field(PieceField::H)->setText(QStringLiteral("333"));
  // Cancel keeps the piece.
  press(QKeySequence::New);
  // No answer was queued, and the recorder then acts as Cancel.
  QCOMPARE(dialogs_.unsavedQuestions.size(), 1);
  QCOMPARE(window_->field(PieceField::H)->text(), QStringLiteral("333"));
  // Discard starts anew.
  dialogs_.unsavedAnswers << Unsaved::Discard;
  press(QKeySequence::New);
  QCOMPARE(window_->field(PieceField::H)->text(),
           QString::fromUtf8(precise::FieldRow(PieceField::H).initial));
  QVERIFY(!window_->isWindowModified());
  // Save writes the piece first, then opens the other.
  window_->field(PieceField::H)->setText(QStringLiteral("444"));
  WriteFile(path("other.kvel"), QByteArray::fromStdString(precise::PieceFileText(PieceInput{})));
  // One key press uses all three answers: Save to the question, the name to save under, then the
  // file to open.
  dialogs_.unsavedAnswers << Unsaved::Save;
  dialogs_.answers << path("kept.kvel");
  dialogs_.openAnswers << path("other.kvel");
  press(QKeySequence::Open);
  QVERIFY(ReadFile(path("kept.kvel")).contains("\"H\": 444.0"));
  QCOMPARE(window_->pieceFile(), path("other.kvel"));
  // Closing with changes: Cancel keeps the window open, Discard closes it.
  window_->field(PieceField::H)->setText(QStringLiteral("555"));
  // close returns false when the window refuses the close event.
  QVERIFY(!window_->close());
  QVERIFY(window_->isVisible());
  dialogs_.unsavedAnswers << Unsaved::Discard;
  QVERIFY(window_->close());
  // Five questions: New cancelled, New discarded, Open with Save, close cancelled, close
  // discarded. The first New, on an unchanged piece, adds none.
  QCOMPARE(dialogs_.unsavedQuestions.size(), 5);
  QVERIFY2(dialogs_.unsavedQuestions.last().contains(QStringLiteral("other.kvel")),
           qPrintable(dialogs_.unsavedQuestions.last()));
}

void PieceFileWindowTest::recentFilesKeepTheLastEight() {
  QStringList opened;
  for (int i = 0; i < 10; ++i) {
    PieceInput piece;
    piece.H = 200 + i;
    const QString file = path(QStringLiteral("p%1.kvel").arg(i));
    WriteFile(file, QByteArray::fromStdString(precise::PieceFileText(piece)));
    QVERIFY(window_->OpenPieceFile(file));
    // Newest first, the order the recent list is expected to have.
    opened.prepend(file);
  }
  QVERIFY(window_->OpenPieceFile(path("p4.kvel")));  // again: to the top, once
  opened.removeAll(path("p4.kvel"));
  opened.prepend(path("p4.kvel"));
  // Ten openings leave p9 to p2 in the list. Opening p4 again gives p4, p9, p8, p7, p6, p5, p3,
  // p2: still eight, with p4 listed once.
  QCOMPARE(PreciseWindow::RecentPieceFiles(), opened.mid(0, 8));
  auto* recent = window_->findChild<QMenu*>("recentPieces");
  QVERIFY(recent != nullptr);
  QCOMPARE(recent->actions().size(), 8);
  // The menu's entry opens its file.
  recent->actions()[3]->trigger();
  // Entry 3 is p7. The expected list is the test's own copy, so any reordering caused by this
  // opening doesn't disturb the comparison.
  QCOMPARE(window_->pieceFile(), opened[3]);
}

// A piece whose field breaks a rule would not open again: it is not saved, and the reason named.
void PieceFileWindowTest::pieceThatBreaksARuleIsNotSaved() {
  window_->field(PieceField::H)->setText(QStringLiteral("0.1"));
  dialogs_.answers << path("broken.kvel");
  press(QKeySequence::Save);
  QVERIFY(!QFile::exists(path("broken.kvel")));
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(
      messages_.shown[0].contains(QStringLiteral("Деталь не сохранена: ")) &&
          messages_.shown[0].contains(QString::fromUtf8(precise::FieldRow(PieceField::H).label)),
      qPrintable(messages_.shown[0]));
  // The refused save must leave the piece marked as changed, so its edits still count as unsaved.
  QVERIFY(window_->isWindowModified());
}

// Supplies main with a QApplication, which must exist before any widget. The moc file follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PieceFileWindowTest)
#include "piece_file_window_test.moc"
