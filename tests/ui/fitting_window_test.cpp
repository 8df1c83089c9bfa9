// The precise window's elbows and offsets: the fields of the fitting chosen and only those, the
// fitting built in the window against kvel-razv elbow and offset on the same fields (JSON and DXF
// byte for byte), its piece file saved and opened again byte for byte, and every bad value named
// by its field.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sstream>

#include "elbow_command.h"
#include "fitting_fields.h"
#include "fitting_form.h"
#include "fitting_sketch_view.h"
#include "pattern_json.h"
#include "pattern_preview.h"
#include "piece_3d_view.h"
#include "precise_help.h"
#include "precise_window.h"
#include "recording_dialogs.h"
#include "recording_messages.h"

using precise::FittingKind;
using Fields = QList<QPair<QString, QString>>;  // option, text; a tick's text "1" or ""

// QFETCH and addColumn carry values in a QVariant, which needs the enum registered as a metatype.
// The macro specialises a Qt template, so it must stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(precise::FittingKind)

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Two missing files
// would therefore compare equal, so a caller must first show that one side has content.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// kvel-razv elbow or offset with the options; its standard output.
std::string RunCommand(FittingKind kind, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  // Every kind but Offset goes to the elbow command, so a Transition must not be passed here.
  const int status = kind == FittingKind::Offset ? RunOffsetCommand(args, out, err)
                                                 : RunElbowCommand(args, out, err);
  // A failing command is only logged with its error text. The verdict is left to the caller, which
  // compares the returned output or the written file.
  if (status != 0) qWarning("kvel-razv: %s", err.str().c_str());
  return out.str();
}

}  // namespace

// Qt Test runs the private slots by name: initTestCase once, then init and cleanup around every
// test function and every row of its _data table, so each row starts with a new window and an
// empty folder.
class FittingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void eachFittingShowsOnlyItsFields_data();
  void eachFittingShowsOnlyItsFields();
  void fittingMatchesTheCommandLine_data();
  void fittingMatchesTheCommandLine();
  void savedFittingReopensByteForByte_data();
  void savedFittingReopensByteForByte();
  void badValueIsNamedByItsField_data();
  void badValueIsNamedByItsField();
  void badFittingFileIsNamedByKeyAndChangesNothing();
  void transitionIsStillDevelopedAfterAnElbow();
  void helpNamesTheFittingsFieldsByTheirLabels();
  void eachFittingIsDrawn();

 private:
  void type(const Fields& fields);
  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

  // Lives as long as the test object, because the settings path set in initTestCase points into it
  // for every test.
  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<QTemporaryDir> folder_;
  RecordingMessages messages_;
  RecordingDialogs dialogs_;
  // Declared after the recorders so that it is destroyed before them. The tests fill
  // dialogs_.answers and read messages_.shown while the window lives, so it has to work on these
  // very objects.
  std::unique_ptr<PreciseWindow> window_;
};

void FittingWindowTest::initTestCase() {
  settings_ = std::make_unique<QTemporaryDir>();
  QVERIFY(settings_->isValid());
  // Sends the user's settings into the temporary folder. QSettings::setPath does not affect
  // QSettings objects that already exist, so this comes before the first one is made.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
}

void FittingWindowTest::init() {
  // Whatever an earlier row stored under this name is cleared before the new window is built.
  QSettings(QStringLiteral("Kvel_KLENTORBAX"), QStringLiteral("Kvel_KLENTORBAX")).clear();
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  messages_.shown.clear();
  // Assigned into the same object, so answers left over from one row cannot feed a dialog of the
  // next.
  dialogs_ = RecordingDialogs();
  window_ = std::make_unique<PreciseWindow>(messages_, dialogs_);
  window_->show();
}

void FittingWindowTest::cleanup() {
  // The window goes first, while the folder with the files it saved or opened still exists.
  window_.reset();
  folder_.reset();
}

// Types each field as the user would: a chooser by its engine name, a tick on or off.
void FittingWindowTest::type(const Fields& fields) {
  // Fields are set in list order and those not listed keep their values. A failed check in here
  // ends only this helper: the failure is recorded, but the calling test goes on.
  FittingForm* form = window_->fittingForm();
  for (const auto& [option, text] : fields) {
    const std::string name = option.toStdString();
    if (QComboBox* box = form->chooser(name)) {
      // The search is by the item's data, such as "rect", and not by the text shown, so a label
      // can be reworded without touching the tests. An unknown value gives -1 and fails by name.
      const int index = box->findData(text);
      QVERIFY2(index >= 0, qPrintable(option + QStringLiteral(" = ") + text));
      box->setCurrentIndex(index);
    } else if (QCheckBox* tick = form->tick(name)) {
      tick->setChecked(!text.isEmpty());
    } else {
      QLineEdit* edit = form->field(name);
      // Reached when the option is neither a chooser nor a tick, so a null here means that the
      // form has no such option at all.
      QVERIFY2(edit != nullptr, qPrintable(option));
      edit->setText(text);
    }
  }
}

// The two lists need not cover the whole form: an option in neither of them is not checked for
// that row.
void FittingWindowTest::eachFittingShowsOnlyItsFields_data() {
  QTest::addColumn<FittingKind>("kind");
  QTest::addColumn<QString>("shape");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("hidden");
  QTest::newRow("round elbow") << FittingKind::Elbow << "round"
                               << QStringList{"--shape",     "--D",
                                              "--radius",    "--angle",
                                              "--pieces",    "--seam",
                                              "--alternate", "--joint-allowance"}
                               << QStringList{"--W", "--B", "--offset", "--length"};
  QTest::newRow("rectangular elbow")
      << FittingKind::Elbow << "rect"
      << QStringList{"--W", "--B", "--radius", "--angle", "--seam-allowance"}
      << QStringList{"--D", "--pieces", "--seam", "--alternate", "--offset", "--length"};
  QTest::newRow("round offset") << FittingKind::Offset << "round"
                                << QStringList{"--D", "--offset", "--length", "--pieces"}
                                << QStringList{"--W", "--B"};
  QTest::newRow("rectangular offset")
      << FittingKind::Offset << "rect" << QStringList{"--W", "--B", "--offset", "--length"}
      << QStringList{"--D", "--pieces"};
}

void FittingWindowTest::eachFittingShowsOnlyItsFields() {
  QFETCH(FittingKind, kind);
  QFETCH(QString, shape);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, hidden);
  // The kind comes first because the shape and the radius are then typed into that fitting's form.
  window_->ChooseKind(kind);
  // The offset's elbows of the table's radius 450 need a run of 671 mm for its offset of 300.
  type({{"--shape", shape}, {"--radius", "300"}});
  FittingForm* form = window_->fittingForm();
  // isVisibleTo asks whether the widget would show if the window did, so the result does not
  // depend on the desktop really having shown the window.
  QVERIFY(form->isVisibleTo(window_.get()));
  // The transition's fields are gone, its sizes and its seams alike.
  QVERIFY(!window_->field(precise::PieceField::H)->isVisibleTo(window_.get()));
  QVERIFY(!window_->field(precise::PieceField::Seams)->isVisibleTo(window_.get()));
  // Finds an option's widget whichever sort it is, and gives null when the form has none. A shown
  // option must exist; for a hidden one, null is as good as an invisible widget.
  const auto widget = [form](const QString& option) -> QWidget* {
    const std::string name = option.toStdString();
    if (QWidget* w = form->field(name)) return w;
    if (QWidget* w = form->chooser(name)) return w;
    return form->tick(name);
  };
  for (const QString& option : shown) {
    QVERIFY2(widget(option) != nullptr && widget(option)->isVisibleTo(window_.get()),
             qPrintable(option));
  }
  for (const QString& option : hidden) {
    QVERIFY2(widget(option) == nullptr || !widget(option)->isVisibleTo(window_.get()),
             qPrintable(option));
  }
  QVERIFY2(window_->fitting().has_value(), qPrintable(messages_.shown.join('\n')));
  // The views a fitting has not are disabled and say why.
  auto* views = window_->findChild<QTabWidget*>(QStringLiteral("views"));
  QVERIFY(views->isTabEnabled(0));
  // The formed fitting in 3D, each piece its own solid; a rectangular offset's straight between
  // its elbows is not formed, so it has no 3D view.
  const bool formed = !(kind == FittingKind::Offset && shape == QStringLiteral("rect"));
  // The tab and the view must agree. For a rectangular offset both are false, so the view may not
  // keep a solid from an earlier fitting behind its disabled tab.
  QCOMPARE(views->isTabEnabled(1), formed);
  QCOMPARE(window_->findChild<Piece3dView*>(QStringLiteral("pieceView"))->has_piece(), formed);
  // Counts up to the last tab, so a view added later is held to the same rule: disabled for a
  // fitting, with a tooltip.
  for (int tab = 2; tab < views->count(); ++tab) {
    QVERIFY(!views->isTabEnabled(tab));
    QVERIFY(!views->tabToolTip(tab).isEmpty());
  }
  // Going back must undo the switch: the form hides, the transition's fields return and the 3D tab
  // is enabled again, also after the rectangular offset that had disabled it.
  window_->ChooseKind(FittingKind::Transition);
  QVERIFY(!form->isVisibleTo(window_.get()));
  QVERIFY(window_->field(precise::PieceField::H)->isVisibleTo(window_.get()));
  QVERIFY(views->isTabEnabled(1));
}

void FittingWindowTest::fittingMatchesTheCommandLine_data() {
  QTest::addColumn<FittingKind>("kind");
  QTest::addColumn<Fields>("fields");
  QTest::newRow("README's round elbow")
      << FittingKind::Elbow
      << Fields{{"--D", "300"}, {"--radius", "450"}, {"--pieces", "5"}, {"--S", "0.7"}};
  // The diameter has a decimal comma, which the window and the command must both read as 250.5.
  // The paired allowances give two different values, so swapping them on one side would show.
  QTest::newRow("round elbow with alternate seams and allowances")
      << FittingKind::Elbow << Fields{{"--D", "250,5"},       {"--reference", "outside"},
                                      {"--angle", "60"},      {"--radius", "400"},
                                      {"--pieces", "4"},      {"--seam", "side"},
                                      {"--alternate", "1"},   {"--joint-allowance", "6/0"},
                                      {"--straight-a", "40"}, {"--seam-allowance", "8/3"}};
  QTest::newRow("rectangular elbow")
      << FittingKind::Elbow
      << Fields{{"--shape", "rect"}, {"--W", "400"},         {"--B", "300"},
                {"--radius", "400"}, {"--straight-b", "25"}, {"--seam-allowance", "10/4"}};
  // Two equal arcs of radius 300 shift the axis by 300 mm when each turns 60°: 2·300·(1 − cos 60°)
  // = 300. They then take a run of 2·300·sin 60°, about 520 mm, so a run of 600 mm is long enough.
  QTest::newRow("offset by its run")
      << FittingKind::Offset
      << Fields{{"--D", "200"}, {"--offset", "300"}, {"--length", "600"}, {"--radius", "300"}};
  // The run is emptied so that the angle decides the shape. At 30° the two arcs of radius 250
  // shift the axis by only 2·250·(1 − cos 30°), about 67 mm, and the slanting straight between
  // them makes up the rest of the 250 mm.
  QTest::newRow("offset by its angle") << FittingKind::Offset
                                       << Fields{{"--D", "200"},
                                                 {"--offset", "250"},
                                                 {"--length", ""},
                                                 {"--angle", "30"},
                                                 {"--radius", "250"}};
}

// Only the row's fields are passed to the command, while the window keeps its starting values for
// the others. The comparison thus also holds the window's starting values to the command's
// defaults.
void FittingWindowTest::fittingMatchesTheCommandLine() {
  QFETCH(FittingKind, kind);
  QFETCH(Fields, fields);
  window_->ChooseKind(kind);
  type(fields);
  QVERIFY2(window_->fitting().has_value(),
           qPrintable(window_->findChild<QLabel*>(QStringLiteral("status"))->text()));
  std::vector<std::string> args;
  for (const auto& [option, text] : fields) {
    if (text.isEmpty()) continue;  // an empty run: the angle is given; a tick left off
    args.push_back(option.toStdString());
    // A tick is an option without a value: "--alternate" with "1" adds one argument, while "--D"
    // with "300" adds two.
    if (option != QStringLiteral("--alternate")) args.push_back(text.toStdString());
  }
  std::vector<std::string> json_args = args;
  json_args.push_back("--json");
  // The command ends its JSON with a line break that FittingJson does not add.
  QCOMPARE(precise::FittingJson(*window_->fitting()) + "\n", RunCommand(kind, json_args));

  // The window's DXF and SVG are the command's, byte for byte.
  for (const auto& [button, extension, option] :
       {std::tuple{"saveDxf", ".dxf", "--dxf"}, std::tuple{"saveSvg", ".svg", "--svg"}}) {
    const QString mine = path(QStringLiteral("window") + QString::fromLatin1(extension));
    const QString theirs = path(QStringLiteral("command") + QString::fromLatin1(extension));
    // The answer is queued before the click, because the click runs the whole save, file dialog
    // included, before it returns.
    dialogs_.answers = {mine};
    auto* save = window_->findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY(save->isEnabled());
    save->click();
    // Copied from the plain arguments for each format, so every run of the command has a single
    // output option.
    std::vector<std::string> file_args = args;
    file_args.push_back(option);
    file_args.push_back(theirs.toStdString());
    RunCommand(kind, file_args);
    // Without this check, two files that were never written would compare equal.
    QVERIFY(!ReadFile(mine).isEmpty());
    QCOMPARE(ReadFile(mine), ReadFile(theirs));
  }
  // The template and the printing are a transition's.
  QVERIFY(!window_->findChild<QPushButton*>(QStringLiteral("print"))->isEnabled());
}

void FittingWindowTest::savedFittingReopensByteForByte_data() {
  // Shares the rows, so a fitting added to the command-line comparison is saved and reopened as
  // well. Both tests must fetch the same columns.
  fittingMatchesTheCommandLine_data();
}

void FittingWindowTest::savedFittingReopensByteForByte() {
  QFETCH(FittingKind, kind);
  QFETCH(Fields, fields);
  window_->ChooseKind(kind);
  type(fields);
  QVERIFY(window_->fitting().has_value());
  const std::string json = precise::FittingJson(*window_->fitting());
  dialogs_.answers = {path(QStringLiteral("first.kvel"))};
  // The piece has no file yet, so the save takes its name from the queued answer.
  window_->findChild<QAction*>(QStringLiteral("savePiece"))->trigger();
  const QByteArray first = ReadFile(path(QStringLiteral("first.kvel")));
  QVERIFY2(first.contains(QByteArray("\"fitting\": \"") + precise::FittingKindName(kind) + '"'),
           first.constData());

  // Another window, on a transition, turns to the file's fitting and builds the same one.
  RecordingMessages messages;
  // The second window gets recorders of its own, so the empty message list checked at the end
  // speaks for that window alone. They are declared before it and so outlive it.
  RecordingDialogs dialogs;
  PreciseWindow other(messages, dialogs);
  QVERIFY(other.OpenPieceFile(path(QStringLiteral("first.kvel"))));
  QCOMPARE(other.kind(), kind);
  QVERIFY(other.fitting().has_value());
  QCOMPARE(precise::FittingJson(*other.fitting()), json);
  // Filling the fields from a file must not count as an edit. This is checked before the save
  // below, which could itself clear the mark.
  QVERIFY(!other.isWindowModified());
  dialogs.answers = {path(QStringLiteral("second.kvel"))};
  other.findChild<QAction*>(QStringLiteral("savePieceAs"))->trigger();
  QCOMPARE(ReadFile(path(QStringLiteral("second.kvel"))), first);
  QVERIFY(messages.shown.isEmpty());
}

// The option column names the line edit to be marked, and the last column is how the status must
// begin: the field's label, then the start of the complaint where the row spells it out.
void FittingWindowTest::badValueIsNamedByItsField_data() {
  QTest::addColumn<FittingKind>("kind");
  QTest::addColumn<Fields>("fields");
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("says");
  QTest::newRow("not a number") << FittingKind::Elbow << Fields{{"--radius", "4s0"}} << "--radius"
                                << "R — радиус по оси: ";
  // Half of the diameter is 150 mm, more than the bend radius of 140, so the inner side of the
  // elbow would pass the centre of the bend.
  QTest::newRow("throat folds") << FittingKind::Elbow << Fields{{"--D", "300"}, {"--radius", "140"}}
                                << "--radius"
                                << "R — радиус по оси: радиус колена по оси должен быть больше";
  // The row does not type an angle, so the 90° in the message is the form's starting value.
  QTest::newRow("too many pieces")
      << FittingKind::Elbow << Fields{{"--pieces", "400"}, {"--radius", "160"}} << "--pieces"
      << "N — частей: при угле 90°";
  QTest::newRow("angle past half a turn")
      << FittingKind::Elbow << Fields{{"--angle", "181"}} << "--angle"
      << "A — угол поворота: ";
  // 4.5 reads well as a number, so this row reaches the rule that a count is whole, not the one
  // for unreadable text.
  QTest::newRow("count with a fraction")
      << FittingKind::Elbow << Fields{{"--pieces", "4.5"}} << "--pieces"
      << "N — частей: ";
  QTest::newRow("negative joint allowance")
      << FittingKind::Elbow << Fields{{"--joint-allowance", "-2"}} << "--joint-allowance"
      << "Припуск на стыках частей: ";
  QTest::newRow("rectangle side too small")
      << FittingKind::Elbow << Fields{{"--shape", "rect"}, {"--W", "1"}} << "--W"
      << "W — сторона в плоскости поворота: ";
  // A run of 100 mm is far below the 671 mm that the starting radius of 450 needs for this offset.
  QTest::newRow("run too short") << FittingKind::Offset
                                 << Fields{{"--offset", "300"}, {"--length", "100"}} << "--length"
                                 << "L — длина утки: смещение 300 мм";
  QTest::newRow("offset not a number")
      << FittingKind::Offset << Fields{{"--offset", "три"}} << "--offset"
      << "O — смещение: ";
}

void FittingWindowTest::badValueIsNamedByItsField() {
  QFETCH(FittingKind, kind);
  QFETCH(Fields, fields);
  QFETCH(QString, option);
  QFETCH(QString, says);
  window_->ChooseKind(kind);
  type(fields);
  QVERIFY(!window_->fitting().has_value());
  const QString status = window_->findChild<QLabel*>(QStringLiteral("status"))->text();
  QVERIFY2(status.startsWith(says), qPrintable(status));
  // An option name such as "--radius" belongs to the command line; in the window the message must
  // use the label.
  QVERIFY2(!status.contains(QStringLiteral("--")), qPrintable(status));
  // Only line edits are looked up here, so a row's option must be one: a chooser or a tick would
  // give null and the next line would dereference it.
  QWidget* marked = window_->fittingForm()->field(option.toStdString());
  QVERIFY(marked->property("invalid").toBool());
  QCOMPARE(marked->toolTip(), status);
  // No file of a fitting that is not there.
  QVERIFY(!window_->findChild<QPushButton*>(QStringLiteral("saveDxf"))->isEnabled());
  // A name is queued although the save must be refused. Should the window write the piece after
  // all, the file would appear and the next check would fail.
  dialogs_.answers = {path(QStringLiteral("bad.kvel"))};
  window_->findChild<QAction*>(QStringLiteral("savePiece"))->trigger();
  QVERIFY(!QFile::exists(path(QStringLiteral("bad.kvel"))));
  // Exactly one message, the one from the save: the bad value typed earlier is reported in the
  // status line without a message box.
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown.front().contains(says), qPrintable(messages_.shown.front()));
}

void FittingWindowTest::badFittingFileIsNamedByKeyAndChangesNothing() {
  const QString file = path(QStringLiteral("колено.kvel"));
  QFile out(file);
  QVERIFY(out.open(QIODevice::WriteOnly));
  // The file is well formed and its values are numbers, but the radius of 100 is below half of the
  // diameter, 150. The refusal therefore comes from the elbow's rules and not from the parser.
  out.write(R"({"format": "kvel-piece", "version": 1, "fitting": "elbow",
              "inputs": {"D": 300, "radius": 100}})");
  // Closing writes out the buffered bytes before the window reads the file.
  out.close();
  const QString caption = window_->windowTitle();
  QVERIFY(!window_->OpenPieceFile(file));
  QCOMPARE(messages_.shown.size(), 1);
  // A file's fault is named by its key, the word found in the file, and not by the field's label.
  QVERIFY2(messages_.shown.front().contains(QStringLiteral("«radius»")),
           qPrintable(messages_.shown.front()));
  QVERIFY(messages_.shown.front().contains(QStringLiteral("колено.kvel")));
  // The file says elbow, yet the window must stay on the transition it started with: a refused
  // file may not switch the kind on its way to the error.
  QCOMPARE(window_->kind(), FittingKind::Transition);
  QCOMPARE(window_->windowTitle(), caption);
}

void FittingWindowTest::transitionIsStillDevelopedAfterAnElbow() {
  const std::optional<precise::FlatPattern> before = window_->pattern();
  QVERIFY(before.has_value());
  window_->ChooseKind(FittingKind::Elbow);
  // The pattern and the fitting take turns: whichever kind is chosen, the result of the other must
  // be gone, so that nothing stale can be saved or drawn.
  QVERIFY(!window_->pattern().has_value());
  QVERIFY(window_->fitting().has_value());
  window_->ChooseKind(FittingKind::Transition);
  QVERIFY(!window_->fitting().has_value());
  QVERIFY(window_->pattern().has_value());
  QCOMPARE(window_->pattern()->area(), before->area());
  QVERIFY(window_->findChild<QPushButton*>(QStringLiteral("print"))->isEnabled());
}

void FittingWindowTest::helpNamesTheFittingsFieldsByTheirLabels() {
  const std::string help = PreciseHelpText();
  // Walks the field tables themselves, so a field added to either one fails here until the help
  // names its label in «» quotes.
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    QVERIFY2(help.find(std::string("«") + row.label + "»") != std::string::npos, row.label);
  }
  for (const precise::OffsetFieldRow& row : precise::OffsetFieldTable()) {
    QVERIFY2(help.find(std::string("«") + row.label + "»") != std::string::npos, row.label);
  }
  QVERIFY(help.find("--") == std::string::npos);
}

void FittingWindowTest::eachFittingIsDrawn() {
  // The drawing is the fitting's layout, every distinct piece once; the sketch has both views.
  const QString shots = qEnvironmentVariable("KVEL_SCREENSHOTS");
  window_->resize(1240, 800);
  // Each fitting listed here must have a 3D view, since the loop turns to that tab; a rectangular
  // offset has none.
  for (const auto& [kind, shape, name] :
       {std::tuple{FittingKind::Elbow, "round", "elbow"},
        std::tuple{FittingKind::Elbow, "rect", "rect-elbow"},
        std::tuple{FittingKind::Offset, "round", "offset"},
        std::tuple{FittingKind::Transition, "round", "transition"}}) {
    window_->ChooseKind(kind);
    if (kind != FittingKind::Transition) {
      type({{"--shape", QString::fromLatin1(shape)}, {"--radius", "300"}});
    }
    auto* preview = window_->findChild<PatternPreview*>(QStringLiteral("preview"));
    QVERIFY(preview->layout().has_value());
    if (kind != FittingKind::Transition) {
      QVERIFY(window_->fitting().has_value());
      // One part in the drawing for each entry in the fitting's pieces: a piece dropped or drawn
      // twice changes the count.
      QCOMPARE(preview->layout()->parts.size(), window_->fitting()->pieces.size());
      auto* sketch = window_->findChild<FittingSketchView*>(QStringLiteral("fittingSketch"));
      QVERIFY(sketch->isVisibleTo(window_.get()));
      QVERIFY(!sketch->sketch()->elevation.lines.empty());
      QVERIFY(!sketch->sketch()->plan.lines.empty());
    }
    // The layouts settle before the picture is taken.
    QTest::qWait(50);
    const QImage image = window_->grab().toImage();
    QVERIFY(!image.isNull());
    if (!shots.isEmpty()) image.save(QDir(shots).filePath(QString::fromLatin1(name) + ".png"));
    if (kind != FittingKind::Transition) {
      auto* views = window_->findChild<QTabWidget*>(QStringLiteral("views"));
      views->setCurrentIndex(1);
      // Runs the event loop so that the newly chosen tab is laid out before it is grabbed.
      QTest::qWait(50);
      const QImage formed = window_->grab().toImage();
      QVERIFY(!formed.isNull());
      if (!shots.isEmpty()) {
        formed.save(QDir(shots).filePath(QString::fromLatin1(name) + "-3d.png"));
      }
      // Back to the first tab, so that the next fitting's first picture shows the drawing and not
      // the 3D view.
      views->setCurrentIndex(0);
    }
  }
}

// Supplies main with an application object and runs the slots. The .moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FittingWindowTest)
#include "fitting_window_test.moc"
