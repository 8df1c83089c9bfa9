// The window «Точная развертка» as the user drives it: typing recomputes the pattern and its
// figures, a wrong value is marked and explained without a dialog, a folding pattern is shown with
// its warning, and the export commands write the shared exports where the save dialog says.
#include "precise_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <memory>
#include <numbers>

#include "classic_comparison.h"
#include "dxf_export.h"
#include "marking_table.h"
#include "number_text.h"
#include "pattern_engine.h"
#include "pattern_figures.h"
#include "pattern_file_name.h"
#include "pattern_preview.h"
#include "piece_3d_view.h"
#include "piece_fields.h"
#include "recording_dialogs.h"
#include "recording_messages.h"
#include "sample_pattern.h"
#include "seam_picture.h"
#include "seam_presets.h"
#include "sections_sketch.h"
#include "shop_tables_view.h"
#include "svg_export.h"

using precise::PieceField;

Q_DECLARE_METATYPE(precise::PieceInput)
// One of the sizes the sketch draws.
using SketchedSize = double (*)(const precise::EndSizes&);
Q_DECLARE_METATYPE(SketchedSize)

namespace {

// The texts the main window starts with.
const EditTexts kFormTexts = kInitialEditTexts;

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The piece the window starts with, written out field by field (the five form texts and every
// other field as the window first shows it), changed in one value.
precise::PieceInput Piece(void (*change)(precise::PieceInput&)) {
  precise::PieceInput piece{.S = 0.5,
                            .H = 300,
                            .Dv = 500,
                            .L1 = 160,
                            .L2 = 200,
                            .offset_x = 0,
                            .offset_y = 0,
                            .divisions = 0,
                            .bends = 4,
                            .seams = {"x-"},
                            .seam_allowance = {0, 0},
                            .rect_allowance = 0,
                            .round_allowance = 0,
                            .sheet = std::nullopt,
                            .rect_reference = precise::DimensionReference::Classic,
                            .round_reference = precise::DimensionReference::Classic};
  change(piece);
  return piece;
}

// Compares two pieces in every field the field table knows, naming the first that differs.
void ComparePieces(const precise::PieceInput& actual, const precise::PieceInput& expected) {
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    QVERIFY2(row.value(actual) == row.value(expected), row.name);
  }
}

// The developed length of the round edge, chord by chord.
double RoundEdgeLength(const precise::FlatPattern& pattern) {
  double length = 0;
  const std::vector<precise::Point2>& edge = pattern.round_edge();
  for (std::size_t i = 1; i < edge.size(); ++i) length += precise::Distance(edge[i - 1], edge[i]);
  return length;
}

}  // namespace

class PreciseWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void typingRecomputes_data();
  void typingRecomputes();
  void invalidValueMarkedWithoutDialog_data();
  void invalidValueMarkedWithoutDialog();
  void everyWrongFieldMarkedAtOnce();
  void referenceChoosersRecompute();
  void foldedPatternWarning();
  void coarseDivisionsWarnWithTheEstimatedGap();
  void exportCommandsStandInOneRowInTheFormatTablesOrder();
  void exportsWriteTheSharedFiles_data();
  void exportsWriteTheSharedFiles();
  void exportFailureNamesFileAndReason();
  void cancelledDialogWritesNothing();
  void printPaintsTheTemplate();
  void fitsASmallLaptopScreen();
  void helpOnF1NamesTheFieldsSeamsAllowancesFilesAndVersion();
  void helpOnF1ExplainsByLabelsAndTabsWithoutOptionNames();
  void choicesFollowTheKindsOfEnds_data();
  void choicesFollowTheKindsOfEnds();
  void seamPlanDrawsTheEndsItHas();
  void previewZoomsAboutCursorPansAndFits();
  void seamPresetAllowancesAndSheet();
  void seamPlanMarksKeepClearOfTheLabels();
  void stalePreviewShowsTheLastValidInput();
  void sketchFollowsTheFieldsAndKeepsTheLastValid_data();
  void sketchFollowsTheFieldsAndKeepsTheLastValid();
  void newSectionsBuildThePieceTyped_data();
  void newSectionsBuildThePieceTyped();
  void endsOfOtherKindsMarkTheirFields_data();
  void endsOfOtherKindsMarkTheirFields();
  void manySheetsAskedFirstAndCancellable();
  void partsAlikeAreCountedOnceForTheSheets();
  void fitPagePastTheViewersLimitIsRefused();
  void shopTablesShowThePatternsTables();

 private:
  void makeWindow(PreciseWindow::PatternBuilder builder = {});
  void type(PieceField which, const QString& text);
  QLabel* figure(const char* key) const;

  std::unique_ptr<QTemporaryDir> folder_;
  RecordingMessages messages_;
  RecordingDialogs dialogs_;
  std::unique_ptr<PreciseWindow> window_;
};

void PreciseWindowTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  messages_.shown.clear();
  dialogs_ = RecordingDialogs();
  makeWindow();
}

void PreciseWindowTest::cleanup() {
  window_.reset();
  folder_.reset();
}

void PreciseWindowTest::makeWindow(PreciseWindow::PatternBuilder builder) {
  window_ = std::make_unique<PreciseWindow>(messages_, dialogs_, nullptr, std::move(builder));
  window_->StartFrom(kFormTexts);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// As the user types: select the field's text and type over it, key by key.
void PreciseWindowTest::type(PieceField which, const QString& text) {
  QLineEdit* edit = window_->field(which);
  edit->setFocus();
  edit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(edit, text);
  }
}

QLabel* PreciseWindowTest::figure(const char* key) const {
  return window_->findChild<QLabel*>(QString::fromLatin1(key));
}

void PreciseWindowTest::typingRecomputes_data() {
  QTest::addColumn<PieceField>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<precise::PieceInput>("piece");
  QTest::addColumn<bool>("automatic");
  QTest::newRow("L1 beyond the circle")
      << PieceField::L1 << "600" << Piece([](auto& p) { p.L1 = 600; }) << true;
  QTest::newRow("offset along X") << PieceField::OffsetX << "50"
                                  << Piece([](auto& p) { p.offset_x = 50; }) << true;
  QTest::newRow("divisions given: the classic construction")
      << PieceField::Divisions << "4" << Piece([](auto& p) { p.divisions = 4; }) << false;
  QTest::newRow("two bend lines per quarter")
      << PieceField::Bends << "2" << Piece([](auto& p) { p.bends = 2; }) << true;
  QTest::newRow("decimal comma") << PieceField::Dv << "400,5"
                                 << Piece([](auto& p) { p.Dv = 400.5; }) << true;
  QTest::newRow("decimal point") << PieceField::S << "0.8" << Piece([](auto& p) { p.S = 0.8; })
                                 << true;
}

void PreciseWindowTest::typingRecomputes() {
  QFETCH(PieceField, field);
  QFETCH(QString, text);
  QFETCH(precise::PieceInput, piece);
  QFETCH(bool, automatic);
  // The engine as the window's builder, keeping what the window asks it for.
  std::vector<precise::PieceInput> asked;
  makeWindow([&asked](const precise::PieceInput& typed) {
    asked.push_back(typed);
    return precise::BuildFlatPattern(typed);
  });
  type(field, text);

  // What the window read from its fields is the piece written out above.
  QVERIFY(!asked.empty());
  ComparePieces(asked.back(), piece);
  QVERIFY(window_->pattern().has_value());
  const precise::FlatPattern& shown = *window_->pattern();
  QCOMPARE(window_->findChild<PatternPreview*>()->pattern()->area(), shown.area());
  if (!automatic) QCOMPARE(shown.divisions(), piece.divisions);

  // The round edge's chords are the neutral circle's: 4·n chords of a circle of Dv − S (k = 0.5 at
  // these radii), so its length is 4·n·Dn·sin(π/4n), within the 0.05 mm target of π·Dn when n is
  // chosen automatically.
  const double neutral_diameter = piece.Dv - piece.S;
  const int chords = 4 * shown.divisions();
  QVERIFY(std::abs(RoundEdgeLength(shown) -
                   chords * neutral_diameter * std::sin(std::numbers::pi / chords)) < 1e-6);
  if (automatic)
    QVERIFY(std::abs(RoundEdgeLength(shown) - std::numbers::pi * neutral_diameter) < 0.05);

  // Every figure shown is the shown pattern's, as the shared figures word it.
  EditTexts texts = kFormTexts;
  const std::string classic_text = text.toStdString() == "400,5" ? "400.5" : text.toStdString();
  if (field == PieceField::L1) texts.L1 = classic_text;
  if (field == PieceField::Dv) texts.Dv = classic_text;
  if (field == PieceField::S) texts.S = classic_text;
  for (const Figure& row :
       PatternFigures(shown, automatic, CompareWithClassic(texts, '.', shown), '.')) {
    QVERIFY2(figure(row.key.c_str()) != nullptr, row.key.c_str());
    QCOMPARE(figure(row.key.c_str())->text(), QString::fromStdString(row.value));
  }
  // The width as the user reads it is the outline's, measured here, to the hundredth.
  double min_x = shown.outline().front().x;
  double max_x = min_x;
  for (const precise::Point2& point : shown.outline()) {
    min_x = std::min(min_x, point.x);
    max_x = std::max(max_x, point.x);
  }
  const QString width = figure("width")->text();
  QCOMPARE(width.left(width.indexOf(' ')).replace(',', '.').toDouble(),
           std::round((max_x - min_x) * 100) / 100);
  QVERIFY(window_->windowTitle().startsWith(QStringLiteral("Точная развертка")));
  QCOMPARE(messages_.shown, QStringList());
}

void PreciseWindowTest::invalidValueMarkedWithoutDialog_data() {
  QTest::addColumn<PieceField>("field");
  QTest::addColumn<QString>("text");
  QTest::newRow("not a number") << PieceField::S << "0.5x";
  QTest::newRow("empty") << PieceField::Dv << "";
  QTest::newRow("side under ten thicknesses") << PieceField::L2 << "4";
  QTest::newRow("divisions not a multiple of the bend lines") << PieceField::Divisions << "6";
  QTest::newRow("no bend lines") << PieceField::Bends << "0";
  QTest::newRow("fractional count") << PieceField::Bends << "2.5";
  QTest::newRow("no such seam") << PieceField::Seams << "x+,q";
  QTest::newRow("negative seam allowance") << PieceField::SeamAllowance << "-3";
  QTest::newRow("negative flange") << PieceField::RectAllowance << "-1";
  QTest::newRow("sheet of one number") << PieceField::Sheet << "1250";
  QTest::newRow("corner radius over half the shorter side") << PieceField::CornerRadius << "101";
  QTest::newRow("negative flat") << PieceField::Flat << "-1";
  QTest::newRow("tilt of 60°") << PieceField::TiltX << "60";
  QTest::newRow("tilt towards y of 60°") << PieceField::TiltY << "-60";
  QTest::newRow("largest bend angle of 0°") << PieceField::MaxBendAngle << "0";
  QTest::newRow("largest bend angle above 90°") << PieceField::MaxBendAngle << "90,5";
  QTest::newRow("largest bend angle below what 64 bend lines reach")
      << PieceField::MaxBendAngle << "0.1";
}

void PreciseWindowTest::invalidValueMarkedWithoutDialog() {
  QFETCH(PieceField, field);
  QFETCH(QString, text);
  const QString before = window_->field(field)->text();
  type(field, text);

  QLineEdit* edit = window_->field(field);
  QVERIFY(edit->property("invalid").toBool());
  const QString status = window_->findChild<QLabel*>("status")->text();
  // Named as the window labels the field, not as the command line does.
  QVERIFY2(status.startsWith(QString::fromUtf8(precise::FieldRow(field).label) + ": "),
           qPrintable(status));
  QCOMPARE(edit->toolTip(), status);
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (!row.choices.empty()) continue;  // a chooser, not a text box: it cannot hold a wrong value
    const PieceField other = row.field;
    if (other != field) QVERIFY(!window_->field(other)->property("invalid").toBool());
  }
  QVERIFY(!window_->pattern().has_value());
  QVERIFY(!window_->findChild<QPushButton*>("saveDxf")->isEnabled());
  QCOMPARE(messages_.shown, QStringList());

  // Put right, the mark goes and the pattern is back.
  type(field, before);
  QVERIFY(!edit->property("invalid").toBool());
  QVERIFY(window_->pattern().has_value());
  QVERIFY(window_->findChild<QPushButton*>("saveDxf")->isEnabled());
}

void PreciseWindowTest::everyWrongFieldMarkedAtOnce() {
  const auto label = [](PieceField which) {
    return QString::fromUtf8(precise::FieldRow(which).label) + QStringLiteral(": ");
  };
  const auto status = [this] { return window_->findChild<QLabel*>("status")->text(); };
  type(PieceField::L2, "4");                // under 10·S
  type(PieceField::RectAllowance, "2000");  // over a metre
  for (const PieceField which : {PieceField::L2, PieceField::RectAllowance}) {
    QLineEdit* edit = window_->field(which);
    QVERIFY2(edit->property("invalid").toBool(), qPrintable(label(which)));
    QVERIFY2(edit->toolTip().startsWith(label(which)), qPrintable(edit->toolTip()));
  }
  // The line at the bottom explains the field just typed.
  QVERIFY2(status().startsWith(label(PieceField::RectAllowance)), qPrintable(status()));
  type(PieceField::L2, "200");
  type(PieceField::RectAllowance, "0");
  QVERIFY(window_->pattern().has_value());

  // Neither tilt alone but the pair fails: the tilt just typed is the one marked.
  type(PieceField::H, "150");
  type(PieceField::TiltX, "30");
  QVERIFY(window_->pattern().has_value());
  type(PieceField::TiltY, "30");
  QVERIFY(window_->field(PieceField::TiltY)->property("invalid").toBool());
  QVERIFY(!window_->field(PieceField::TiltX)->property("invalid").toBool());
  QVERIFY2(status().startsWith(label(PieceField::TiltY)), qPrintable(status()));
}

void PreciseWindowTest::referenceChoosersRecompute() {
  QComboBox* rect = window_->chooser(PieceField::RectReference);
  QComboBox* round = window_->chooser(PieceField::RoundReference);
  QVERIFY(rect != nullptr && round != nullptr);
  QCOMPARE(rect->count(), 4);
  QCOMPARE(rect->currentData().toString(), QStringLiteral("classic"));
  QCOMPARE(round->currentData().toString(), QStringLiteral("classic"));

  rect->setCurrentIndex(rect->findData(QStringLiteral("inside")));
  round->setCurrentIndex(round->findData(QStringLiteral("neutral")));
  const precise::FlatPattern expected = precise::BuildFlatPattern(Piece([](auto& p) {
    p.rect_reference = precise::DimensionReference::Inside;
    p.round_reference = precise::DimensionReference::Neutral;
  }));
  QVERIFY(window_->pattern().has_value());
  QCOMPARE(window_->pattern()->developed_L1(), expected.developed_L1());
  QCOMPARE(window_->pattern()->neutral_diameter(), 500.0);
  QCOMPARE(window_->pattern()->width(), expected.width());
  // The classic layout takes sizes only its own way: no comparison is offered.
  QVERIFY(figure("classic") == nullptr);
  QVERIFY(figure("neutral")->text().startsWith(QStringLiteral("Dn 500")));

  // An outside diameter the thickness takes whole: Dv is marked with the reason, no dialog.
  round->setCurrentIndex(round->findData(QStringLiteral("outside")));
  type(PieceField::Dv, "1");
  QLineEdit* dv = window_->field(PieceField::Dv);
  QVERIFY(dv->property("invalid").toBool());
  QVERIFY2(dv->toolTip().startsWith(QStringLiteral("Dv — диаметр круга: размер между внутренними")),
           qPrintable(dv->toolTip()));
  QVERIFY(!window_->pattern().has_value());
  round->setCurrentIndex(round->findData(QStringLiteral("inside")));
  QVERIFY(!dv->property("invalid").toBool());
  QVERIFY(window_->pattern().has_value());
  QCOMPARE(messages_.shown, QStringList());
}

// No piece is known whose pattern folds under the engine's orientation rule, so the warning is
// checked with a hand-made pattern that folds, given to the window in the engine's place.
void PreciseWindowTest::foldedPatternWarning() {
  for (const bool folds : {true, false}) {
    makeWindow([folds](const precise::PieceInput&) { return SamplePattern(folds); });
    QLabel* warning = window_->findChild<QLabel*>("foldWarning");
    QCOMPARE(warning->isVisible(), folds);
    QVERIFY(window_->findChild<PatternPreview*>()->pattern()->folds_over() == folds);
    for (const char* command : {"saveDxf", "saveSvg", "savePdf", "print"}) {
      QCOMPARE(window_->findChild<QPushButton*>(command)->isEnabled(), !folds);
    }
    QCOMPARE(messages_.shown, QStringList());
  }
}

// Divisions typed that miss 0.05 mm still give a pattern and its files, under a warning.
void PreciseWindowTest::coarseDivisionsWarnWithTheEstimatedGap() {
  QLabel* warning = window_->findChild<QLabel*>("foldWarning");
  type(PieceField::Divisions, "4");
  QVERIFY(window_->pattern().has_value());
  QVERIFY(window_->pattern()->misses_target());
  QVERIFY(warning->isVisible());
  QVERIFY2(warning->text().startsWith(QStringLiteral("Внимание: при 4 делениях на четверть")),
           qPrintable(warning->text()));
  QVERIFY(window_->findChild<QPushButton*>("saveDxf")->isEnabled());
  type(PieceField::Divisions, "");
  QVERIFY(!window_->pattern()->misses_target());
  QVERIFY(!warning->isVisible());
  QCOMPARE(messages_.shown, QStringList());
}

// The buttons come from the format table; the paper and the print command follow the template's,
// so the group reads as it always has: DXF SVG / PDF paper / print STEP, then the shop tables.
void PreciseWindowTest::exportCommandsStandInOneRowInTheFormatTablesOrder() {
  auto* save_dxf = window_->findChild<QPushButton*>("saveDxf");
  QVERIFY(save_dxf != nullptr);
  auto* grid = qobject_cast<QGridLayout*>(save_dxf->parentWidget()->layout());
  QVERIFY(grid != nullptr);
  const std::pair<const char*, std::pair<int, int>> places[] = {
      {"saveDxf", {0, 0}},       {"saveSvg", {0, 1}},
      {"savePdf", {0, 2}},       {"paper", {0, 3}},
      {"print", {0, 4}},         {"saveStep", {0, 5}},
      {"saveBendtable", {0, 6}}, {"saveMarkingtable", {0, 7}},
  };
  QCOMPARE(grid->count(), static_cast<int>(std::size(places)));
  for (const auto& [name, place] : places) {
    auto* widget = window_->findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, name);
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
    QCOMPARE(std::make_pair(row, column), place);
  }
  QCOMPARE(window_->findChild<QPushButton*>("saveStep")->text(), QStringLiteral("Сохранить STEP…"));
}

void PreciseWindowTest::exportsWriteTheSharedFiles_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("answer");  // the name typed into the save dialog
  QTest::addColumn<QString>("written");
  QTest::addColumn<int>("paper");
  QTest::newRow("DXF") << "saveDxf"
                       << "piece.dxf"
                       << "piece.dxf" << 0;
  QTest::newRow("DXF, extension added") << "saveDxf"
                                        << "piece"
                                        << "piece.dxf" << 0;
  QTest::newRow("SVG") << "saveSvg"
                       << "piece.svg"
                       << "piece.svg" << 0;
  QTest::newRow("PDF on A4 sheets") << "savePdf"
                                    << "piece.pdf"
                                    << "piece.pdf" << 0;
  QTest::newRow("PDF on one fitted page") << "savePdf"
                                          << "piece.PDF"
                                          << "piece.PDF" << 5;
}

void PreciseWindowTest::exportsWriteTheSharedFiles() {
  QFETCH(QString, command);
  QFETCH(QString, answer);
  QFETCH(QString, written);
  QFETCH(int, paper);
  type(PieceField::OffsetX, "50");
  window_->findChild<QComboBox*>("paper")->setCurrentIndex(paper);
  dialogs_.answers << folder_->filePath(answer);
  window_->findChild<QPushButton*>(command)->click();

  const precise::FlatPattern& pattern = *window_->pattern();
  const QString extension = written.mid(written.lastIndexOf('.')).toLower();
  QCOMPARE(dialogs_.suggested.size(), 1);
  QCOMPARE(QFileInfo(dialogs_.suggested[0]).fileName(),
           QString::fromStdString(PatternFileStem(pattern.input())) + extension);
  const QByteArray bytes = ReadFile(folder_->filePath(written));
  if (extension == ".dxf") {
    QCOMPARE(bytes.toStdString(), exports::DxfText(pattern));
  } else if (extension == ".svg") {
    QCOMPARE(bytes, exports::SvgBytes(pattern));
  } else {
    QVERIFY(bytes.startsWith("%PDF-"));
  }
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{written});
  QVERIFY(window_->findChild<QLabel*>("status")->text().contains(written));
  QCOMPARE(messages_.shown, QStringList());
}

void PreciseWindowTest::exportFailureNamesFileAndReason() {
  const QString path = folder_->filePath("missing folder/piece.dxf");
  dialogs_.answers << path;
  window_->findChild<QPushButton*>("saveDxf")->click();
  QCOMPARE(messages_.shown.size(), 1);
  // The file as the user chose it, then the system's reason in Russian.
  QCOMPARE(messages_.shown[0], "error: Не удалось записать файл \"" + path + "\": нет такой папки");
  QVERIFY(!QFileInfo::exists(path));
}

void PreciseWindowTest::cancelledDialogWritesNothing() {
  for (const char* command : {"saveDxf", "saveSvg", "savePdf"}) {
    window_->findChild<QPushButton*>(command)->click();
  }
  QCOMPARE(dialogs_.suggested.size(), 3);
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
  QCOMPARE(messages_.shown, QStringList());
}

void PreciseWindowTest::helpOnF1NamesTheFieldsSeamsAllowancesFilesAndVersion() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_->field(PieceField::H), Qt::Key_F1);
  QCOMPARE(messages_.shown.size(), 1);
  const QString help = messages_.shown[0];
  QVERIFY2(help.startsWith(QStringLiteral("info: Kvel_KLENTORBAX, версия ")), qPrintable(help));
  QVERIFY(QRegularExpression(QStringLiteral("версия \\d+\\.\\d+\\.\\d+\r")).match(help).hasMatch());
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    QVERIFY2(help.contains(QStringLiteral("\r  «") + QString::fromUtf8(row.label)), row.label);
  }
  for (const char* word : {"Швы", "x+y+/x+", "частей", "Припуски", "25/7", "FOLD", "DXF", "SVG",
                           "PDF", "STEP", "100 %"}) {
    QVERIFY2(help.contains(QString::fromUtf8(word)), word);
  }
}

// F1 speaks the window's language: each field by its label with its own explanation, each tab by
// its title, each command by its button; no option of the command line, no internal name.
void PreciseWindowTest::helpOnF1ExplainsByLabelsAndTabsWithoutOptionNames() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_->field(PieceField::H), Qt::Key_F1);
  QCOMPARE(messages_.shown.size(), 1);
  const QString help = messages_.shown[0];
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    QVERIFY2(row.window_help != nullptr, row.name);
    QVERIFY2(help.contains(QString::fromUtf8(row.label) + QStringLiteral("»") +
                           (*row.unit != '\0' ? QStringLiteral(", ") + QString::fromUtf8(row.unit)
                                              : QString()) +
                           QStringLiteral(" — ") + QString::fromUtf8(row.window_help)),
             row.name);
  }
  auto* tabs = window_->findChild<QTabWidget*>("views");
  QVERIFY(tabs != nullptr);
  for (int i = 0; i < tabs->count(); ++i) {
    QVERIFY2(help.contains(QStringLiteral("«") + tabs->tabText(i) + QStringLiteral("» — ")),
             qPrintable(tabs->tabText(i)));
  }
  for (QPushButton* button : window_->findChildren<QPushButton*>()) {
    if (!button->objectName().startsWith(QStringLiteral("save")) ||
        button->objectName() == QStringLiteral("saveNest")) {
      continue;
    }
    QVERIFY2(help.contains(QStringLiteral("«") + button->text() + QStringLiteral("»")),
             qPrintable(button->text()));
  }
  QVERIFY2(!help.contains(QRegularExpression(QStringLiteral("--[a-zA-Z]"))), qPrintable(help));
  for (const char* internal : {"BendTable", "MarkingTable", "rect", "round", "classic"}) {
    QVERIFY2(!help.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(internal))),
             internal);
  }
}

// The window asks only what the chosen kinds of end have: the side triangles cut apart only where
// a corner's fan meets a face, how a rectangle's sizes are taken only with a rectangle, a round
// end's only with a round end.
void PreciseWindowTest::choicesFollowTheKindsOfEnds_data() {
  QTest::addColumn<QString>("lower");
  QTest::addColumn<QString>("upper");
  QTest::addColumn<bool>("triangles");
  QTest::addColumn<bool>("rect_reference");
  QTest::addColumn<bool>("round_reference");
  QTest::newRow("rectangle to round") << "rect"
                                      << "round" << true << true << true;
  QTest::newRow("two round ends") << "round"
                                  << "round" << false << false << true;
  QTest::newRow("two rectangles") << "rect"
                                  << "rect" << true << true << false;
  QTest::newRow("upside down") << "round"
                               << "rect" << true << true << true;
}

void PreciseWindowTest::choicesFollowTheKindsOfEnds() {
  QFETCH(QString, lower);
  QFETCH(QString, upper);
  QFETCH(bool, triangles);
  QFETCH(bool, rect_reference);
  QFETCH(bool, round_reference);
  window_->show();
  auto* preset = window_->findChild<QComboBox*>("seamPreset");
  // Chosen first under the default kinds: a choice that no longer applies is dropped.
  const QString side_triangles = QString::fromUtf8(
      precise::SeamPresets()[static_cast<std::size_t>(precise::SeamPreset::FourWithSideTriangles)]
          .name);
  preset->setCurrentIndex(preset->findText(side_triangles));
  window_->chooser(PieceField::Lower)
      ->setCurrentIndex(window_->chooser(PieceField::Lower)->findData(lower));
  window_->chooser(PieceField::Upper)
      ->setCurrentIndex(window_->chooser(PieceField::Upper)->findData(upper));
  if (!triangles) window_->field(PieceField::Seams)->setText(QStringLiteral("x-"));
  QCOMPARE(preset->findText(side_triangles) >= 0, triangles);
  // Every preset offered gives lines the engine takes for these kinds.
  for (int i = 0; i + 1 < preset->count(); ++i) {
    preset->setCurrentIndex(i);
    QVERIFY2(!window_->field(PieceField::Seams)->property("invalid").toBool(),
             qPrintable(preset->itemText(i)));
    QVERIFY2(window_->pattern().has_value(), qPrintable(preset->itemText(i)));
  }
  QCOMPARE(window_->chooser(PieceField::RectReference)->isVisible(), rect_reference);
  QCOMPARE(window_->chooser(PieceField::RoundReference)->isVisible(), round_reference);
}

// The plan draws each end as its kind: a rectangle's corner is inked only where the piece has a
// rectangle below, and a round end below leaves it white.
void PreciseWindowTest::seamPlanDrawsTheEndsItHas() {
  using precise::EndKind;
  const auto ink = [](EndKind lower, EndKind upper, double x, double y) {
    const QImage plan = SeamPicture({}, lower, upper, 96).toImage();
    int dark = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor c =
            plan.pixelColor(static_cast<int>(48 + x * 48) + dx, static_cast<int>(48 - y * 48) + dy);
        if (c.lightness() < 200) ++dark;
      }
    }
    return dark > 0;
  };
  // The lower rectangle's corner, and the upper rectangle's.
  QVERIFY(ink(EndKind::Rect, EndKind::Round, 0.42, 0.28));
  QVERIFY(!ink(EndKind::Round, EndKind::Round, 0.42, 0.28));
  QVERIFY(!ink(EndKind::Round, EndKind::Rect, 0.42, 0.28));
  QVERIFY(ink(EndKind::Round, EndKind::Rect, 0.66, 0.52));
  QVERIFY(!ink(EndKind::Rect, EndKind::Round, 0.66, 0.52));
  // A circle's point at 45° lies off both rectangles.
  QVERIFY(ink(EndKind::Round, EndKind::Round, 0.34 * 0.7071, 0.34 * 0.7071));
  QVERIFY(!ink(EndKind::Rect, EndKind::Rect, 0.66 * 0.7071, 0.66 * 0.7071));
  // The seams between two round ends lie at the sides' middles: no fan boundary is offered.
  const QImage bare = SeamPicture({}, EndKind::Round, EndKind::Round, 96).toImage();
  QCOMPARE(SeamPicture({"x+y+/x+"}, EndKind::Round, EndKind::Round, 96).toImage(), bare);
  QVERIFY(SeamPicture({"x+"}, EndKind::Round, EndKind::Round, 96).toImage() != bare);
}

// On a 1280 × 800 screen the window leaves room for its title bar; its file commands are in sight
// without scrolling and the figures have a pane of their own, not a box inside the fields' column.
void PreciseWindowTest::fitsASmallLaptopScreen() {
  QVERIFY(window_->height() <= 800 - 40 || window_->screen()->availableSize().height() < 800);
  window_->resize(1240, 740);
  QTest::qWait(50);
  const QStringList commands = {"saveDxf", "saveSvg", "savePdf", "saveStep", "print", "paper"};
  for (const QString& name : commands) {
    QWidget* command = window_->findChild<QWidget*>(name);
    QVERIFY2(command != nullptr, qPrintable(name));
    QCOMPARE(command->visibleRegion().boundingRect(), command->rect());
  }
  QLabel* width = window_->findChild<QLabel*>("width");
  QVERIFY(width != nullptr);
  for (QWidget* up = width->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      QVERIFY(scroll->findChild<QLineEdit*>() == nullptr);  // not the fields' column
      QVERIFY(scroll->viewport()->height() >= 100);
    }
  }
}

void PreciseWindowTest::printPaintsTheTemplate() {
  dialogs_.printFile = folder_->filePath("printed.pdf");
  window_->findChild<QPushButton*>("print")->click();
  QCOMPARE(dialogs_.previews, 1);
  QVERIFY(ReadFile(dialogs_.printFile).startsWith("%PDF-"));
  QCOMPARE(messages_.shown, QStringList());
}

void PreciseWindowTest::previewZoomsAboutCursorPansAndFits() {
  auto* preview = window_->findChild<PatternPreview*>();
  const QTransform fitted = preview->PatternToScreen();
  const QPointF cursor(preview->width() * 0.3, preview->height() * 0.6);
  const QPointF under = fitted.inverted().map(cursor);  // pattern millimetres

  QWheelEvent wheel(cursor, preview->mapToGlobal(cursor), {}, {0, 240}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(preview, &wheel);
  QCOMPARE(preview->scale(), fitted.m11() * 1.2 * 1.2);
  const QPointF stays = preview->PatternToScreen().map(under);
  QVERIFY(std::hypot(stays.x() - cursor.x(), stays.y() - cursor.y()) < 1e-9);

  const QPointF from(100, 100), to(150, 120);
  QTest::mousePress(preview, Qt::LeftButton, {}, from.toPoint());
  QMouseEvent move(QEvent::MouseMove, to, preview->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(preview, &move);
  QTest::mouseRelease(preview, Qt::LeftButton, {}, to.toPoint());
  const QPointF moved = preview->PatternToScreen().map(under);
  QVERIFY(std::hypot(moved.x() - cursor.x() - 50, moved.y() - cursor.y() - 20) < 1e-9);

  // A new pattern keeps the user's view; «Вписать» brings the whole drawing back.
  type(PieceField::H, "310");
  QCOMPARE(preview->scale(), fitted.m11() * 1.2 * 1.2);
  window_->findChild<QPushButton*>("fit")->click();
  QVERIFY(preview->scale() != fitted.m11() * 1.2 * 1.2);
  type(PieceField::H, "300");
  QCOMPARE(preview->PatternToScreen(), fitted);
}

// The greyed preview behind a wrong value is the pattern of the last valid input, key by key,
// even while another field is wrong.
void PreciseWindowTest::stalePreviewShowsTheLastValidInput() {
  auto* preview = window_->findChild<PatternPreview*>();
  type(PieceField::H, "300o");
  QVERIFY(!window_->pattern().has_value());
  QCOMPARE(preview->pattern()->input().H, 300.0);

  type(PieceField::H, "30");
  type(PieceField::Dv, "");  // wrong: the preview greys with H 30
  type(PieceField::H, "300o");
  QVERIFY(!window_->pattern().has_value());
  QCOMPARE(preview->pattern()->input().H, 300.0);
  QCOMPARE(preview->pattern()->input().Dv, 500.0);

  type(PieceField::Dv, "420x");
  QCOMPARE(preview->pattern()->input().Dv, 420.0);
  // A value that parses but breaks a rule with the others leaves the picture as it was.
  type(PieceField::Dv, "0.5");
  QCOMPARE(preview->pattern()->input().Dv, 420.0);
  QCOMPARE(preview->pattern()->input().H, 300.0);
}

void PreciseWindowTest::sketchFollowsTheFieldsAndKeepsTheLastValid_data() {
  QTest::addColumn<PieceField>("field");
  QTest::addColumn<QString>("good");
  QTest::addColumn<QString>("bad");
  QTest::addColumn<SketchedSize>("value");
  QTest::addColumn<double>("expected");
  QTest::newRow("L1, then not a number")
      << PieceField::L1 << "600"
      << "600x" << SketchedSize([](const precise::EndSizes& s) { return s.L1; }) << 600.0;
  QTest::newRow("Dv, then under 2.2·S")
      << PieceField::Dv << "420"
      << "1" << SketchedSize([](const precise::EndSizes& s) { return s.D; }) << 420.0;
  QTest::newRow("r, then over half a side")
      << PieceField::CornerRadius << "50"
      << "150" << SketchedSize([](const precise::EndSizes& s) { return s.r; }) << 50.0;
  QTest::newRow("F, then negative")
      << PieceField::Flat << "300"
      << "-1" << SketchedSize([](const precise::EndSizes& s) { return s.F; }) << 300.0;
  QTest::newRow("tilt towards x, then 60°")
      << PieceField::TiltX << "20"
      << "60" << SketchedSize([](const precise::EndSizes& s) { return s.tilt_x; }) << 20.0;
  QTest::newRow("tilt towards y, then not a number")
      << PieceField::TiltY << "-15"
      << "-15°" << SketchedSize([](const precise::EndSizes& s) { return s.tilt_y; }) << -15.0;
}

// The sketch of the ends shows each valid keystroke at once, and fades on a wrong value keeping
// the last valid piece, as the preview does.
void PreciseWindowTest::sketchFollowsTheFieldsAndKeepsTheLastValid() {
  QFETCH(PieceField, field);
  QFETCH(QString, good);
  QFETCH(QString, bad);
  QFETCH(SketchedSize, value);
  QFETCH(double, expected);
  auto* sketch = window_->findChild<SectionsSketch*>();
  QVERIFY(sketch != nullptr && sketch->isVisible());
  const QImage before = sketch->grab().toImage();
  type(field, good);
  QVERIFY(!sketch->stale());
  QCOMPARE(value(sketch->sizes()), expected);
  QVERIFY(sketch->grab().toImage() != before);

  window_->field(field)->setText(bad);  // pasted: no valid value on the way
  QVERIFY(window_->field(field)->property("invalid").toBool());
  QVERIFY(sketch->stale());
  QCOMPARE(value(sketch->sizes()), expected);
  QCOMPARE(messages_.shown, QStringList());
}

void PreciseWindowTest::newSectionsBuildThePieceTyped_data() {
  QTest::addColumn<QStringList>("typed");  // "field name=text", in the order typed
  QTest::addColumn<precise::PieceInput>("piece");
  // Each piece written out here as its own values, not as the window reads them.
  precise::PieceInput tilted;
  tilted.L1 = 600;
  tilted.L2 = 400;
  tilted.corner_radius = 50;
  tilted.Dv = 350;
  tilted.tilt_x = 20;
  QTest::newRow("600 × 400 r50 into Ø350 tilted 20° towards +x")
      << QStringList{"L1=600", "L2=400", "corner_radius=50", "Dv=350", "tilt_x=20"} << tilted;
  precise::PieceInput oval;
  oval.L1 = 500;
  oval.L2 = 250;
  oval.Dv = 200;
  oval.flat = 300;
  QTest::newRow("500 × 250 into a flat oval Dv 200, F 300")
      << QStringList{"L1=500", "L2=250", "Dv=200", "flat=300"} << oval;
  precise::PieceInput cone;
  cone.lower = precise::EndKind::Round;
  cone.lower_D = 450;
  cone.Dv = 250;
  cone.offset_x = 60;
  QTest::newRow("eccentric cone Ø450 to Ø250")
      << QStringList{"lower=round", "lower_D=450", "Dv=250", "offset_x=60"} << cone;
  precise::PieceInput hopper;
  hopper.L1 = 500;
  hopper.L2 = 400;
  hopper.upper = precise::EndKind::Rect;
  hopper.upper_L1 = 200;
  hopper.upper_L2 = 150;
  hopper.upper_corner_radius = 20;
  hopper.tilt_y = 10;
  QTest::newRow("500 × 400 to a tilted 200 × 150 r20")
      << QStringList{"L1=500",       "L2=400",       "upper=rect",
                     "upper_L1=200", "upper_L2=150", "upper_corner_radius=20",
                     "tilt_y=10"}
      << hopper;
  precise::PieceInput upside_down;
  upside_down.lower = precise::EndKind::Round;
  upside_down.lower_D = 500;
  upside_down.lower_flat = 100;
  upside_down.upper = precise::EndKind::Rect;
  QTest::newRow("an oval below, the rectangle above")
      << QStringList{"lower=round", "lower_D=500", "lower_flat=100", "upper=rect"} << upside_down;
}

// The window gives the new fields to the engine: the pattern, the preview and the 3D view are
// the engine's for the piece typed, and the sketch shows it.
void PreciseWindowTest::newSectionsBuildThePieceTyped() {
  QFETCH(QStringList, typed);
  QFETCH(precise::PieceInput, piece);
  for (const QString& entry : typed) {
    const QStringList parts = entry.split('=');
    const precise::PieceFieldRow* row = precise::FieldRowNamed(parts[0].toStdString());
    QVERIFY(row != nullptr);
    if (row->choices.empty()) {
      type(row->field, parts[1]);
      continue;
    }
    QComboBox* box = window_->chooser(row->field);
    box->setCurrentIndex(box->findData(parts[1]));
    QCOMPARE(box->currentData().toString(), parts[1]);
  }
  // Only the fields of the ends' kinds are offered.
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (!row.choices.empty()) continue;
    QCOMPARE(window_->field(row.field)->isVisible(), precise::FieldApplies(piece, row.field));
  }
  const auto* sketch = window_->findChild<SectionsSketch*>();
  QVERIFY(!sketch->stale());
  // The sizes as typed, each end's own where that kind of end is chosen.
  const precise::EndSizes& sizes = sketch->sizes();
  QCOMPARE(sizes.L1, piece.L1);
  QCOMPARE(sizes.L2, piece.L2);
  QCOMPARE(sizes.r, piece.corner_radius);
  QCOMPARE(sizes.D, piece.Dv);
  QCOMPARE(sizes.F, piece.flat);
  QCOMPARE(sizes.offset_x, piece.offset_x);
  QCOMPARE(sizes.tilt_x, piece.tilt_x);
  QCOMPARE(sizes.tilt_y, piece.tilt_y);
  QCOMPARE(sizes.lower_round, piece.lower == precise::EndKind::Round);
  if (sizes.lower_round) {
    QCOMPARE(sizes.lower_D, piece.lower_D);
    QCOMPARE(sizes.lower_F, piece.lower_flat);
  }
  QCOMPARE(sizes.upper_rect, piece.upper == precise::EndKind::Rect);
  if (sizes.upper_rect) {
    QCOMPARE(sizes.upper_L1, piece.upper_L1);
    QCOMPARE(sizes.upper_L2, piece.upper_L2);
    QCOMPARE(sizes.upper_r, piece.upper_corner_radius);
  }

  const precise::FlatPattern expected = precise::BuildFlatPattern(piece);
  QVERIFY(window_->pattern().has_value());
  const precise::FlatPattern& shown = *window_->pattern();
  QCOMPARE(shown.outline().size(), expected.outline().size());
  QCOMPARE(shown.width(), expected.width());
  QCOMPARE(shown.height(), expected.height());
  QCOMPARE(shown.area(), expected.area());
  QCOMPARE(shown.round_edge_length(), expected.round_edge_length());
  QCOMPARE(window_->findChild<PatternPreview*>()->pattern()->area(), expected.area());
  QVERIFY(window_->findChild<Piece3dView*>()->has_piece());
  QVERIFY(window_->findChild<QPushButton*>("saveDxf")->isEnabled());
  QCOMPARE(messages_.shown, QStringList());
}

void PreciseWindowTest::endsOfOtherKindsMarkTheirFields_data() {
  QTest::addColumn<QString>("lower");
  QTest::addColumn<QString>("upper");
  QTest::addColumn<QStringList>("typed");  // "field name=text"; the last one is marked
  QTest::addColumn<QString>("reason");
  QTest::newRow("a round end below of no size")
      << "round"
      << "round" << QStringList{"lower_D=1"} << "диаметр нижнего круглого сечения";
  QTest::newRow("a rectangle above wider than its corners allow")
      << "rect"
      << "rect" << QStringList{"upper_L1=30", "upper_corner_radius=16"}
      << "радиус скругления углов должен быть не более";
  QTest::newRow("a tilted rectangle above through the plane of the one below")
      << "rect"
      << "rect" << QStringList{"upper_L1=900", "H=100", "tilt_x=45"} << "при таком наклоне";
  QTest::newRow("a seam between two round ends that has no fan")
      << "round"
      << "round" << QStringList{"seams=x-,x+y+/y+"} << "«x+y+/y+»";
}

// Each end's own rules mark its own field, in red with the reason, and no dialog.
void PreciseWindowTest::endsOfOtherKindsMarkTheirFields() {
  QFETCH(QString, lower);
  QFETCH(QString, upper);
  QFETCH(QStringList, typed);
  QFETCH(QString, reason);
  for (const auto& [which, kind] :
       {std::pair{PieceField::Lower, lower}, {PieceField::Upper, upper}}) {
    QComboBox* box = window_->chooser(which);
    box->setCurrentIndex(box->findData(kind));
  }
  QVERIFY(window_->pattern().has_value());
  PieceField last = PieceField::S;
  for (const QString& entry : typed) {
    const QStringList parts = entry.split('=');
    last = precise::FieldRowNamed(parts[0].toStdString())->field;
    type(last, parts[1]);
  }
  QLineEdit* edit = window_->field(last);
  QVERIFY(edit->property("invalid").toBool());
  QVERIFY2(edit->toolTip().contains(reason), qPrintable(edit->toolTip()));
  QVERIFY(!window_->pattern().has_value());
  QCOMPARE(messages_.shown, QStringList());
}

// A template of many sheets is asked about before the save dialog, and its writing shows progress
// that the user can stop, leaving no file and no error box.
void PreciseWindowTest::manySheetsAskedFirstAndCancellable() {
  precise::PieceInput huge;
  huge.S = 5;
  huge.H = 2000;
  huge.Dv = 3000;
  huge.L1 = 4000;
  huge.L2 = 3500;
  makeWindow([huge](const precise::PieceInput&) { return precise::BuildFlatPattern(huge); });
  window_->findChild<QComboBox*>("paper")->setCurrentIndex(0);  // A4
  dialogs_.answers << folder_->filePath("huge.pdf");

  window_->findChild<QPushButton*>("savePdf")->click();
  QCOMPARE(dialogs_.questions.size(), 1);
  // A sentence of its own, its count with the right word.
  QVERIFY2(dialogs_.questions[0].startsWith(QStringLiteral("Шаблон на бумаге A4 занял бы ")) &&
               dialogs_.questions[0].contains(QStringLiteral("A0")),
           qPrintable(dialogs_.questions[0]));
  QVERIFY2(dialogs_.questions[0].contains(QStringLiteral(" 608 листов, ")),
           qPrintable(dialogs_.questions[0]));
  QCOMPARE(dialogs_.suggested.size(), 0);  // answered No: no save dialog
  QVERIFY(window_->findChild<QLabel*>("status")->text().startsWith("Шаблон PDF не записан"));

  dialogs_.confirmations << true;
  dialogs_.cancelAt = 3;
  window_->findChild<QPushButton*>("savePdf")->click();
  QCOMPARE(dialogs_.suggested.size(), 1);
  QCOMPARE(dialogs_.progressSteps, (QList<int>{1, 2, 3}));
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
  QVERIFY(window_->findChild<QLabel*>("status")->text().contains(QStringLiteral("прервана")));
  QCOMPARE(messages_.shown, QStringList());
}

// Parts alike are printed once: four of them fit under the sheet limit and are saved without a
// question, while the same piece 2 mm off centre, four outlines, is asked about.
void PreciseWindowTest::partsAlikeAreCountedOnceForTheSheets() {
  for (const double off : {0.0, 2.0}) {
    precise::PieceInput piece;
    piece.S = 1;
    piece.H = 1500;
    piece.Dv = 900;
    piece.L1 = 1100;
    piece.L2 = 800;
    piece.offset_x = piece.offset_y = off;
    piece.seams = {"x+", "y+", "x-", "y-"};
    dialogs_.questions.clear();
    dialogs_.suggested.clear();
    makeWindow([piece](const precise::PieceInput&) { return precise::BuildFlatPattern(piece); });
    window_->findChild<QComboBox*>("paper")->setCurrentIndex(0);  // A4
    dialogs_.answers << folder_->filePath("parts.pdf");
    window_->findChild<QPushButton*>("savePdf")->click();
    if (off == 0) {
      QCOMPARE(dialogs_.questions, QStringList());
      QCOMPARE(dialogs_.suggested.size(), 1);
      QVERIFY(QFileInfo(folder_->filePath("parts.pdf")).size() > 0);
    } else {
      QCOMPARE(dialogs_.questions.size(), 1);
      QVERIFY2(dialogs_.questions[0].startsWith(QStringLiteral("Шаблон на бумаге A4 занял бы ")),
               qPrintable(dialogs_.questions[0]));
    }
  }
  QCOMPARE(messages_.shown, QStringList());
}

// A fitted page larger than viewers open is refused before the save dialog, in an error box.
void PreciseWindowTest::fitPagePastTheViewersLimitIsRefused() {
  precise::PieceInput wide;
  wide.S = 3;
  wide.H = 1500;
  wide.Dv = 2000;
  wide.L1 = 3000;
  wide.L2 = 2000;
  makeWindow([wide](const precise::PieceInput&) { return precise::BuildFlatPattern(wide); });
  window_->findChild<QComboBox*>("paper")->setCurrentIndex(5);  // fit
  dialogs_.answers << folder_->filePath("wide.pdf");
  window_->findChild<QPushButton*>("savePdf")->click();
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].contains(QStringLiteral("5080 мм")) &&
               messages_.shown[0].contains(QStringLiteral("A0 — ")),
           qPrintable(messages_.shown[0]));
  QCOMPARE(dialogs_.suggested.size(), 0);
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());
}

void PreciseWindowTest::seamPlanMarksKeepClearOfTheLabels() {
  const std::vector<std::string> every = {"x+",      "x-",      "y+",      "y-",
                                          "x+y+/x+", "x+y+/y+", "x-y+/y+", "x-y+/x-",
                                          "x-y-/x-", "x-y-/y-", "x+y-/y-", "x+y-/x+"};
  for (const auto [lower, upper] : {std::pair{precise::EndKind::Rect, precise::EndKind::Round},
                                    {precise::EndKind::Round, precise::EndKind::Round},
                                    {precise::EndKind::Rect, precise::EndKind::Rect},
                                    {precise::EndKind::Round, precise::EndKind::Rect}}) {
    const QImage plan =
        SeamPicture(every, lower, upper, 96).toImage().convertToFormat(QImage::Format_RGB32);
    const auto red = [&plan](int x, int y) {
      const QColor c = plan.pixelColor(x, y);
      return c.red() > 150 && c.green() < 120 && c.blue() < 120;
    };
    int label_pixels = 0;
    for (int y = 0; y < plan.height(); ++y) {
      for (int x = 0; x < plan.width(); ++x) {
        const QColor c = plan.pixelColor(x, y);
        if (!(c.blue() > 100 && c.red() < 90 && c.green() < 90)) continue;  // the labels' ink
        ++label_pixels;
        for (int dy = -2; dy <= 2; ++dy) {
          for (int dx = -2; dx <= 2; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= plan.width() || v >= plan.height()) continue;
            QVERIFY2(!red(u, v), qPrintable(QStringLiteral("seam mark at %1,%2").arg(u).arg(v)));
          }
        }
      }
    }
    QVERIFY(label_pixels > 20);
    // Each seam the kinds have is still marked.
    const QImage none =
        SeamPicture({}, lower, upper, 96).toImage().convertToFormat(QImage::Format_RGB32);
    for (const std::string& seam : every) {
      if (lower == precise::EndKind::Round && upper == precise::EndKind::Round &&
          seam.find('/') != std::string::npos) {
        continue;
      }
      QVERIFY2(
          SeamPicture({seam}, lower, upper, 96).toImage().convertToFormat(QImage::Format_RGB32) !=
              none,
          seam.c_str());
    }
  }
}

void PreciseWindowTest::seamPresetAllowancesAndSheet() {
  // The preset and side write the seam lines; the pattern is then in that many parts.
  auto* preset = window_->findChild<QComboBox*>("seamPreset");
  auto* side = window_->findChild<QComboBox*>("seamSide");
  QVERIFY(preset != nullptr && side != nullptr);
  QCOMPARE(preset->currentIndex(), 0);
  QCOMPARE(side->currentText(), QStringLiteral("x-"));
  side->setCurrentIndex(side->findText(QStringLiteral("x+")));
  preset->setCurrentIndex(2);
  QCOMPARE(window_->field(PieceField::Seams)->text(), QStringLiteral("x+,y+,x-,y-"));
  QVERIFY(window_->pattern().has_value());
  QCOMPARE(window_->pattern()->parts().size(), 4u);
  QVERIFY(!window_->findChild<QLabel*>("seamPicture")->pixmap().isNull());

  // Lines typed by hand that are no preset show as the user's own.
  type(PieceField::Seams, QStringLiteral("x+,y-,x-"));
  QCOMPARE(preset->currentIndex(), preset->count() - 1);
  QCOMPARE(window_->pattern()->parts().size(), 3u);

  // Allowances give each part its cutting outline and fold lines; the sheet its check.
  type(PieceField::SeamAllowance, QStringLiteral("25/7"));
  type(PieceField::RectAllowance, QStringLiteral("10"));
  for (const precise::PatternPart& part : window_->pattern()->parts()) {
    QVERIFY(!part.fold_lines.empty());
    QVERIFY(part.cut_area > part.area);
  }
  auto* sheet = window_->findChild<QComboBox*>("sheetChoice");
  sheet->setCurrentIndex(2);
  QCOMPARE(window_->field(PieceField::Sheet)->text(), QStringLiteral("1250x2500"));
  QVERIFY(window_->pattern()->fits_sheet().has_value());
  QVERIFY(figure("sheet") != nullptr);
  QVERIFY(figure("part1") != nullptr);
  QCOMPARE(messages_.shown, QStringList());
}

// The tables tab shows every bend and every outline point and triangle side of the shown pattern,
// rounded as the heading says, and follows the largest bend angle typed.
void PreciseWindowTest::shopTablesShowThePatternsTables() {
  auto* views = window_->findChild<QTabWidget*>("views");
  auto* tables = window_->findChild<ShopTablesView*>("shopTables");
  QVERIFY(views && tables);
  views->setCurrentWidget(tables);
  type(PieceField::MaxBendAngle, "12,5");
  QVERIFY(window_->pattern().has_value());
  const precise::FlatPattern& pattern = *window_->pattern();
  QTableWidget* bends = tables->bendTable();
  QCOMPARE(bends->rowCount(), static_cast<int>(pattern.bend_table().size()));
  QVERIFY(bends->rowCount() > 20);  // more than the default four bend lines per quarter
  for (int r = 0; r < bends->rowCount(); ++r) {
    const precise::BendRow& row = pattern.bend_table()[static_cast<std::size_t>(r)];
    QCOMPARE(bends->item(r, 1)->text().toInt(), row.number);
    QVERIFY(std::abs(bends->item(r, 2)->text().toDouble() - row.length) <= 0.05 + 1e-9);
    QVERIFY(std::abs(bends->item(r, 3)->text().toDouble() - row.angle) <= 0.005 + 1e-9);
    QVERIFY(bends->item(r, 3)->text().toDouble() <= 12.5);
  }
  const precise::MarkingTable marking = precise::MarkingTableOf(pattern.parts().front());
  QCOMPARE(tables->markingTable()->rowCount(),
           static_cast<int>(marking.points.size() + marking.lengths.size()));
  QCOMPARE(tables->markingTable()->item(0, 1)->text(), QStringLiteral("0"));
  // A wrong field greys the tables, which keep the last valid pattern's (the window's own
  // pattern goes, so its count is taken first).
  const int bend_rows = static_cast<int>(pattern.bend_table().size());
  type(PieceField::H, "0");
  QVERIFY(!tables->isEnabled());
  QCOMPARE(bends->rowCount(), bend_rows);
}

QTEST_MAIN(PreciseWindowTest)
#include "precise_window_test.moc"
