// The precise-pattern window: reads its fields through the engine's readers, shows what the
// engine builds and hands the pattern to the exports; it computes nothing itself.
#include "precise_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "classic_comparison.h"
#include "dialog_seam.h"
#include "end_curves.h"
#include "export_file.h"
#include "fitting_exports.h"
#include "fitting_figures.h"
#include "fitting_form.h"
#include "fitting_sketch.h"
#include "fitting_sketch_view.h"
#include "fold_message.h"
#include "help_key.h"
#include "message_seam.h"
#include "nest_sheets_view.h"
#include "pattern_engine.h"
#include "pattern_exports.h"
#include "pattern_figures.h"
#include "pattern_file_name.h"
#include "pattern_preview.h"
#include "pattern_text.h"
#include "pdf_template.h"
#include "piece_3d_view.h"
#include "piece_fields.h"
#include "piece_file.h"
#include "piece_reading.h"
#include "precise_help.h"
#include "precision_warning.h"
#include "seam_lines.h"
#include "seam_picture.h"
#include "seam_presets.h"
#include "sections_sketch.h"
#include "shop_tables_view.h"

namespace {

using precise::PieceField;

// Runs the window in which a transition, an elbow or an offset is typed, developed, viewed, saved
// and exported. An edit marks the window modified and calls Recompute, which shows the fields of
// the chosen kind, reads their texts and then either shows the result or greys the last one and
// puts the reason on the status line. The result lives in pattern_ or fitting_, at most one of
// them set, and the exports work from these. Loading a piece fills the widgets without marking an
// edit and recomputes once at the end. The constructor has to create the widgets before its own
// Recompute, which touches nearly all of them.
const char* const kTitle = "Точная развертка";

// The window writes its figures and messages with the full stop, as the classic form does with its
// settings file read; a length is read with either mark.
constexpr char kDecimalMark = '.';

// Used when a field is made and again by ClearMarks, because MarkInvalid overwrites the tooltip
// with a fault's reason. A row without a tooltip gives an empty string, which shows none.
QString TooltipOf(PieceField which) {
  const char* tooltip = precise::FieldRow(which).tooltip;
  return tooltip != nullptr ? QString::fromUtf8(tooltip) : QString();
}

// The sheet sizes a shop stocks; the last choice leaves the field to the user.
const char* const kSheets[] = {"", "1000x2000", "1250x2500", "1500x3000"};
// Parallel to kSheets by index, with one entry more: indexes 0 to 3 name the sizes there, and
// index 4, «другой», lies past its end. ApplySheetChoice and SheetEdited recognise the user's own
// size by that, so a new size goes into both arrays at the same place, before the last name.
const char* const kSheetNames[] = {"нет", "1000 × 2000", "1250 × 2500", "1500 × 3000", "другой"};
constexpr int kSeamPictureSize = 96;
constexpr int kFiguresMinimumHeight = 120;
// What a window's title bar and frame, and a desktop's panel, take of the screen's height.
constexpr int kFrameAllowance = 60;

// A message of the engine or the exports, which words its reasons to follow a colon, as a sentence
// of its own on the status line or in a box.
QString Sentence(QString text) {
  // The test keeps text[0] from reaching into an empty string.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// The recent piece files in the settings.
const char* const kRecentKey = "precise/recentPieces";
const char* const kPieceFilter = "Файл детали (*.kvel)";

// setLayout hands the layout and the widgets in it to the group, which deletes them with itself.
QGroupBox* Group(const char* title, QLayout* layout) {
  auto* group = new QGroupBox(QString::fromUtf8(title));
  group->setLayout(layout);
  return group;
}

// A view under a line with its command button and a hint beside it.
QWidget* ViewWithCommand(QPushButton* command, QLabel* hint, QWidget* view) {
  auto* top = new QHBoxLayout;
  top->addWidget(command);
  // The stretch of 1 gives the hint the spare width, so the button keeps its natural size at the
  // left.
  top->addWidget(hint, 1);
  auto* area = new QVBoxLayout;
  area->setContentsMargins(0, 0, 0, 0);
  area->addLayout(top);
  area->addWidget(view, 1);
  auto* widget = new QWidget;
  // Until this call the button, the hint and the view have no parent from here; installing the
  // layout makes them children of the returned widget.
  widget->setLayout(area);
  return widget;
}

}  // namespace

// Builds the window in an order its helpers rely on, then computes once from the fields' initial
// texts. The Qt::Window flag makes it a window of its own even with an owner, which still deletes
// it. An empty builder is replaced by BuildFlatPattern with the window's decimal mark; one passed
// in takes over all building of transitions, for the live pattern as well as for the greyed one.
PreciseWindow::PreciseWindow(MessageSeam& messages, DialogSeam& dialogs, QWidget* owner,
                             PatternBuilder builder)
    : QWidget(owner, Qt::Window),
      files_(*this, dialogs, QString::fromUtf8(kTitle), QString::fromLatin1(kRecentKey)),
      messages_(messages),
      dialogs_(dialogs),
      builder_(builder ? std::move(builder) : PatternBuilder([](const precise::PieceInput& piece) {
        return precise::BuildFlatPattern(piece, kDecimalMark);
      })) {
  setWindowTitle(QString::fromUtf8(kTitle));
  setObjectName(QStringLiteral("PreciseWindow"));
  // F1 here explains this window, as it explains the classic form in the main window.
  AddHelpKey(this, QStringLiteral("preciseHelp"),
             [this] { messages_.showMessage(this, PreciseHelpText()); });

  sketch_ = new SectionsSketch(kDecimalMark);
  sketch_->setObjectName(QStringLiteral("sectionsSketch"));

  // What is developed first: it says which fields the column shows.
  kindChooser_ = new QComboBox;
  kindChooser_->setObjectName(QStringLiteral("fittingKind"));
  for (const auto& [kind, label] : {std::pair{precise::FittingKind::Transition, "Переход"},
                                    std::pair{precise::FittingKind::Elbow, "Колено"},
                                    std::pair{precise::FittingKind::Offset, "Утка"}}) {
    // The item's data is the engine's name of the kind, which kind() turns back into the
    // enumerator and ChooseKind searches for. The labels can therefore be reworded freely, but not
    // the data.
    kindChooser_->addItem(QString::fromUtf8(label),
                          QString::fromLatin1(precise::FittingKindName(kind)));
  }
  kindChooser_->setToolTip(
      QStringLiteral("Что развертывается: переход между двумя сечениями, колено или утка"));
  // Connected after the items are in: the first addItem moves the index from -1 to 0 and would
  // signal, running Recompute while transitionFields_ and the other widgets do not exist yet.
  connect(kindChooser_, &QComboBox::currentIndexChanged, this, [this] {
    Edited();
    Recompute();
  });
  auto* kindRow = new QFormLayout;
  kindRow->addRow(QStringLiteral("Деталь"), kindChooser_);

  auto* transition = new QVBoxLayout;
  transition->setContentsMargins(0, 0, 0, 0);
  // CreateInputs has to come first. CreateSeams ends with SeamsEdited, which reads the kinds of
  // the ends from the choosers made here; without them the presets would be offered for the
  // default kinds.
  transition->addWidget(CreateInputs());
  transition->addWidget(CreateSeams());
  transitionFields_ = new QWidget;
  transitionFields_->setLayout(transition);
  fittingForm_ = new FittingForm;
  fittingForm_->setObjectName(QStringLiteral("fittingForm"));
  connect(fittingForm_, &FittingForm::edited, this, [this] {
    Edited();
    Recompute();
  });

  auto* side = new QVBoxLayout;
  side->setContentsMargins(0, 0, 0, 0);
  side->addLayout(kindRow);
  side->addWidget(transitionFields_);
  side->addWidget(fittingForm_);
  side->addStretch(1);

  auto* columns = new QHBoxLayout;
  auto* sideWidget = new QWidget;
  sideWidget->setLayout(side);
  sideWidget->setFixedWidth(470);
  // The fields' column scrolls where the screen is lower than all of it.
  auto* sideScroll = new QScrollArea;
  sideScroll->setWidget(sideWidget);
  sideScroll->setWidgetResizable(true);
  sideScroll->setFrameShape(QFrame::NoFrame);
  sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The vertical bar's width is added to the column's 470 pixels: with the horizontal bar switched
  // off, a bar lying over the column would hide the right ends of the fields with no way to scroll
  // to them.
  sideScroll->setFixedWidth(470 + sideScroll->verticalScrollBar()->sizeHint().width());
  columns->addWidget(sideScroll);
  // The sketch of the ends over the pictures, where the fields' column has no room left; the
  // figures under the pictures, as tall as the user drags them.
  auto* pictures = new QVBoxLayout;
  pictures->addWidget(sketch_, 0, Qt::AlignLeft);
  fittingSketch_ = new FittingSketchView;
  fittingSketch_->setObjectName(QStringLiteral("fittingSketch"));
  pictures->addWidget(fittingSketch_, 0, Qt::AlignLeft);
  auto* split = new QSplitter(Qt::Vertical);
  split->setObjectName(QStringLiteral("picturesAndFigures"));
  // Keeps the user from dragging the splitter until the pictures or the figures vanish.
  split->setChildrenCollapsible(false);
  split->addWidget(CreatePreviewArea());
  split->addWidget(CreateFigures());
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  pictures->addWidget(split, 1);
  columns->addLayout(pictures, 1);

  foldWarning_ = new QLabel;
  foldWarning_->setObjectName(QStringLiteral("foldWarning"));
  foldWarning_->setWordWrap(true);
  foldWarning_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
  foldWarning_->hide();

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setFrameShape(QFrame::StyledPanel);

  auto* whole = new QVBoxLayout(this);
  // The bar is attached to the layout, not added as a row, so it spans the top outside the
  // margins. CreateMenu also creates the order actions that ShowKind enables or disables during
  // Recompute.
  whole->setMenuBar(CreateMenu());
  whole->addLayout(columns, 1);
  // The files' commands along the bottom, in sight whatever the fields' column scrolls to.
  whole->addWidget(CreateCommands());
  whole->addWidget(foldWarning_);
  whole->addWidget(status_);
  // Room for the pattern beside the fields, within a small laptop screen (1280 × 800) with the
  // window's title bar and the desktop's panel.
  resize(QSize(1240, 800).boundedTo(screen()->availableSize() - QSize(0, kFrameAllowance)));

  // Last, since it writes to the status line, the warning, the export buttons and the paper box,
  // all created above. Edited is not called, so the window opens unmodified.
  Recompute();
  UpdateTitle();
}

// Builds the file menu through one helper that names, binds and connects an action and returns it.
// The returned pointer is kept just for the two order commands, which are shown, hidden and
// renamed later.
QMenuBar* PreciseWindow::CreateMenu() {
  auto* bar = new QMenuBar;
  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  file->setObjectName(QStringLiteral("fileMenu"));
  const auto add = [this, file](const char* text, const char* name, QKeySequence keys, auto run) {
    QAction* action = file->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window's own shortcuts, whichever of its widgets has the focus.
    addAction(action);
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  add("&Новая деталь", "newPiece", QKeySequence::New, [this] { NewPiece(); });
  add("&Открыть…", "openPiece", QKeySequence::Open, [this] { OpenPiece(); });
  QMenu* recent = file->addMenu(QStringLiteral("Последние файлы"));
  recent->setObjectName(QStringLiteral("recentPieces"));
  files_.KeepRecentMenu(recent, [this](const QString& path) { OpenPieceFile(path); });
  file->addSeparator();
  add("&Сохранить", "savePiece", QKeySequence::Save, [this] { SavePiece(); });
  add("Сохранить &как…", "savePieceAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this] { SavePieceAs(); });
  file->addSeparator();
  // The function is tested when the action is triggered, not here, because SetOrderCommands
  // supplies it only after construction.
  openOrder_ = add("За&каз…", "openOrder", QKeySequence(), [this] {
    if (openOrderCommand_) openOrderCommand_();
  });
  toOrder_ = add("&Добавить в заказ", "addToOrder", QKeySequence(), [this] { HandToOrder(); });
  // Both order commands stay hidden until SetOrderCommands or EditOrderRow gives them something to
  // call.
  openOrder_->setVisible(false);
  toOrder_->setVisible(false);
  file->addSeparator();
  add("&Закрыть", "closeWindow", QKeySequence::Close, [this] { close(); });
  return bar;
}

// Connects the window to an order; an empty function hides its command again.
void PreciseWindow::SetOrderCommands(std::function<void()> open_order,
                                     std::function<void(const precise::PieceInput&)> add_to_order) {
  openOrderCommand_ = std::move(open_order);
  addToOrder_ = std::move(add_to_order);
  openOrder_->setVisible(static_cast<bool>(openOrderCommand_));
  // The second command stays visible while a row is being edited, even without an add_to_order:
  // HandToOrder then has putBack_ to call.
  toOrder_->setVisible(putBack_ || addToOrder_);
}

// Turns the window to a row of an order: the order command now writes the piece back through
// put_back instead of adding a new one. Nothing here clears putBack_ afterwards, so this holds for
// the rest of the window's life unless the method is called again.
void PreciseWindow::EditOrderRow(const precise::PieceInput& piece, const QString& name,
                                 std::function<bool(const precise::PieceInput&)> put_back) {
  putBack_ = std::move(put_back);
  orderRow_ = name;
  toOrder_->setText(QStringLiteral("&Записать в заказ"));
  toOrder_->setVisible(true);
  ShowPiece(piece);
  // With no file of its own the piece is titled by orderRow_, so the path has to be cleared before
  // UpdateTitle. The mark is cleared because the fields now equal the row.
  pieceFile_.clear();
  setWindowModified(false);
  UpdateTitle();
}

// Reads the fields over a default piece and hands the result on. The first text that cannot be
// read stops it with a message, and neither callback is called.
void PreciseWindow::HandToOrder() {
  const precise::LenientReading reading =
      precise::ReadPieceLeniently({}, TypedTexts(false), kDecimalMark);
  if (!reading.faults.empty()) {
    messages_.showError(this, std::string("Деталь не передана в заказ: ") +
                                  FieldMessage(reading.faults.front()).toStdString());
    return;
  }
  // Writing back takes precedence over adding, so an edited row does not also appear in the order
  // a second time. A false result means the row is gone: the window then stays marked as modified.
  // On success the mark is cleared only when the piece has no file, since a file on disk would
  // still hold the older values.
  if (putBack_) {
    if (!putBack_(reading.piece)) {
      messages_.showError(this, "Деталь не записана: этой строки больше нет в заказе");
      return;
    }
    // The order holds the piece now; its window asks about saving it.
    if (pieceFile_.isEmpty()) setWindowModified(false);
    SetStatus(QStringLiteral("Деталь записана в заказ."));
    return;
  }
  if (addToOrder_) {
    addToOrder_(reading.piece);
    SetStatus(QStringLiteral("Деталь добавлена в заказ."));
  }
}

QStringList PreciseWindow::RecentPieceFiles() {
  return DocumentFiles::Recent(QString::fromLatin1(kRecentKey));
}

// Picks the title by precedence: the piece's file, then the order row, then the caption of what is
// built now. Qt shows the "[*]" as an asterisk while the window is modified and hides it
// otherwise, so a changed a.kvel reads "a.kvel* — Точная развертка". A title set without the
// placeholder could not show the mark.
void PreciseWindow::UpdateTitle() {
  // The file and its unsaved mark first, as every desktop program names its document.
  if (pieceFile_.isEmpty() && !orderRow_.isEmpty()) {
    setWindowTitle(orderRow_ + QStringLiteral(" (заказ)[*] — ") + QString::fromUtf8(kTitle));
    return;
  }
  if (!pieceFile_.isEmpty()) {
    setWindowTitle(QFileInfo(pieceFile_).fileName() + QStringLiteral("[*] — ") +
                   QString::fromUtf8(kTitle));
    return;
  }
  QString title = QString::fromUtf8(kTitle) + QStringLiteral("[*]");
  // While the fields give no result, fitting_ and pattern_ are empty and the title stays without a
  // caption, so it does not describe an earlier piece.
  if (kind() != precise::FittingKind::Transition) {
    if (fitting_)
      title += QStringLiteral(" — ") + QString::fromStdString(FittingCaption(*fitting_));
  } else if (pattern_) {
    title += QStringLiteral(" — ") + QString::fromStdString(PieceCaption(pattern_->input()));
  }
  setWindowTitle(title);
}

// Called by the widgets' change handlers. showingPiece_ is true while a piece is being put into
// the fields, which is not an edit by the user.
void PreciseWindow::Edited() {
  if (showingPiece_ || isWindowModified()) return;
  setWindowModified(true);
}

// Asks about unsaved changes before they are lost; false means that the caller has to stop. The
// save it is given, SavePiece, returns false when the user gives up the file dialog, when the
// piece is refused or when writing fails, so a failed save can be told from a finished one.
bool PreciseWindow::MayLeaveChanges() {
  return files_.MayLeaveChanges(
      pieceFile_.isEmpty()
          ? QStringLiteral("Сохранить изменения новой детали?")
          : QStringLiteral("Сохранить изменения в «%1»?").arg(QFileInfo(pieceFile_).fileName()),
      [this] { return SavePiece(); });
}

void PreciseWindow::closeEvent(QCloseEvent* event) {
  if (MayLeaveChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Puts a transition into the widgets. Signals are blocked while the texts change, since otherwise
// each setText would recompute a mixture of the old piece and the new one. What the signals would
// have started is then called by hand, once: the preset and the picture, the sheet box, the
// pattern.
void PreciseWindow::ShowPiece(const precise::PieceInput& piece) {
  showingPiece_ = true;
  {
    const QSignalBlocker quiet(kindChooser_);
    kindChooser_->setCurrentIndex(kindChooser_->findData(
        QString::fromLatin1(precise::FittingKindName(precise::FittingKind::Transition))));
  }
  for (const Chooser& c : choosers_) {
    const QSignalBlocker quiet(c.box);
    // std::get throws if the row's value is not a string, so a row that gets a chooser must yield
    // the engine's name of the choice. findData gives -1 for a name that is not among the items,
    // which leaves the box blank.
    c.box->setCurrentIndex(c.box->findData(
        QString::fromStdString(std::get<std::string>(precise::FieldRow(c.which).value(piece)))));
  }
  for (const Field& f : fields_) {
    const QSignalBlocker quiet(f.edit);
    f.edit->setText(QString::fromStdString(precise::FieldTextOf(piece, f.which)));
  }
  SeamsEdited();
  SheetEdited();
  Recompute();
  showingPiece_ = false;
}

// Starts afresh within the kind chosen, so a new elbow is an elbow at its defaults and not a
// transition. Nothing is touched when the user wants to keep the changes.
void PreciseWindow::NewPiece() {
  if (!MayLeaveChanges()) return;
  if (kind() == precise::FittingKind::Transition) {
    ShowPiece(precise::PieceInput{});
  } else {
    // A new fitting of the kind chosen, every field at its default.
    precise::FittingInput fresh;
    fresh.kind = kind();
    // The flag keeps a change signalled by the form while it is being filled from marking the new
    // fitting as modified.
    showingPiece_ = true;
    fittingForm_->ShowInput(fresh);
    Recompute();
    showingPiece_ = false;
  }
  pieceFile_.clear();
  setWindowModified(false);
  UpdateTitle();
  // Comes after the recomputing, which writes its own outcome to the status line and would cover
  // this message.
  SetStatus(QStringLiteral("Новая деталь."));
}

void PreciseWindow::OpenPiece() {
  if (!MayLeaveChanges()) return;
  const QString path = dialogs_.openFileName(this, QStringLiteral("Открыть деталь"), folder_.path(),
                                             QString::fromUtf8(kPieceFilter));
  if (path.isEmpty()) return;
  // The question is asked: the piece opens over the changes the user let go.
  LoadPiece(path, false);
}

// The entry for a path already known, as from the recent files menu, where nobody has asked about
// unsaved changes yet.
bool PreciseWindow::OpenPieceFile(const QString& path) { return LoadPiece(path, true); }

// Reads the whole file before a widget changes, so a file that fails leaves the window's piece as
// it was. With ask set, the question about unsaved changes comes after the reading: a broken file
// is reported without making the user decide about the changes first.
bool PreciseWindow::LoadPiece(const QString& path, bool ask) {
  precise::AnyPieceFromFile read;
  try {
    read = precise::ReadAnyPieceFile(QFile::encodeName(path).toStdString(), kDecimalMark);
  } catch (const precise::PieceFileError& error) {
    // The message names the file as the user knows it.
    messages_.showError(this, error.what());
    SetStatus(Sentence(QString::fromUtf8(error.what())));
    return false;
  }
  if (ask && !MayLeaveChanges()) return false;
  if (read.kind == precise::FittingKind::Transition) {
    ShowPiece(read.transition.piece);
  } else {
    // The window turns to the file's fitting.
    showingPiece_ = true;
    {
      // Without the blocker the new index would recompute from the form's old texts and then again
      // after ShowInput.
      const QSignalBlocker quiet(kindChooser_);
      kindChooser_->setCurrentIndex(
          kindChooser_->findData(QString::fromLatin1(precise::FittingKindName(read.kind))));
    }
    fittingForm_->ShowInput(read.fitting);
    Recompute();
    showingPiece_ = false;
  }
  // Set once the piece is in the fields, so a failed or declined opening keeps the former file.
  // The folder follows the file, and later dialogs and suggested names start there.
  pieceFile_ = QFileInfo(path).absoluteFilePath();
  folder_ = QFileInfo(path).absoluteDir();
  setWindowModified(false);
  UpdateTitle();
  files_.Remember(path);
  SetStatus(QStringLiteral("Открыт файл %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

// Writes to the known file without asking, or falls back to the dialog for a piece that has none.
bool PreciseWindow::SavePiece() {
  return pieceFile_.isEmpty() ? SavePieceAs() : WritePieceFile(pieceFile_);
}

// Suggests the current file, or a name made from the piece. A fitting that cannot be built has no
// dimensions to name it by, so the kind's name stands in; a transition is read leniently, with the
// defaults in place of fields that do not read.
bool PreciseWindow::SavePieceAs() {
  const std::string stem =
      kind() != precise::FittingKind::Transition
          ? (fitting_ ? FittingFileStem(*fitting_) : precise::FittingKindName(kind()))
          : PatternFileStem(precise::ReadPieceLeniently({}, TypedTexts(false), kDecimalMark).piece);
  const QString suggested =
      pieceFile_.isEmpty()
          ? folder_.filePath(QString::fromStdString(stem) + QStringLiteral(".kvel"))
          : pieceFile_;
  QString path = dialogs_.saveFileName(this, QStringLiteral("Сохранить деталь"), suggested,
                                       QString::fromUtf8(kPieceFilter));
  if (path.isEmpty()) return false;
  // A name typed without the extension gets it: "box" becomes "box.kvel", while "box.KVEL" stays,
  // as the comparison ignores case.
  if (!path.endsWith(QStringLiteral(".kvel"), Qt::CaseInsensitive)) path += QStringLiteral(".kvel");
  return WritePieceFile(path);
}

// Checks, writes and only then adopts the path. On a refusal or a failed write it returns false
// with pieceFile_ and the modified mark untouched, so closing the window still asks about the
// changes.
bool PreciseWindow::WritePieceFile(const QString& path) {
  // Only a piece that reads and keeps its rules is kept: the file opens as it was saved.
  std::string text;
  QString problem;
  if (kind() == precise::FittingKind::Transition) {
    const precise::LenientReading reading =
        precise::ReadPieceLeniently({}, TypedTexts(false), kDecimalMark);
    std::vector<precise::PieceInputError> problems = reading.faults;
    // The rules are checked only when each text was read: otherwise the piece holds defaults where
    // the faults are, and a broken rule could be reported for a value the user never typed.
    if (problems.empty()) problems = precise::PieceProblems(reading.piece, kDecimalMark);
    if (!problems.empty()) problem = FieldMessage(problems.front());
    text = precise::PieceFileText(reading.piece);
  } else {
    const precise::LenientFittingReading reading = ReadFittingFields();
    try {
      // Throwing the reading fault sends it through the same handler as a rule broken in
      // BuildFitting. The fitting built below is discarded: the call is there for the error it
      // throws.
      if (!reading.faults.empty()) throw reading.faults.front();
      precise::BuildFitting(reading.input, kDecimalMark);
    } catch (const precise::FittingInputError& error) {
      problem = FittingMessage(error);
    }
    text = precise::FittingFileText(reading.input);
  }
  // The file's text is already composed at this point, but it goes nowhere when there is a
  // problem.
  if (!problem.isEmpty()) {
    const QString reason = QStringLiteral("Деталь не сохранена: ") + problem;
    messages_.showError(this, reason.toStdString());
    SetStatus(reason);
    return false;
  }
  if (const auto failure =
          exports::WriteExportFiles({{QFile::encodeName(path).toStdString(), text}})) {
    messages_.showError(this, *failure);
    SetStatus(QString::fromStdString(*failure));
    return false;
  }
  pieceFile_ = QFileInfo(path).absoluteFilePath();
  folder_ = QFileInfo(path).absoluteDir();
  setWindowModified(false);
  UpdateTitle();
  files_.Remember(path);
  SetStatus(QStringLiteral("Записан файл %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

// Makes the edit of one row, wires it and records it in fields_, through which field, TypedTexts
// and ClearMarks find it. With beside given, that widget shares the row, in front of the edit.
QLineEdit* PreciseWindow::AddField(QFormLayout* form, const precise::PieceFieldRow& row,
                                   QWidget* beside) {
  // The initial text is written with the full stop, the window's own mark.
  auto* edit = new QLineEdit(QString::fromUtf8(row.initial));
  edit->setObjectName(QString::fromLatin1(row.name));
  if (row.empty_hint != nullptr) edit->setPlaceholderText(QString::fromUtf8(row.empty_hint));
  edit->setToolTip(TooltipOf(row.field));
  // The last field typed and the last tilt typed are stored before Recompute because
  // MarkBrokenRules reads both in that run: the first chooses the reason to explain, the second
  // decides which tilt is blamed. The initial text was set before the connection, so creating a
  // field starts no recomputing.
  connect(edit, &QLineEdit::textChanged, this, [this, which = row.field] {
    Edited();
    lastEdited_ = which;
    if (which == PieceField::TiltX || which == PieceField::TiltY) lastTilt_ = which;
    Recompute();
  });
  // A dimension in "мм" ends up with the bare label under the group's heading, whereas one in
  // degrees, or a field of the seams' group, keeps its unit after a comma.
  QString label = QString::fromUtf8(row.label);
  if (*row.unit != '\0') label += QStringLiteral(", ") + QString::fromUtf8(row.unit);
  if (beside == nullptr) {
    // The group says "мм" once; a field in another unit (a tilt's degrees) says its own.
    const bool millimetres_said =
        row.group == precise::FieldGroup::Dimensions && std::string_view(row.unit) == "мм";
    form->addRow(millimetres_said ? QString::fromUtf8(row.label) : label, edit);
  } else {
    auto* line = new QHBoxLayout;
    line->addWidget(beside);
    line->addWidget(edit, 1);
    form->addRow(label, line);
  }
  fields_.push_back({row.field, edit});
  return edit;
}

QWidget* PreciseWindow::CreateInputs() {
  auto* form = new QFormLayout;
  // Kept because ShowFieldsOfKinds hides and shows whole rows, the label included, through this
  // layout.
  dimensions_ = form;
  // The kinds of the ends first: they say which of the sizes below are asked for.
  for (const PieceField kind : {PieceField::Lower, PieceField::Upper}) {
    form->addRow(QString::fromUtf8(precise::FieldRow(kind).label),
                 CreateChooser(precise::FieldRow(kind)));
  }
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (row.group != precise::FieldGroup::Dimensions) continue;
    if (row.field == PieceField::Lower || row.field == PieceField::Upper) continue;
    // A row with a list of choices becomes a chooser and is recorded in choosers_, not in fields_,
    // so field() returns null for it.
    if (!row.choices.empty()) {
      form->addRow(QString::fromUtf8(row.label), CreateChooser(row));
      continue;
    }
    AddField(form, row);
  }
  // Only on the user's word: taking the five dimensions silently would mix them with this
  // window's offsets.
  takeFromForm_ = new QPushButton(QStringLiteral("Взять размеры из основного окна"));
  takeFromForm_->setObjectName(QStringLiteral("takeFromForm"));
  takeFromForm_->setToolTip(
      QStringLiteral("S, H, Dv, L1 и L2 из полей основного окна; смещения и деления остаются"));
  takeFromForm_->hide();
  // The texts are fetched at the click, so they are the ones the main window holds at that moment.
  // StartFrom blocks the edits' signals, which is why Edited has to be called here.
  connect(takeFromForm_, &QPushButton::clicked, this, [this] {
    if (!formTexts_) return;
    StartFrom(formTexts_());
    Edited();
  });
  form->addRow(takeFromForm_);
  return Group("Размеры, мм", form);
}

// Ties three controls to two text fields in both directions. Choosing a preset, a side or a sheet
// writes the field; typing in the field sets the controls to match. The way back runs with the
// controls' signals blocked, so the two directions do not chase each other. The texts remain what
// is read, saved and built.
QWidget* PreciseWindow::CreateSeams() {
  preset_ = new QComboBox;
  preset_->setObjectName(QStringLiteral("seamPreset"));  // filled by SeamsEdited for the kinds
  side_ = new QComboBox;
  side_->setObjectName(QStringLiteral("seamSide"));
  side_->setToolTip(QStringLiteral("Сторона, на середине которой лежит первый шов"));
  // An item's position is its index in kSides, which ApplyPreset and SeamsEdited use directly, so
  // the order has to stay the same.
  for (const precise::Side side : precise::kSides) {
    side_->addItem(QString::fromLatin1(precise::SideName(side)));
  }
  seamPicture_ = new QLabel;
  seamPicture_->setObjectName(QStringLiteral("seamPicture"));
  seamPicture_->setToolTip(QStringLiteral("Швы в плане, со стороны круга: красные линии"));

  auto* choice = new QFormLayout;
  choice->addRow(QStringLiteral("Деление"), preset_);
  choice->addRow(QStringLiteral("Сторона шва"), side_);
  auto* top = new QHBoxLayout;
  top->addLayout(choice, 1);
  top->addWidget(seamPicture_);

  sheetChoice_ = new QComboBox;
  sheetChoice_->setObjectName(QStringLiteral("sheetChoice"));
  for (const char* name : kSheetNames) sheetChoice_->addItem(QString::fromUtf8(name));
  auto* form = new QFormLayout;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (row.group != precise::FieldGroup::SeamsAndAllowances) continue;
    QLineEdit* edit = AddField(form, row, row.field == PieceField::Sheet ? sheetChoice_ : nullptr);
    if (row.field == PieceField::Seams)
      connect(edit, &QLineEdit::textChanged, this, &PreciseWindow::SeamsEdited);
    if (row.field == PieceField::Sheet)
      connect(edit, &QLineEdit::textChanged, this, &PreciseWindow::SheetEdited);
  }
  connect(preset_, &QComboBox::currentIndexChanged, this, &PreciseWindow::ApplyPreset);
  connect(side_, &QComboBox::currentIndexChanged, this, &PreciseWindow::ApplyPreset);
  connect(sheetChoice_, &QComboBox::currentIndexChanged, this, &PreciseWindow::ApplySheetChoice);

  auto* whole = new QVBoxLayout;
  whole->addLayout(top);
  whole->addLayout(form);
  // No text has changed yet, so nothing has signalled: this call fills the preset list and draws
  // the first picture.
  SeamsEdited();
  return Group("Швы и припуски", whole);
}

// Writes the lines of the chosen preset and side into the seams field. A changed text signals, and
// that is what marks the edit and rebuilds the pattern.
void PreciseWindow::ApplyPreset() {
  const auto presets = precise::SeamPresets();
  // The data is the index in SeamPresets, not the item's position in the box: presets that do not
  // suit the ends are left out, so the third item may be the fifth preset.
  const int chosen = preset_->currentData().toInt();
  if (chosen < 0) return;  // the user's own lines stay as typed
  const auto index = static_cast<std::size_t>(chosen);
  const std::vector<std::string> seams = precise::PresetSeams(
      presets[index].preset, precise::kSides[static_cast<std::size_t>(side_->currentIndex())]);
  field(PieceField::Seams)->setText(QString::fromStdString(precise::JoinSeamList(seams)));
}

// Brings the picture, the list of presets and the side into line with the typed seams and the
// kinds of the ends. It runs when the text changes and also from ShowFieldsOfKinds, because other
// kinds allow other presets for the same text.
void PreciseWindow::SeamsEdited() {
  const std::vector<std::string> seams =
      precise::SplitSeamList(field(PieceField::Seams)->text().toStdString());
  precise::PieceInput kinds;
  ReadKinds(kinds);
  seamPicture_->setPixmap(SeamPicture(seams, kinds.lower, kinds.upper, kSeamPictureSize));
  // The presets the kinds of the ends allow, then the user's own lines.
  const auto presets = precise::SeamPresets();
  // Clearing, filling and setting the boxes would signal, and ApplyPreset would answer by
  // overwriting the lines the user is typing.
  const QSignalBlocker quiet_preset(preset_);
  const QSignalBlocker quiet_side(side_);
  preset_->clear();
  for (std::size_t p = 0; p < presets.size(); ++p) {
    if (precise::PresetApplies(presets[p].preset, kinds)) {
      preset_->addItem(QString::fromUtf8(presets[p].name), static_cast<int>(p));
    }
  }
  preset_->addItem(QStringLiteral("свои линии"), -1);
  // The preset and side that give these very lines, else the user's own.
  int preset = preset_->count() - 1;
  // Kept when no preset matches, so the side does not jump while own lines are typed.
  int side = side_->currentIndex();
  // The search starts from the last item, the user's own lines, and ends once preset has moved off
  // it. With two presets the count is 3 and preset is 2; a match at item 1 sets it to 1, the
  // condition fails and the loop stops. Where several sides give the same lines, the first in
  // kSides wins.
  for (int item = 0; item + 1 < preset_->count() && preset == preset_->count() - 1; ++item) {
    const auto p = static_cast<std::size_t>(preset_->itemData(item).toInt());
    for (int s = 0; s < static_cast<int>(precise::kSides.size()); ++s) {
      // The lists are compared element by element, so the same lines in another order count as the
      // user's own.
      if (precise::PresetSeams(presets[p].preset, precise::kSides[static_cast<std::size_t>(s)]) ==
          seams) {
        preset = item;
        side = s;
        break;
      }
    }
  }
  preset_->setCurrentIndex(preset);
  side_->setCurrentIndex(side);
}

void PreciseWindow::ApplySheetChoice() {
  const auto index = static_cast<std::size_t>(sheetChoice_->currentIndex());
  // True for «другой», whose index 4 is past the four sizes, and for -1, which becomes a huge
  // value in the cast. The text stays as it is and the cursor goes to the field for typing. Index
  // 0 writes the empty size instead, meaning no sheet.
  if (index >= std::size(kSheets)) {
    field(PieceField::Sheet)->setFocus();
    return;
  }
  field(PieceField::Sheet)->setText(QString::fromLatin1(kSheets[index]));
}

void PreciseWindow::SheetEdited() {
  const QString text = field(PieceField::Sheet)->text().trimmed();
  // Starts at «другой» and moves to a size only on an exact match: "1250x2500" selects item 2, a
  // blank field item 0, and "2500x1250" stays with «другой».
  int choice = static_cast<int>(std::size(kSheets));
  for (std::size_t i = 0; i < std::size(kSheets); ++i) {
    if (text == QString::fromLatin1(kSheets[i])) choice = static_cast<int>(i);
  }
  // Without the blocker, an own size typed in the field would select «другой» and so run
  // ApplySheetChoice, and each change of item would write back into the text being edited.
  const QSignalBlocker quiet(sheetChoice_);
  sheetChoice_->setCurrentIndex(choice);
}

QComboBox* PreciseWindow::CreateChooser(const precise::PieceFieldRow& row) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(row.name));
  box->setToolTip(TooltipOf(row.field));
  // The item's data is the name the engine reads; the text is what the user reads.
  for (const precise::FieldChoice& choice : row.choices) {
    box->addItem(QString::fromUtf8(choice.label), QString::fromLatin1(choice.name));
  }
  // Set before the connection below, so the initial choice neither marks an edit nor recomputes a
  // window that is still being built.
  box->setCurrentIndex(box->findData(QString::fromLatin1(row.initial)));
  connect(box, &QComboBox::currentIndexChanged, this, [this] {
    Edited();
    Recompute();
  });
  choosers_.push_back({row.field, box});
  return box;
}

QWidget* PreciseWindow::CreateCommands() {
  auto* grid = new QGridLayout;
  // Makes a button and records it in exportButtons_, the list that is switched off when there is
  // nothing to export. A null run leaves the click unconnected, as the save buttons need to carry
  // their format along.
  const auto button = [this](const char* text, const char* name, void (PreciseWindow::*run)()) {
    auto* made = new QPushButton(QString::fromUtf8(text));
    made->setObjectName(QString::fromLatin1(name));
    if (run != nullptr) connect(made, &QPushButton::clicked, this, run);
    exportButtons_.push_back(made);
    return made;
  };
  // One row in the order of the format table; a template's paper and the print command, which
  // tiles the printer's paper as the template does, follow the template's button.
  int cell = 0;
  const auto place = [grid, &cell](QWidget* widget) { grid->addWidget(widget, 0, cell++); };
  for (const exports::ExportFormatRow& format : exports::kExportFormats) {
    if (format.save_label == nullptr) continue;
    QPushButton* save = button(format.save_label, "", nullptr);
    // The name is more than a label for lookups: ShowFitting recognises the formats a fitting can
    // be written in by comparing it.
    save->setObjectName(QString::fromStdString(exports::SaveButtonName(format)));
    // Captures a reference to the row in kExportFormats itself, not to a copy in the loop, so it
    // stays valid after the loop ends.
    connect(save, &QPushButton::clicked, this, [this, &format] { Save(format); });
    place(save);
    if (!format.takes_paper) continue;
    // At least one format has to take paper, since the methods that show a result use paper_
    // without testing it for null. A second such format would replace the pointer, and Save would
    // then read the newer box alone.
    paper_ = new QComboBox;
    paper_->setObjectName(QStringLiteral("paper"));
    paper_->setToolTip(QStringLiteral("Бумага шаблона %1: листы, по которым он разбивается 1:1")
                           .arg(QString::fromLatin1(format.name)));
    // The position in the box is the index in kPapers that Save uses.
    for (const exports::PaperRow& row : exports::kPapers) {
      paper_->addItem(QString::fromUtf8(row.label));
    }
    place(paper_);
    place(button("Печать…", "print", &PreciseWindow::Print));
  }
  return Group("Экспорт и печать (масштаб 1:1)", grid);
}

QWidget* PreciseWindow::CreateFigures() {
  figures_ = new QFormLayout;
  figures_->setRowWrapPolicy(QFormLayout::WrapLongRows);
  auto* group = Group("Показатели", figures_);
  auto* scroll = new QScrollArea;
  scroll->setWidget(group);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Some rows in sight however low the pane is dragged.
  scroll->setMinimumHeight(kFiguresMinimumHeight);
  return scroll;
}

QWidget* PreciseWindow::CreatePreviewArea() {
  preview_ = new PatternPreview;
  preview_->setObjectName(QStringLiteral("preview"));
  auto* fit = new QPushButton(QStringLiteral("Вписать"));
  fit->setObjectName(QStringLiteral("fit"));
  connect(fit, &QPushButton::clicked, preview_, &PatternPreview::Fit);
  auto* hint =
      new QLabel(QStringLiteral("Колесо мыши — масштаб у курсора, перетаскивание — сдвиг"));

  // ShowKind and ShowFitting address the tabs by position: 0 the pattern, 1 the piece in 3D, 2 the
  // nesting, 3 the shop tables. A tab inserted among these shifts those numbers.
  auto* tabs = new QTabWidget;
  tabs->setObjectName(QStringLiteral("views"));
  tabs->addTab(ViewWithCommand(fit, hint, preview_), QStringLiteral("Развертка"));
  tabs->addTab(CreatePieceView(), QStringLiteral("Деталь в 3D"));
  nestView_ = new NestSheetsView(messages_, dialogs_);
  nestView_->setObjectName(QStringLiteral("nestView"));
  tabs->addTab(nestView_, QStringLiteral("Раскладка на листы"));
  shopTables_ = new ShopTablesView;
  shopTables_->setObjectName(QStringLiteral("shopTables"));
  tabs->addTab(shopTables_, QStringLiteral("Таблицы гибов и разметки"));
  views_ = tabs;
  return tabs;
}

QWidget* PreciseWindow::CreatePieceView() {
  pieceView_ = new Piece3dView;
  pieceView_->setObjectName(QStringLiteral("pieceView"));
  auto* standard = new QPushButton(QStringLiteral("Стандартный вид"));
  standard->setObjectName(QStringLiteral("standardView"));
  connect(standard, &QPushButton::clicked, pieceView_, &Piece3dView::StandardView);
  auto* hint = new QLabel(QStringLiteral(
      "Перетаскивание — поворот, колесо мыши — масштаб; лист толщиной S по нейтральному слою"));
  hint->setWordWrap(true);
  return ViewWithCommand(standard, hint, pieceView_);
}

// Returns null for a field that is shown as a chooser. MarkInvalid relies on that; the other
// callers ask for text fields and use the result directly.
QLineEdit* PreciseWindow::field(PieceField which) const {
  for (const Field& f : fields_) {
    if (f.which == which) return f.edit;
  }
  return nullptr;
}

QComboBox* PreciseWindow::chooser(PieceField which) const {
  for (const Chooser& c : choosers_) {
    if (c.which == which) return c.box;
  }
  return nullptr;
}

// Takes over the five classic dimensions that read as lengths. Given S "2" and H "abc", S is
// replaced and H keeps its text. The signals are blocked, so there is one recomputing at the end
// instead of five over half-replaced sizes, and the window is not marked as modified.
void PreciseWindow::StartFrom(const EditTexts& texts) {
  const std::pair<PieceField, const std::string*> classic[] = {
      {PieceField::S, &texts.S},   {PieceField::H, &texts.H},   {PieceField::Dv, &texts.Dv},
      {PieceField::L1, &texts.L1}, {PieceField::L2, &texts.L2},
  };
  for (const auto& [which, text] : classic) {
    try {
      precise::ParsePieceLength(which, *text, kDecimalMark);
    } catch (const precise::PieceInputError&) {
      continue;  // not a number: the field keeps what it holds
    }
    QLineEdit* edit = field(which);
    const QSignalBlocker quiet(edit);
    edit->setText(QString::fromStdString(*text));
  }
  Recompute();
}

// Supplies the source of the main window's texts and shows the button for it; an empty function
// hides the button, and the click handler tests for it as well.
void PreciseWindow::SetFormTexts(std::function<EditTexts()> form_texts) {
  formTexts_ = std::move(form_texts);
  takeFromForm_->setVisible(static_cast<bool>(formTexts_));
}

// A field with a hint for its empty state keeps the default when empty (divisions: 0, the engine
// chooses).
bool PreciseWindow::EmptyMeansDefault(const Field& f) const {
  return precise::FieldRow(f.which).empty_hint != nullptr && f.edit->text().trimmed().isEmpty();
}

// The choosers' names first (the kinds of the ends say which fields are read), then the fields
// that hold a value of their own; of the dimensions only, or all.
std::vector<precise::FieldText> PreciseWindow::TypedTexts(bool dimensions_only) const {
  std::vector<precise::FieldText> texts;
  // The choosers are included even when only dimensions are asked for, since their names decide
  // which sizes apply.
  for (const Chooser& c : choosers_) {
    texts.push_back({c.which, c.box->currentData().toString().toStdString()});
  }
  for (const Field& f : fields_) {
    if (dimensions_only && precise::FieldRow(f.which).group != precise::FieldGroup::Dimensions) {
      continue;
    }
    // A blank field with a hint is left out altogether, so a lenient reading keeps the value of
    // the piece it starts from. Other blank fields are passed on as empty texts, for the reader to
    // judge.
    if (!EmptyMeansDefault(f)) texts.push_back({f.which, f.edit->text().toStdString()});
  }
  return texts;
}

// The message with the field named by its label, as the user sees it beside the box.
QString PreciseWindow::FieldMessage(const precise::PieceInputError& error) const {
  return QString::fromUtf8(precise::FieldRow(error.field()).label) + QStringLiteral(": ") +
         QString::fromStdString(error.reason());
}

// Sets just the members the choosers stand for; the rest of the piece stays as the caller passed
// it.
void PreciseWindow::ReadKinds(precise::PieceInput& piece) const {
  for (const Chooser& c : choosers_) {
    precise::ReadPieceField(piece, c.which, c.box->currentData().toString().toStdString(),
                            kDecimalMark);
  }
}

void PreciseWindow::ShowFieldsOfKinds() {
  precise::PieceInput kinds;
  ReadKinds(kinds);
  for (const Field& f : fields_) {
    // The fields for seams and allowances sit in another form, so dimensions_ has no rows for
    // them.
    if (precise::FieldRow(f.which).group != precise::FieldGroup::Dimensions) continue;
    dimensions_->setRowVisible(f.edit, precise::FieldAsked(kinds, f.which));
  }
  for (const Chooser& c : choosers_) {
    dimensions_->setRowVisible(c.box, precise::FieldAsked(kinds, c.which));
  }
  if (seamPicture_ != nullptr) SeamsEdited();
}

// Gives the piece as typed, or throws the error to explain after marking the fields at fault.
// Faults of reading come first, and the rules are checked only on a piece whose texts were all
// read. Recompute catches what is thrown here together with the errors of the builder.
precise::PieceInput PreciseWindow::ReadPiece() {
  const precise::LenientReading reading =
      precise::ReadPieceLeniently({}, TypedTexts(false), kDecimalMark);
  // Every field that is not a number is marked; the first one is explained.
  for (const precise::PieceInputError& fault : reading.faults) {
    MarkInvalid(fault.field(), FieldMessage(fault));
  }
  if (!reading.faults.empty()) throw reading.faults.front();
  MarkBrokenRules(reading.piece);
  return reading.piece;
}

// Every field whose rule the piece breaks turns red with its reason at once; the status line
// explains the field just typed when it is one of them, else the first.
void PreciseWindow::MarkBrokenRules(const precise::PieceInput& piece) {
  std::vector<precise::PieceInputError> problems = precise::PieceProblems(piece, kDecimalMark);
  if (problems.empty()) return;
  // The two tilts break their pair's rule together: it is put down to the tilt typed last.
  const auto tilt_problem = [&problems](PieceField tilt) {
    return std::find_if(problems.begin(), problems.end(),
                        [tilt](const precise::PieceInputError& e) { return e.field() == tilt; });
  };
  const auto x = tilt_problem(PieceField::TiltX);
  const auto y = tilt_problem(PieceField::TiltY);
  if (x != problems.end() && y != problems.end() && x->reason() == y->reason()) {
    // With TiltY typed last the entry of TiltX is removed, so Y alone turns red, and the other way
    // round. Different reasons mean separate faults, and then both entries stay.
    problems.erase(lastTilt_ == PieceField::TiltY ? x : y);
  }
  // Taken after the erase, which shifts the elements and would leave an earlier pointer on the
  // wrong entry.
  const precise::PieceInputError* explained = &problems.front();
  for (const precise::PieceInputError& problem : problems) {
    MarkInvalid(problem.field(), FieldMessage(problem));
    if (problem.field() == lastEdited_) explained = &problem;
  }
  // throw copies the error, so it outlives the list that explained points into.
  throw *explained;
}

bool PreciseWindow::AutomaticDivisions() const {
  return field(PieceField::Divisions)->text().trimmed().isEmpty();
}

// Data that names no known kind counts as a transition.
precise::FittingKind PreciseWindow::kind() const {
  return precise::FittingKindNamed(kindChooser_->currentData().toString().toStdString())
      .value_or(precise::FittingKind::Transition);
}

// Signals are not blocked, so a change of kind acts like the user's own choice: it marks an edit
// and recomputes. Choosing the kind already shown does nothing.
void PreciseWindow::ChooseKind(precise::FittingKind kind) {
  kindChooser_->setCurrentIndex(
      kindChooser_->findData(QString::fromLatin1(precise::FittingKindName(kind))));
}

// Switches the fields, the sketch and the tabs between a transition and a fitting. Recompute calls
// it before reading anything, so the form is already set to the chosen kind when its texts are
// read.
void PreciseWindow::ShowKind() {
  const bool transition = kind() == precise::FittingKind::Transition;
  transitionFields_->setVisible(transition);
  fittingForm_->setVisible(!transition);
  if (!transition) fittingForm_->SetKind(kind());
  sketch_->setVisible(transition);
  fittingSketch_->setVisible(!transition);
  // The views a fitting has not yet: its 3D, its nesting and a transition's shop tables.
  const struct {
    // The position at which CreatePreviewArea adds the tab.
    int tab;
    const char* title;
    const char* why;
  } transition_only[] = {
      {2, "Раскладка на листы", "Раскладку частей колена и утки окно пока не делает"},
      {3, "Таблицы гибов и разметки", "У колена и утки нет линий гиба и разметки засечками"},
  };
  for (const auto& view : transition_only) {
    views_->setTabEnabled(view.tab, transition);
    views_->setTabText(view.tab, QString::fromUtf8(view.title) +
                                     (transition ? QString() : QStringLiteral(" — недоступно")));
    views_->setTabToolTip(view.tab, transition ? QString() : QString::fromUtf8(view.why));
  }
  if (transition) {
    // For a fitting the 3D tab is left to ShowFitting, which disables it when the view refuses the
    // shape; a return to a transition has to undo that here.
    views_->setTabEnabled(1, true);
    views_->setTabToolTip(1, QString());
  }
  // A change of kind can disable the tab in view, and then the flat pattern, which each kind has,
  // comes to the front.
  if (!views_->isTabEnabled(views_->currentIndex())) views_->setCurrentIndex(0);
  if (toOrder_ != nullptr) toOrder_->setEnabled(transition);
}

precise::LenientFittingReading PreciseWindow::ReadFittingFields() const {
  precise::FittingInput start;
  start.kind = kind();
  return precise::ReadFittingLeniently(start, fittingForm_->Texts());
}

QString PreciseWindow::FittingMessage(const precise::FittingInputError& error) const {
  return fittingForm_->LabelOf(error.option()) + QStringLiteral(": ") +
         QString::fromStdString(error.reason());
}

// All the texts that do not read are marked, and the first is explained. Only when they all read
// is the fitting built, and a rule broken there marks one field, as the error carries one option.
void PreciseWindow::RecomputeFitting() {
  fittingForm_->ClearMarks();
  const precise::LenientFittingReading reading = ReadFittingFields();
  for (const precise::FittingInputError& fault : reading.faults) {
    fittingForm_->MarkInvalid(fault.option(), FittingMessage(fault));
  }
  if (!reading.faults.empty()) {
    ShowNoFitting(FittingMessage(reading.faults.front()));
    return;
  }
  try {
    ShowFitting(precise::BuildFitting(reading.input, kDecimalMark));
  } catch (const precise::FittingInputError& error) {
    fittingForm_->MarkInvalid(error.option(), FittingMessage(error));
    ShowNoFitting(FittingMessage(error));
  }
}

// Stores the result before anything is shown from it and drops a transition's pattern, so Save and
// the title work from the fitting.
void PreciseWindow::ShowFitting(const precise::Fitting& fitting) {
  fitting_ = fitting;
  pattern_.reset();
  preview_->SetFitting(fitting);
  fittingSketch_->SetSketch(precise::SketchOfFitting(fitting, kDecimalMark));
  fittingSketch_->SetStale(false);
  // The formed fitting, unless its sheet would cross the bend's axis: the tab says so.
  const std::string refusal = pieceView_->SetFitting(fitting);
  // An empty refusal means the view took the fitting; otherwise its text becomes the tooltip of
  // the disabled tab.
  views_->setTabEnabled(1, refusal.empty());
  views_->setTabToolTip(1, QString::fromStdString(refusal));
  while (figures_->rowCount() > 0) figures_->removeRow(0);
  // The rows of the last run are already gone: removeRow deletes a row's widgets too, so the
  // labels do not pile up with each keystroke.
  for (const std::string& line : FittingSummaryLines(fitting, kDecimalMark)) {
    auto* text = new QLabel(QString::fromStdString(line));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->addRow(text);
  }
  foldWarning_->hide();
  // The files a fitting is written in; a template and printing are a transition's so far.
  for (QPushButton* button : exportButtons_) {
    // Each button is looked up by its name among the formats a fitting has; one whose name is not
    // found there is switched off.
    bool takes = false;
    for (const exports::ExportFormat format : exports::kFittingFormats) {
      takes = takes || button->objectName().toStdString() ==
                           exports::SaveButtonName(exports::FormatRow(format));
    }
    button->setEnabled(takes);
  }
  paper_->setEnabled(false);
  UpdateTitle();
  SetStatus(kind() == precise::FittingKind::Offset ? QStringLiteral("Утка построена.")
                                                   : QStringLiteral("Колено построено."));
}

// With both results empty there is nothing to export, although the preview and the sketch may
// still show the last fitting in its faded state.
void PreciseWindow::ShowNoFitting(const QString& reason) {
  fitting_.reset();
  pattern_.reset();
  // The last fitting built stays in sight, faded; a transition's drawing does not.
  if (!preview_->fitting()) preview_->SetPattern(std::nullopt);
  preview_->SetStale(true);
  fittingSketch_->SetStale(true);
  pieceView_->SetStale(true);
  while (figures_->rowCount() > 0) figures_->removeRow(0);
  foldWarning_->hide();
  for (QPushButton* button : exportButtons_) button->setEnabled(false);
  paper_->setEnabled(false);
  UpdateTitle();
  SetStatus(reason);
}

// The one way from the fields to a result. Rows are shown first, then old marks are cleared, then
// the texts are read: clearing any later would wipe the marks of this very run. A PieceInputError,
// from the reading or from the builder, marks its field; a NoPatternError has no field and goes to
// the status line alone.
void PreciseWindow::Recompute() {
  ShowKind();
  if (kind() != precise::FittingKind::Transition) {
    RecomputeFitting();
    return;
  }
  // SaveWith prefers fitting_ when it is set, so an earlier fitting must not survive a switch to a
  // transition.
  fitting_.reset();
  ShowFieldsOfKinds();
  ClearMarks();
  try {
    ShowPattern(builder_(ReadPiece()));
  } catch (const precise::PieceInputError& error) {
    MarkInvalid(error.field(), FieldMessage(error));
    ShowNoPattern(FieldMessage(error));
  } catch (const precise::NoPatternError& error) {
    ShowNoPattern(Sentence(QString::fromStdString(error.what())));
  }
  // Runs after success and failure alike, since the sketch reads the dimensions for itself.
  ShowSketch();
}

// sketched_ holds the last dimensions that passed the rules and is the start of each reading. If
// it has H 300 and the user types "abc" for H and a new L1, the sketch is drawn with the new L1
// and the old H of 300, and is shown as stale.
void PreciseWindow::ShowSketch() {
  // As the greyed preview does: each dimension that reads replaces the one drawn, and the whole
  // is drawn once it keeps the piece's rules. It needs no pattern: a piece the engine cannot
  // develop is still drawn as typed.
  const precise::LenientReading reading =
      precise::ReadPieceLeniently(sketched_, TypedTexts(true), kDecimalMark);
  bool current = reading.faults.empty();
  precise::PieceInput piece = reading.piece;
  // It draws neither the divisions nor the bend lines: their rules are not its concern.
  piece.divisions = 0;
  piece.bends = precise::PieceInput{}.bends;
  try {
    // Throws when the sizes break a rule together, before the assignment, so sketched_ keeps its
    // last valid state.
    precise::ValidatePiece(piece, kDecimalMark);
    sketched_ = piece;
  } catch (const precise::PieceInputError&) {
    current = false;
  }
  sketch_->SetSizes(precise::TypedEndSizesOf(sketched_));
  sketch_->SetStale(!current);
}

// Redraws the greyed picture from the drawn pattern's input overlaid with the fields that read.
// pattern_ is not set here, so what appears is for looking at and cannot be exported. Without a
// pattern in the preview there is nothing to start from and nothing happens.
void PreciseWindow::ShowLastValidInput() {
  if (!preview_->pattern()) return;
  // Each field that holds a value of its own replaces the one drawn, so that the greyed picture
  // follows every valid keystroke even while another field is wrong.
  const precise::PieceInput piece =
      precise::ReadPieceLeniently(preview_->pattern()->input(), TypedTexts(false), kDecimalMark)
          .piece;
  try {
    const precise::FlatPattern pattern = builder_(piece);
    preview_->SetPattern(pattern);
    pieceView_->SetPattern(pattern);
  } catch (const precise::PieceInputError&) {
    // The values together break a rule: the picture drawn stays.
  } catch (const precise::NoPatternError&) {
  }
  // Marked after the attempt, whether a new pattern was set or the former one stayed.
  preview_->SetStale(true);
  pieceView_->SetStale(true);
}

void PreciseWindow::MarkInvalid(PieceField which, const QString& reason) {
  QLineEdit* edit = field(which);
  if (edit == nullptr) return;  // a chooser: the status line says it
  edit->setProperty("invalid", true);
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd6d6; }"));
  // The reason takes the place of the usual tooltip until ClearMarks puts that one back at the
  // next recomputing.
  edit->setToolTip(reason);
}

void PreciseWindow::ClearMarks() {
  for (const Field& f : fields_) {
    f.edit->setProperty("invalid", false);
    f.edit->setStyleSheet(QString());
    f.edit->setToolTip(TooltipOf(f.which));
  }
}

// Hands one pattern to each view and sets what may be done with it. pattern_ is assigned first
// because ShowFigures and UpdateTitle read it.
void PreciseWindow::ShowPattern(const precise::FlatPattern& pattern) {
  pattern_ = pattern;
  preview_->SetPattern(pattern);
  pieceView_->SetPattern(pattern);
  // The second argument is the file name proposed for the sheets' drawing: the pattern's own stem
  // in the current folder with "-листы.dxf" added.
  nestView_->SetPattern(pattern,
                        folder_.filePath(QString::fromStdString(PatternFileStem(pattern.input())) +
                                         QStringLiteral("-листы.dxf")));
  shopTables_->SetPattern(pattern);
  shopTables_->setEnabled(true);
  ShowFigures();
  UpdateTitle();
  const bool folds = pattern.folds_over();
  // A fold bars the files; divisions given that miss the target only warn.
  foldWarning_->setVisible(folds || pattern.misses_target());
  // A fold takes precedence over a missed target in the text. With folds false and misses_target()
  // true the precision warning is shown and the buttons below stay enabled; with neither, the
  // label is hidden and its text does not matter.
  foldWarning_->setText(
      folds ? QStringLiteral("Развертка ") + QString::fromUtf8(precise::kFoldFault) +
                  QStringLiteral(" (места отмечены красным): экспорт и печать недоступны.")
            : QString::fromStdString(precise::PrecisionWarning(pattern, kDecimalMark)));
  for (QPushButton* button : exportButtons_) button->setEnabled(!folds);
  paper_->setEnabled(!folds);
  SetStatus(folds ? QStringLiteral("Развертка построена, но ") +
                        QString::fromUtf8(precise::kFoldFault) + QLatin1Char('.')
                  : QStringLiteral("Развертка построена."));
}

// pattern_ is emptied first, which makes Save and Print return at once, and the nesting view loses
// its pattern. The preview and the 3D view keep a greyed picture through ShowLastValidInput.
void PreciseWindow::ShowNoPattern(const QString& reason) {
  pattern_.reset();
  nestView_->SetPattern(std::nullopt, QString());
  ShowLastValidInput();
  shopTables_->setEnabled(false);  // the last valid pattern's, greyed as the preview is
  while (figures_->rowCount() > 0) figures_->removeRow(0);
  foldWarning_->hide();
  for (QPushButton* button : exportButtons_) button->setEnabled(false);
  paper_->setEnabled(false);
  UpdateTitle();
  SetStatus(reason);
}

// Needs pattern_ to be set, as it is dereferenced without a test; ShowPattern sees to that. The
// rows are replaced as a whole, each value named by its figure's key.
void PreciseWindow::ShowFigures() {
  const std::vector<Figure> figures =
      PatternFigures(*pattern_, AutomaticDivisions(),
                     CompareWithClassic(ClassicTexts(), kDecimalMark, *pattern_), kDecimalMark);
  while (figures_->rowCount() > 0) figures_->removeRow(0);
  for (const Figure& figure : figures) {
    auto* value = new QLabel(QString::fromStdString(figure.value));
    value->setObjectName(QString::fromStdString(figure.key));
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->addRow(QString::fromStdString(figure.label) + QLatin1Char(':'), value);
  }
}

// Collects the five classic dimensions as typed for the comparison with the classic result. "12,5"
// becomes "12.5", so either mark typed here reads the same there.
EditTexts PreciseWindow::ClassicTexts() const {
  // Read with the main window's rule, its own separator: either mark typed here becomes it.
  const auto text = [this](PieceField which) {
    std::string typed = field(which)->text().toStdString();
    for (char& c : typed) {
      if (c == '.' || c == ',') c = kDecimalMark;
    }
    return typed;
  };
  EditTexts texts;
  texts.S = text(PieceField::S);
  texts.H = text(PieceField::H);
  texts.Dv = text(PieceField::Dv);
  texts.L1 = text(PieceField::L1);
  texts.L2 = text(PieceField::L2);
  return texts;
}

void PreciseWindow::SetStatus(const QString& text) { status_->setText(text); }

// The part common to the exports of both kinds: propose a name, ask for the path, add a missing
// extension, run save and report. save returns the reason of a failure, or nothing when the file
// is written. The folder is remembered even if the save then fails, so the next dialog opens where
// the user last went.
void PreciseWindow::SaveWith(
    const QString& title, const QString& filter, const QString& extension,
    const std::function<std::optional<std::string>(const std::string&)>& save) {
  if (!pattern_ && !fitting_) return;
  const std::string stem =
      fitting_ ? FittingFileStem(*fitting_) : PatternFileStem(pattern_->input());
  const QString suggested = folder_.filePath(QString::fromStdString(stem) + extension);
  QString path = dialogs_.saveFileName(this, title, suggested, filter);
  if (path.isEmpty()) return;
  if (!path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
  folder_ = QFileInfo(path).absoluteDir();
  // Reset before each save, as the progress callback in Save sets it; a stop left over from an
  // earlier export would otherwise silence the box for a real failure.
  cancelled_ = false;
  if (const std::optional<std::string> failure = save(path.toStdString())) {
    // Stopped by the user: said on the status line, not in a box.
    if (!cancelled_) messages_.showError(this, *failure);
    SetStatus(QString::fromStdString(*failure));
    return;
  }
  SetStatus(QStringLiteral("Записан файл %1").arg(QDir::toNativeSeparators(path)));
}

void PreciseWindow::SaveFitting(const exports::ExportFormatRow& format) {
  if (!fitting_) return;
  // The file is made from this copy, whatever happens to fitting_ while the dialog is open. The
  // callback's references to it hold because SaveWith calls save before it returns.
  const precise::Fitting fitting = *fitting_;
  SaveWith(QString::fromUtf8(format.save_title), QString::fromUtf8(format.save_filter),
           QStringLiteral(".") + QString::fromLatin1(format.extension),
           [&fitting, &format](const std::string& path) -> std::optional<std::string> {
             const exports::ExportFormatRow::Bytes made = exports::FittingExportBytes(
                 fitting, exports::LayOutDrawing(fitting), format.format);
             // No bytes means that the fitting could not be written in this format, and failure
             // carries the reason for SaveWith to show.
             if (!made.bytes) return made.failure;
             return exports::WriteExportFile(path, *made.bytes);
           });
}

// Exports a transition, or passes a fitting on to SaveFitting. A refusal is settled before a path
// is asked for, so nobody picks a file name for an export that will not happen.
void PreciseWindow::Save(const exports::ExportFormatRow& format) {
  if (kind() != precise::FittingKind::Transition) {
    SaveFitting(format);
    return;
  }
  if (!pattern_) return;
  const precise::FlatPattern pattern = *pattern_;
  const exports::Paper paper =
      exports::kPapers[static_cast<std::size_t>(paper_->currentIndex())].paper;
  const QString name = QString::fromLatin1(format.name);
  const exports::DrawingLayout layout = exports::LayOutDrawing(pattern);
  if (const auto refusal =
          exports::RefuseExport(format, {.pattern = pattern, .layout = layout, .paper = paper})) {
    const QString reason = QString::fromStdString(refusal->reason);
    // Some refusals are final and are shown as an error; an insistable one is put as a question,
    // and the export goes on if the user agrees.
    if (!refusal->insistable) {
      const QString refused = QStringLiteral("Шаблон %1 не записан: ").arg(name) + reason;
      messages_.showError(this, refused.toStdString());
      SetStatus(refused);
      return;
    }
    if (!dialogs_.confirm(this, QStringLiteral("Шаблон ") + name,
                          Sentence(reason) + QStringLiteral(".\n\nЗаписать все равно?"))) {
      SetStatus(QStringLiteral("Шаблон %1 не записан: ").arg(name) + reason);
      return;
    }
  }
  SaveWith(QString::fromUtf8(format.save_title), QString::fromUtf8(format.save_filter),
           QStringLiteral(".") + QString::fromLatin1(format.extension),
           [this, &pattern, &layout, &format, paper, &name](const std::string& path) {
             // The shop tables in the style a spreadsheet of the user's locale reads.
             if (!format.takes_paper) {
               return exports::SaveExport(
                   format,
                   {.pattern = pattern, .layout = layout, .csv_style = exports::LocaleCsvStyle()},
                   path);
             }
             // Many sheets take a while: the window shows how far it got and can stop.
             const DialogSeam::Progress progress =
                 dialogs_.progress(this, QStringLiteral("Шаблон %1: листы рисуются…").arg(name));
             // Returning false asks the drawing to stop. The same answer is kept in cancelled_, by
             // which SaveWith tells a stop by the user from a failure and leaves out the error
             // box.
             const exports::TemplateProgress watched = [&](int done, int total) {
               cancelled_ = !progress(done, total);
               return !cancelled_;
             };
             return exports::SaveExport(
                 format, {pattern, layout, paper, exports::DxfCurves::Arcs, &watched}, path);
           });
}

// Prints a transition alone: for a fitting pattern_ is empty and the method returns. The painting
// is done in the callback, which works on a copy of the pattern.
void PreciseWindow::Print() {
  if (!pattern_) return;
  const precise::FlatPattern pattern = *pattern_;
  bool failed = false;
  dialogs_.printPreview(this, [&pattern, &failed](QPrinter& printer) {
    // At 1:1 over the printer's paper, tiled as the PDF template is.
    printer.setFullPage(true);
    // With the full page set, the origin is the corner of the paper and not of the printable area,
    // so the template is tiled over the size of the paper passed below.
    const exports::DrawingLayout layout = exports::LayOutDrawing(pattern);
    failed = !exports::PaintTemplate(printer, pattern, layout, printer.pageLayout().pageSize());
  });
  // failed holds the outcome of the latest painting, so it is looked at after the preview has
  // returned.
  if (failed) messages_.showError(this, "Не удалось напечатать развертку: принтер не готов");
}
