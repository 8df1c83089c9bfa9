// The order window: the batch file's table edited row by row and built through batch's own run.
#include "order_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>
#include <sstream>

#include "atomic_file.h"
#include "batch_run.h"
#include "dialog_seam.h"
#include "export_formats.h"
#include "help_key.h"
#include "message_seam.h"
#include "nest_figures.h"
#include "order_help.h"
#include "order_output.h"
#include "order_sheet.h"
#include "pattern_file_name.h"
#include "pattern_files.h"
#include "pattern_text.h"
#include "piece_columns.h"
#include "piece_fields.h"
#include "piece_reading.h"
#include "precise_window.h"
#include "results_sheet.h"

namespace {

const char* const kTitle = "Заказ";
const char* const kOrderFilter = "Заказ CSV (*.csv);;Все файлы (*)";
// files_ and RecentOrderFiles both read the recent list under this key, so the two must go on
// sharing it.
const char* const kRecentKey = "order/recentOrders";
const char* const kStockFilter = "Склад CSV (*.csv);;Все файлы (*)";
// An order of ten thousand rows is some megabytes; a file far beyond it is no order.
constexpr qint64 kMaxOrderBytes = 64 << 20;
// The window's figures, as its table's.
constexpr char kDecimalMark = ',';

// The nesting's fields, as the window's messages name them.
const batch::NestOptionNames kNestFieldNames = {.sheet = "поле «Лист»",
                                                .stock = "поле «Склад»",
                                                .gap = "поле «Промежуток»",
                                                .margin = "поле «Отступ от края»",
                                                .angles = "поле «Шаг поворота»",
                                                .seconds = "поле «Время поиска»",
                                                .no_sheet = "поле «Лист» пусто"};

// A message of batch's run, which words its reasons to follow a colon, as a sentence of its own.
QString Sentence(const std::string& text) {
  // The text becomes a QString before its first letter is raised: a Cyrillic letter takes two
  // bytes in UTF-8, so it could not be raised as one char of the std::string. An empty message
  // stays empty.
  QString sentence = QString::fromStdString(text);
  if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
  return sentence;
}

// Stops batch's run from its progress call when the user presses «Отмена».
struct Cancelled {};

// Two-way choice: an end that is not Rect is worded as a circle, so a further EndKind would need
// its own word here.
QString KindWord(precise::EndKind kind) {
  return kind == precise::EndKind::Rect ? QStringLiteral("прямоугольник") : QStringLiteral("круг");
}

// The seams and allowances that differ from a plain piece, by their labels in the precise window.
QString SeamsInWords(const precise::PieceInput& piece) {
  // A default-constructed piece is the yardstick: a field is told only when it applies to this
  // piece and its value differs from the default. With nothing left to tell, the cell says «нет».
  const precise::PieceInput plain;
  QStringList words;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (row.group != precise::FieldGroup::SeamsAndAllowances) continue;
    if (!precise::FieldApplies(piece, row.field) || row.value(piece) == row.value(plain)) continue;
    QString text = QString::fromUtf8(row.label) + QStringLiteral(" ") +
                   QString::fromStdString(precise::FieldTextOf(piece, row.field));
    // The unit is a C string that may be empty, as for a field that is a bare number or a choice;
    // then no trailing space is added.
    if (*row.unit != '\0') text += QStringLiteral(" ") + QString::fromUtf8(row.unit);
    words << text;
  }
  return words.isEmpty() ? QStringLiteral("нет") : words.join(QStringLiteral("; "));
}

// Fixed decimals with a decimal comma, for showing only: Number(1.2345678, 3) gives "1,235". Text
// that the nesting options read goes through NestTextsOfFields, which keeps the point.
QString Number(double value, int decimals) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Millimetres to a tenth, without trailing zeros.
QString Length(double value) {
  return QString::fromStdString(FormatNumber(value, 1)).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Builds the widgets first and fills them last. Refill writes to table_ and, through ShowTotals,
// to totals_, so both must exist before it runs. The window starts on a new order with no file, no
// results and no nesting. Rows change through order_, and the table is redrawn from it; nothing is
// read back from the cells except which row is current.
OrderWindow::OrderWindow(MessageSeam& messages, DialogSeam& dialogs, QWidget* owner)
    : QWidget(owner, Qt::Window),
      messages_(messages),
      dialogs_(dialogs),
      files_(*this, dialogs, QString::fromUtf8(kTitle), QString::fromLatin1(kRecentKey)),
      order_(batch::NewOrder()) {
  setObjectName(QStringLiteral("orderWindow"));
  // F1 explains this window, as it explains the precise window there.
  AddHelpKey(this, QStringLiteral("orderHelp"),
             [this] { messages_.showMessage(this, OrderHelpText()); });
  table_ = new QTableWidget(0, kColumns);
  table_->setObjectName(QStringLiteral("orderTable"));
  // The labels stand in the order in which Refill lists its cells, and there must be kColumns of
  // each.
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Имя"), QStringLiteral("Кол-во"), QStringLiteral("Концы и размеры"),
       QStringLiteral("Швы и припуски"), QStringLiteral("Состояние")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One whole row at a time, so that the row buttons have a single row to act on through
  // CurrentRow.
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are not edited in place: the table only mirrors order_, and a double click is free to
  // open the row in the precise window.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(true);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditRow(row); });
  totals_ = new QLabel;
  totals_->setObjectName(QStringLiteral("orderTotals"));
  totals_->setWordWrap(true);

  // The table over the nesting, as tall as the user drags them.
  auto* top = new QWidget;
  auto* rows = new QVBoxLayout(top);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->addWidget(table_, 1);
  rows->addWidget(CreateButtons());
  rows->addWidget(totals_);
  auto* split = new QSplitter(Qt::Vertical);
  split->setObjectName(QStringLiteral("orderAndNesting"));
  // Neither half can be dragged down to nothing, which would hide the table or the nesting with no
  // clue to where it went.
  split->setChildrenCollapsible(false);
  split->addWidget(top);
  split->addWidget(CreateNesting());
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  auto* whole = new QVBoxLayout(this);
  whole->setMenuBar(CreateMenu());
  whole->addWidget(split, 1);
  resize(1100, 760);
  // The new order has no results yet; Refill allows for results_ being shorter than the records.
  Refill();
  UpdateTitle();
}

// Each command gets an action with an object name, by which it can be found, and a shortcut that
// holds for this window only. The menu bar has no parent here; the constructor's layout takes it
// through setMenuBar.
QWidget* OrderWindow::CreateMenu() {
  auto* bar = new QMenuBar;
  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  const auto add = [this](QMenu* menu, const char* text, const char* name, QKeySequence keys,
                          auto run) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window holds the action as well as the menu, so the shortcut is tied to the window
    // itself and does not depend on the menu being opened.
    addAction(action);
    // triggered sends a checked flag; the handlers below take no argument, so Qt drops it.
    connect(action, &QAction::triggered, this, run);
  };
  add(file, "&Новый заказ", "newOrder", QKeySequence::New, [this] { NewOrder(); });
  add(file, "&Открыть…", "openOrder", QKeySequence::Open, [this] { OpenOrder(); });
  QMenu* recent = file->addMenu(QStringLiteral("Последние файлы"));
  recent->setObjectName(QStringLiteral("recentOrders"));
  // This path does not pass through OpenOrder, so the question about unsaved changes comes from
  // OpenOrderFile itself.
  files_.KeepRecentMenu(recent, [this](const QString& path) { OpenOrderFile(path); });
  file->addSeparator();
  add(file, "&Сохранить", "saveOrder", QKeySequence::Save, [this] { SaveOrder(); });
  add(file, "Сохранить &как…", "saveOrderAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this] { SaveOrderAs(); });
  file->addSeparator();
  add(file, "&Закрыть", "closeOrder", QKeySequence::Close, [this] { close(); });
  QMenu* order = bar->addMenu(QStringLiteral("&Заказ"));
  add(order, "&Построить", "buildOrder", QKeySequence(Qt::Key_F5), [this] { Build(); });
  add(order, "&Разложить на листы", "nestOrder", QKeySequence(Qt::Key_F6), [this] { Nest(); });
  add(order, "&Записать файлы…", "writeOrderFiles", QKeySequence(), [this] { WriteFiles(); });
  return bar;
}

QWidget* OrderWindow::CreateButtons() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  const auto add = [this, row](const char* text, const char* name, auto run) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, run);
    row->addWidget(button);
  };
  // With no row chosen CurrentRow gives -1. EditRow, DuplicateRow, RemoveRow and MoveRow each
  // check the range and do nothing then, so the buttons need not be disabled.
  add("Изменить…", "editRow", [this] { EditRow(CurrentRow()); });
  add("Дублировать", "duplicateRow", [this] { DuplicateRow(CurrentRow()); });
  add("Удалить", "removeRow", [this] { RemoveRow(CurrentRow()); });
  add("Выше", "rowUp", [this] { MoveRow(CurrentRow(), -1); });
  add("Ниже", "rowDown", [this] { MoveRow(CurrentRow(), +1); });
  row->addStretch(1);
  add("Построить", "build", [this] { Build(); });
  add("Разложить на листы", "nestButton", [this] { Nest(); });
  add("Записать файлы…", "writeFiles", [this] { WriteFiles(); });
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("Файлы:")));
  // The boxes are made in the order of kExportFormats and kept in formats_ in that order:
  // formatBox and WriteFiles pair the two by index. Only DXF is ticked at the start.
  for (const exports::ExportFormatRow& format : exports::kExportFormats) {
    auto* tick = new QCheckBox(QString::fromUtf8(exports::FormatTickLabel(format)));
    tick->setChecked(format.format == exports::ExportFormat::Dxf);
    row->addWidget(tick);
    formats_.push_back(tick);
  }
  return box;
}

// Makes the nesting's fields, the sheet buttons, the figures and the plan. ShowNesting comes last
// because it touches the buttons, the label and the plan at once.
QWidget* OrderWindow::CreateNesting() {
  nestSheet_ = new QLineEdit(QStringLiteral("2500x1250"));
  nestSheet_->setObjectName(QStringLiteral("nestSheet"));
  nestSheet_->setPlaceholderText(QStringLiteral("ширина x высота"));
  nestSheet_->setToolTip(QStringLiteral(
      "Лист, мм: ширина x высота, например 2500x1250; его получают толщины, которых нет в "
      "файле склада"));
  nestSheet_->setMaximumWidth(120);
  nestStock_ = new QLineEdit;
  nestStock_->setObjectName(QStringLiteral("nestStock"));
  nestStock_->setPlaceholderText(QStringLiteral("нет: всем толщинам лист из поля «Лист»"));
  nestStock_->setToolTip(QStringLiteral(
      "Файл склада CSV: столбцы S, material, width, height, count — листы каждой толщины и "
      "материала и сколько их"));
  auto* browse = new QPushButton(QStringLiteral("Обзор…"));
  browse->setObjectName(QStringLiteral("chooseStock"));
  connect(browse, &QPushButton::clicked, this, &OrderWindow::ChooseStock);
  auto* sheets = new QHBoxLayout;
  AddLabelled(sheets, QStringLiteral("&Лист:"), nestSheet_);
  AddLabelled(sheets, QStringLiteral("С&клад:"), nestStock_);
  sheets->addWidget(browse);
  auto* choices = new QHBoxLayout;
  nestChoices_.AddTo(choices);
  choices->addStretch(1);
  // Other options give other sheets: the plan shown stays until the next nesting, its files too.
  previousSheet_ = new QPushButton(QStringLiteral("◀ Лист"));
  previousSheet_->setObjectName(QStringLiteral("previousSheet"));
  nextSheet_ = new QPushButton(QStringLiteral("Лист ▶"));
  nextSheet_->setObjectName(QStringLiteral("nextSheet"));
  // No bounds are checked here: ShowSheet clamps the number and greys out the button that leads
  // nowhere.
  connect(previousSheet_, &QPushButton::clicked, this, [this] { ShowSheet(shownSheet_ - 1); });
  connect(nextSheet_, &QPushButton::clicked, this, [this] { ShowSheet(shownSheet_ + 1); });
  choices->addWidget(previousSheet_);
  choices->addWidget(nextSheet_);
  nestFigures_ = new QLabel;
  nestFigures_->setObjectName(QStringLiteral("orderNestFigures"));
  // A line for the order, one per gauge and one for the sheet shown, each as long as it is: a
  // wrapped label would be given the height of one line beside the plan.
  nestFigures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  plan_ = new NestSheetPlan;
  plan_->setObjectName(QStringLiteral("orderSheetPlan"));
  auto* column = new QVBoxLayout;
  column->addLayout(sheets);
  column->addLayout(choices);
  column->addWidget(nestFigures_);
  column->addWidget(plan_, 1);
  auto* group = new QGroupBox(QStringLiteral("Раскладка на листы"));
  group->setLayout(column);
  // nested_ is still empty, so this shows the hint on how to nest and disables both sheet buttons.
  ShowNesting();
  return group;
}

void OrderWindow::ChooseStock() {
  // The dialog opens beside the stock file already named, else beside the order's own file, else
  // wherever an empty folder takes it.
  const QString current = nestStock_->text().trimmed();
  const QString folder = !current.isEmpty()     ? QFileInfo(current).absolutePath()
                         : orderFile_.isEmpty() ? QString()
                                                : QFileInfo(orderFile_).absolutePath();
  const QString path = dialogs_.openFileName(this, QStringLiteral("Файл склада"), folder,
                                             QString::fromUtf8(kStockFilter));
  // An empty path means the dialog was cancelled; the field keeps what it had.
  if (!path.isEmpty()) nestStock_->setText(QDir::toNativeSeparators(path));
}

// Turns the fields into the texts that batch::ReadNesting takes, so the window's entries go
// through batch's own reading and checks. A blank sheet or stock field is left unset rather than
// set to an empty text, and Nest relies on that to tell that neither was given.
batch::NestTexts OrderWindow::NestTextsOfFields() const {
  batch::NestTexts texts;
  if (const QString sheet = nestSheet_->text().trimmed(); !sheet.isEmpty()) {
    texts.sheet = sheet.toStdString();
  }
  if (const QString stock = nestStock_->text().trimmed(); !stock.isEmpty()) {
    // The path is encoded as the file system wants it, not as UTF-8 like the sheet's text, and the
    // native separators shown in the field are turned back first.
    texts.stock_file = QFile::encodeName(QDir::fromNativeSeparators(stock)).toStdString();
  }
  // The boxes' values in the C locale's digits, which the reading takes.
  const nest::NestOptions chosen = nestChoices_.Read({});
  // Twelve significant digits keep what was entered and drop binary noise: 0.1 + 0.2 goes out as
  // "0.3", not as 0.30000000000000004.
  const auto number = [](double value) { return QString::number(value, 'g', 12).toStdString(); };
  texts.gap = number(chosen.gap);
  texts.margin = number(chosen.margin);
  texts.angles = number(chosen.angle_step);
  texts.seconds = number(chosen.seconds);
  texts.flip = chosen.flip;
  return texts;
}

// Checks the fields, builds the order if need be, then searches for a layout. The fields are read
// before the build, so a wrong entry is reported at once and not after a long wait. Returns true
// only when a nesting has been found and shown.
bool OrderWindow::Nest() {
  const batch::NestTexts texts = NestTextsOfFields();
  if (!texts.sheet && !texts.stock_file) {
    messages_.showError(this,
                        "Заказ не разложен: задайте лист в поле «Лист» или файл склада в поле "
                        "«Склад»");
    return false;
  }
  batch::OrderNesting nesting;
  try {
    nesting = batch::ReadNesting(texts, kNestFieldNames);
  } catch (const batch::NestOptionError& error) {
    messages_.showError(this, "Заказ не разложен: " + std::string(error.what()));
    return false;
  }
  // The parts kept by the last Build are used again while no row has changed. Otherwise the order
  // is built first; Build reports its own failure, so a false return needs no message here.
  if (!builtCurrent_ && !Build()) return false;
  const DialogSeam::Progress progress =
      dialogs_.progress(this, QStringLiteral("Части заказа раскладываются на листы…"));
  // The search asks often whether to stop: each time the window answers and the dialog says how
  // many parts are placed.
  int placed = 0;
  int total = 0;
  bool cancelled = false;
  nest::NestingControl control;
  // Only notes the counts. The dialog is refreshed from the cancelled callback below, which passes
  // them on.
  control.progress = [&](std::size_t done, std::size_t all) {
    placed = static_cast<int>(done);
    total = static_cast<int>(all);
  };
  // The answer is latched: once the user has cancelled, the dialog is not asked again and each
  // later call also says stop.
  control.cancelled = [&] { return cancelled = cancelled || !progress(placed, total); };
  batch::NestAttempt attempt =
      batch::NestBuiltRows(built_, nesting, kNestFieldNames, kDecimalMark, control);
  // Cancelling leaves nested_ alone, so a plan from an earlier nesting stays on screen and can
  // still be written.
  if (attempt.cancelled) return false;
  // Taken even when the attempt failed: nested_ is then empty, and ShowNesting clears the old
  // plan, so no sheets of other options stay beside the error.
  nested_ = std::move(attempt.nested);
  shownSheet_ = 0;
  ShowNesting();
  // The totals line also tells the sheet count and the use, both read from nested_.
  ShowTotals();
  if (!nested_) {
    messages_.showError(this, Sentence(attempt.message).toStdString());
    return false;
  }
  return true;
}

// Brings the nesting half into line with nested_: the hint and disabled buttons without a nesting,
// else the sheet last shown. To be called whenever nested_ is set or reset.
void OrderWindow::ShowNesting() {
  if (!nested_) {
    plan_->SetLayout(std::nullopt);
    previousSheet_->setEnabled(false);
    nextSheet_->setEnabled(false);
    nestFigures_->setText(QStringLiteral(
        "Заказ не разложен. «Разложить на листы» раскладывает части построенных деталей, "
        "каждую столько раз, сколько деталей в строке."));
    return;
  }
  ShowSheet(shownSheet_);
}

// Shows one sheet, counted from 0, with the figures of the whole order and of that sheet. A number
// out of range goes to the nearest sheet: with 3 sheets, 3 shows sheet 2 and -1 shows sheet 0.
void OrderWindow::ShowSheet(int sheet) {
  if (!nested_) return;
  const nest::NestedGauges& gauges = nested_->gauges();
  const int sheets = static_cast<int>(gauges.sheets.size());
  // Also keeps the clamp below valid, since its upper bound would be -1 and so under its lower
  // one.
  if (sheets == 0) return;
  shownSheet_ = std::clamp(sheet, 0, sheets - 1);
  plan_->SetLayout(nested_->drawing().Layout(shownSheet_));
  previousSheet_->setEnabled(shownSheet_ > 0);
  nextSheet_->setEnabled(shownSheet_ + 1 < sheets);
  QStringList lines;
  for (const std::string& line : NestSummary(nested_->rows(), gauges, kDecimalMark)) {
    // Only the first line gets a capital letter, as the start of the text; the others follow it as
    // they come.
    lines << (lines.isEmpty() ? Sentence(line) : QString::fromStdString(line));
  }
  if (gauges.quick_placer_used) {
    lines << QStringLiteral(
        "За время поиска уложены не все части: остальные положены на следующие листы быстрым "
        "способом (больше времени — больше поле «Время поиска»).");
  }
  const nest::GaugeGroup& group = gauges.GroupOf(shownSheet_);
  const nest::NestedSheet& shown = gauges.sheets[static_cast<std::size_t>(shownSheet_)];
  // In "%7 %%8" the first percent sign of the pair is printed and %8 is a place for text: the rest
  // of the sheet, or nothing. A use of 0.734 thus reads "73,4 %", followed directly by "; занят на
  // …" when the sheet is cropped.
  lines << QStringLiteral("Лист %1 из %2: %3, %4 × %5 мм; частей %6, использование %7 %%8")
               .arg(shownSheet_ + 1)
               .arg(sheets)
               .arg(QString::fromStdString(nest::GaugeText(group.gauge, kDecimalMark)))
               .arg(Length(group.stock.width), Length(group.stock.height))
               .arg(shown.parts)
               .arg(Number(100 * gauges.Use(shownSheet_), 1))
               .arg(gauges.Cropped(shownSheet_)
                        ? QStringLiteral("; занят на %1 мм, остаток — на склад")
                              .arg(Length(shown.used_length))
                        : QString());
  nestFigures_->setText(lines.join(QLatin1Char('\n')));
}

// The row the buttons act on, or -1 when the table has none current.
int OrderWindow::CurrentRow() const { return table_->currentRow(); }

// Reads a record afresh each time, so the piece is as the row now stands. A row that cannot be
// read gives nullopt and, if asked for, the reason in fault. The row number must be in range: at()
// throws an exception that is not caught here.
std::optional<precise::PieceInput> OrderWindow::RowPiece(int row, QString* fault) const {
  try {
    const batch::PieceColumns columns = batch::ReadHeader(order_.header);
    return batch::ReadPiece(columns, order_.records.at(static_cast<std::size_t>(row)),
                            order_.style.decimal_mark);
  } catch (const precise::PieceInputError& error) {
    if (fault != nullptr) *fault = QString::fromUtf8(error.what());
  } catch (const batch::RecordShapeError& error) {
    if (fault != nullptr) *fault = QString::fromUtf8(error.what());
  }
  return std::nullopt;
}

// The name as written in the record, which may be empty. Refill then shows a name made from the
// sizes, and DuplicateRow makes one in the same way.
std::string OrderWindow::RowName(int row) const {
  return batch::RecordName(batch::ReadHeader(order_.header),
                           order_.records.at(static_cast<std::size_t>(row)));
}

// A quantity that cannot be read counts as one, so that PutPiece can still put an edited piece
// into such a row.
int OrderWindow::RowQuantity(int row) const {
  try {
    return batch::ReadQuantity(batch::ReadHeader(order_.header),
                               order_.records.at(static_cast<std::size_t>(row)));
  } catch (const batch::RecordShapeError&) {
    return 1;
  }
}

// Gives the stem itself if no row has it, else the first free number from 2 up. With "a" and "a-2"
// taken, "a" gives "a-3"; the stem "a-2" would give "a-2-2", as its own ending is not counted on.
std::string OrderWindow::FreeName(const std::string& stem) const {
  std::set<std::string> taken;
  for (int i = 0; i < static_cast<int>(order_.records.size()); ++i) taken.insert(RowName(i));
  std::string name = stem;
  for (int n = 2; taken.count(name) != 0; ++n) name = stem + "-" + std::to_string(n);
  return name;
}

// Redraws the whole table from order_ and results_, then the totals. To be called after either
// changes; results_ must by then match the records by index, or be shorter. The state column takes
// a row's result first, then the reason it cannot be read, then «не построена».
void OrderWindow::Refill() {
  // Noted before the row count changes, since shrinking the table can move the current row.
  const int current = table_->currentRow();
  table_->setRowCount(static_cast<int>(order_.records.size()));
  const batch::PieceColumns columns = batch::ReadHeader(order_.header);
  for (int i = 0; i < table_->rowCount(); ++i) {
    const std::vector<std::string>& record = order_.records[static_cast<std::size_t>(i)];
    QString fault;
    const std::optional<precise::PieceInput> piece = RowPiece(i, &fault);
    QString name = QString::fromStdString(batch::RecordName(columns, record));
    // An unnamed row is shown by the name made from its sizes and marked so; the record itself
    // stays unnamed.
    if (name.isEmpty() && piece) {
      name = QString::fromStdString(PatternFileStem(*piece)) + QStringLiteral(" (по размерам)");
    }
    const std::string quantity = batch::QuantityText(columns, record);
    QString sizes;
    QString seams;
    if (piece) {
      sizes = KindWord(piece->lower) + QStringLiteral(" → ") + KindWord(piece->upper) +
              QStringLiteral(": ") + QString::fromStdString(PieceCaption(*piece));
      seams = SeamsInWords(*piece);
    }
    QString state = QStringLiteral("не построена");
    // results_ may have fewer entries than there are rows, as for a new order. The conditional
    // yields a temporary optional, a copy or an empty one, which the reference keeps alive to the
    // end of this pass.
    const std::optional<batch::RowResult>& result = static_cast<std::size_t>(i) < results_.size()
                                                        ? results_[static_cast<std::size_t>(i)]
                                                        : std::nullopt;
    if (result) {
      if (result->ok) {
        state = QStringLiteral("построена");
        if (result->figures) {
          // The area comes in square millimetres: 1 250 000 shows as 1,250 м². These figures are
          // for one piece, not multiplied by the quantity as in ShowTotals.
          state += QStringLiteral(": частей %1, %2 м²")
                       .arg(result->figures->parts)
                       .arg(Number(result->figures->cut_area / 1e6, 3));
        }
        // A row that was built may still carry a remark, which goes after its figures.
        if (!result->message.empty()) {
          state += QStringLiteral("; ") + QString::fromStdString(result->message);
        }
      } else {
        state = QStringLiteral("ошибка: ") + QString::fromStdString(result->message);
      }
    } else if (!piece && !fault.isEmpty()) {
      state = QStringLiteral("ошибка: ") + fault;
    }
    // An empty quantity is shown as 1. The cells must stay in the order of the header labels.
    const QStringList cells = {
        name, quantity.empty() ? QStringLiteral("1") : QString::fromStdString(quantity), sizes,
        seams, state};
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setToolTip(cells[c]);
      // The table takes ownership of the item and deletes the one it replaces.
      table_->setItem(i, c, item);
    }
  }
  table_->resizeColumnsToContents();
  // The choice is kept by row number, not by record. A method that moves a row selects it again
  // after Changed.
  if (current >= 0 && current < table_->rowCount()) table_->selectRow(current);
  ShowTotals();
}

// Sums the results over the quantities: a row of 3 pieces with 4 parts each adds 3 to the pieces
// and 12 to the parts. Rows without a result are not counted, rows that failed count only in the
// «из» number, so "2 из 3" means that one row gave no figures.
void OrderWindow::ShowTotals() {
  int rows = 0;
  int built = 0;
  long pieces = 0;
  long parts = 0;
  double area = 0;
  double cut = 0;
  double blanks = 0;
  for (const std::optional<batch::RowResult>& result : results_) {
    if (!result) continue;
    ++rows;
    if (!result->ok || !result->figures) continue;
    ++built;
    pieces += result->quantity;
    parts += static_cast<long>(result->figures->parts) * result->quantity;
    area += result->figures->cut_area * result->quantity;
    cut += result->figures->cut_masses.steel * result->quantity;
    blanks += result->figures->blank_masses.steel * result->quantity;
  }
  // No row has a result, so the line tells only how many rows the order has, and the nesting is
  // left out.
  if (rows == 0) {
    totals_->setText(
        QStringLiteral("Строк в заказе: %1. Заказ не построен.").arg(order_.records.size()));
    return;
  }
  QString text = QStringLiteral(
                     "Построено строк: %1 из %2. Деталей: %3, частей: %4; площадь "
                     "раскроя %5 м²; сталь: %6 кг по раскрою, %7 кг в заготовках.")
                     .arg(built)
                     .arg(rows)
                     .arg(pieces)
                     .arg(parts)
                     .arg(Number(area / 1e6, 3), Number(cut, 3), Number(blanks, 3));
  if (nested_) {
    const nest::NestedGauges& gauges = nested_->gauges();
    text += QStringLiteral(" Листов: %1 (не меньше %2 по площади), использование %3 %.")
                .arg(gauges.sheets.size())
                .arg(gauges.lower_bound)
                .arg(Number(100 * gauges.TotalUse(), 1));
    // Parts are left unplaced when the stock file's sheets run out; the count is told only if it
    // is not zero.
    if (const std::size_t unplaced = gauges.UnplacedCount()) {
      text += QStringLiteral(" На складе не хватило листов: не уложено частей %1.").arg(unplaced);
    }
  }
  totals_->setText(text);
}

// The common end of each edit of the rows, to be called once order_ holds its new content. It
// drops what was worked out from the old rows, marks the order unsaved and redraws. The results
// are resized before Refill, which pairs them with the records by index. A row is selected after
// this call, when the table has its new length.
void OrderWindow::Changed() {
  // The results are of the order as it was built.
  results_.assign(order_.records.size(), std::nullopt);
  ForgetBuild();
  setWindowModified(true);
  Refill();
}

// Drops the built parts, the flag and the nesting together, so that Nest cannot lay out parts of
// rows that have changed since. results_ is left to the caller, who must also call Refill to
// redraw the table and the totals.
void OrderWindow::ForgetBuild() {
  built_.clear();
  builtCurrent_ = false;
  // The sheets are of the order as it was nested.
  nested_.reset();
  ShowNesting();
}

// Appends the piece as a row of quantity 1: the index one past the last record means a new one.
// FreeName keeps the name apart from the others, so two pieces of the same sizes get, say, "x" and
// "x-2".
void OrderWindow::AddPiece(const precise::PieceInput& piece) {
  batch::PutPiece(order_, order_.records.size(), FreeName(PatternFileStem(piece)), 1, piece);
  Changed();
  table_->selectRow(table_->rowCount() - 1);
}

// Writes the piece into an existing row and keeps its name and quantity, so new sizes do not
// rename a row. A row out of range is ignored.
void OrderWindow::PutPiece(int row, const precise::PieceInput& piece) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  batch::PutPiece(order_, static_cast<std::size_t>(row), RowName(row), RowQuantity(row), piece);
  Changed();
}

void OrderWindow::DuplicateRow(int row) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  // A copy, not a reference: inserting into the records may move them in memory.
  std::vector<std::string> copy = order_.records[static_cast<std::size_t>(row)];
  const batch::PieceColumns columns = batch::ReadHeader(order_.header);
  std::string stem = RowName(row);
  if (stem.empty()) {
    // An unnamed row lends the name made from its sizes. If it cannot be read either, the stem
    // stays empty and the copy is left unnamed.
    if (const auto piece = RowPiece(row)) stem = PatternFileStem(*piece);
  }
  // Two rows of one name would write over each other's files.
  if (!stem.empty()) {
    // A record may be shorter than the header: with the name in column 4 and 2 fields present, the
    // copy grows to 5, the new ones empty.
    if (copy.size() <= columns.name) copy.resize(columns.name + 1);
    copy[columns.name] = FreeName(stem);
  }
  order_.records.insert(order_.records.begin() + row + 1, std::move(copy));
  Changed();
  // The copy stands right under its original and becomes the current row.
  table_->selectRow(row + 1);
}

void OrderWindow::RemoveRow(int row) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  order_.records.erase(order_.records.begin() + row);
  Changed();
}

// Swaps the row with the one by places away, which for the buttons' ±1 is a move by one. At the
// first or last row the target falls outside and nothing happens, so the order is not marked as
// changed.
void OrderWindow::MoveRow(int row, int by) {
  const int to = row + by;
  const int count = static_cast<int>(order_.records.size());
  if (row < 0 || row >= count || to < 0 || to >= count) return;
  std::swap(order_.records[static_cast<std::size_t>(row)],
            order_.records[static_cast<std::size_t>(to)]);
  Changed();
  // The selection follows the moved row, so repeated presses carry the same row along.
  table_->selectRow(to);
}

// Opens the row in a precise window of its own, which hands the edited piece back through a
// callback. This method does not wait for it: the order window stays usable, and the order changes
// only when the callback runs.
void OrderWindow::EditRow(int row) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  QString fault;
  const std::optional<precise::PieceInput> piece = RowPiece(row, &fault);
  if (!piece) {
    // A row that cannot be read has no piece to start from, so the reason is shown and no window
    // opens. Rows are counted from 1 for the user.
    messages_.showError(
        this,
        QStringLiteral("Строка %1 заказа не читается: %2").arg(row + 1).arg(fault).toStdString());
    return;
  }
  auto* window = new PreciseWindow(messages_, dialogs_, this);
  // No pointer to the window is kept here; it deletes itself when closed.
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The row is found again by its record when the piece comes back: rows may move meanwhile.
  const std::vector<std::string> record = order_.records[static_cast<std::size_t>(row)];
  // The record is captured by value and compared field by field. If the row was edited or removed
  // meanwhile, no record equals it, nothing is written and the false returned tells the precise
  // window so.
  window->EditOrderRow(*piece, QString::fromStdString(RowName(row)),
                       [this, record](const precise::PieceInput& edited) {
                         for (std::size_t i = 0; i < order_.records.size(); ++i) {
                           if (order_.records[i] == record) {
                             PutPiece(static_cast<int>(i), edited);
                             return true;
                           }
                         }
                         return false;
                       });
  window->show();
  window->raise();
}

// Builds the rows without writing files and keeps the parts for Nest. Until the run has ended well
// nothing of the window's state is touched, so cancelling or an error leaves the earlier results
// and nesting as they were.
bool OrderWindow::Build() {
  DialogSeam::Progress progress =
      dialogs_.progress(this, QStringLiteral("Строятся детали заказа…"));
  // No formats are asked for: this run is for the figures and the parts only.
  batch::PatternFiles no_files({}, {});
  std::vector<batch::RowResult> rows;
  try {
    // The parts are kept for «Разложить на листы».
    rows = batch::RunBatch(
        order_, no_files,
        [&progress](std::size_t done, std::size_t total) {
          // The callback has no return value to stop the run with, so it throws. Cancelled is a
          // type of its own and is caught below apart from batch's errors, hence no message.
          if (!progress(static_cast<int>(done), static_cast<int>(total))) throw Cancelled{};
        },
        true);
  } catch (const Cancelled&) {
    return false;
  } catch (const batch::BatchFileError& error) {
    messages_.showError(this, std::string("Заказ не построен: ") + error.what());
    return false;
  }
  // The progress is let go before the table is redrawn.
  progress = {};
  // A copy, because ShowResults moves the rows away. built_ keeps them as the run gave them,
  // without gaps for empty records.
  built_ = rows;
  builtCurrent_ = true;
  ShowResults(std::move(rows));
  return true;
}

// Finds a tick box by its format's name, relying on formats_ and kExportFormats having the same
// order. Gives nullptr for a name that is not in the table.
QCheckBox* OrderWindow::formatBox(const QString& name) const {
  for (std::size_t i = 0; i < formats_.size(); ++i) {
    if (QString::fromUtf8(exports::kExportFormats[i].name) == name) return formats_[i];
  }
  return nullptr;
}

// Builds the order again through batch's run and writes the ticked formats, the results sheet and,
// if the order is nested, its sheets. The table then shows this run's results, but built_ is not
// filled from it: an order that was only written is still built by Nest.
bool OrderWindow::WriteFiles() {
  // The folder used last is offered first, then the order file's own, then an empty one.
  const QString folder =
      dialogs_.folderName(this, QStringLiteral("Папка для файлов заказа"),
                          !outFolder_.isEmpty()  ? outFolder_
                          : orderFile_.isEmpty() ? QString()
                                                 : QFileInfo(orderFile_).absolutePath());
  if (folder.isEmpty()) return false;
  outFolder_ = folder;
  batch::OrderFormats formats;
  for (std::size_t i = 0; i < formats_.size(); ++i) {
    if (formats_[i]->isChecked()) formats.formats.push_back(&exports::kExportFormats[i]);
  }
  formats.many_sheets_hint = "шаблон можно напечатать из точной развертки";
  DialogSeam::Progress progress = dialogs_.progress(this, QStringLiteral("Пишутся файлы заказа…"));
  std::ostringstream said;
  // The sheets shown are those written: the nesting is of the order as it stands, whose rows
  // build again to the same parts.
  batch::NestStep nest;
  // Without a nesting the step stays empty, so this window has no sheets to write.
  if (nested_) {
    const batch::NestDrawings drawings{.svg = formatBox(QStringLiteral("SVG"))->isChecked(),
                                       .pdf = formatBox(QStringLiteral("PDF"))->isChecked()};
    // Runs inside WriteOrderFiles with the rows just built. It holds folder and said by reference,
    // so both must outlive that call, as locals of this method do. Returning false tells the run
    // that the sheets were not written.
    nest = [this, drawings, &folder, &said](const std::vector<batch::RowResult>& built) {
      const std::filesystem::path out = QFile::encodeName(folder).toStdString();
      // A row whose files failed is no row of the order's sheets, as batch --nest leaves it out.
      if (!nested_->Of(built)) {
        said << "раскладка не записана: строки заказа построились не так, как при раскладке "
                "(файлы строки не записаны); исправьте и разложите заказ снова\n";
        batch::RemoveStaleNesting(out, {}, said);
        return false;
      }
      return batch::WriteNesting(*nested_, drawings, out, order_.style, kNestFieldNames, said);
    };
  }
  batch::OrderRun run;
  try {
    // A run stopped halfway would leave the rows' files without their results sheet: the
    // progress shows, the run goes to its end.
    run = batch::WriteOrderFiles(
        order_, formats, QFile::encodeName(folder).toStdString(),
        [&progress](std::size_t done, std::size_t total) {
          progress(static_cast<int>(done), static_cast<int>(total));
        },
        nest, said);
  } catch (const batch::BatchFileError& error) {
    messages_.showError(this, std::string("Файлы заказа не записаны: ") + error.what());
    return false;
  }
  progress = {};
  // The run stopped at the folder, so its rows are not shown and the table keeps what it had.
  if (run.stop == batch::OrderRun::Stop::Folder) {
    messages_.showError(this, "Файлы заказа не записаны: " + run.message);
    return false;
  }
  // Made before the rows are moved out of run on the next line, while the run is still whole.
  const std::string summary = batch::OrderSummary(run);
  ShowResults(std::move(run.rows));
  // The rows themselves were gone through, so the table already shows how they came out; only then
  // is the failed results sheet reported.
  if (run.stop == batch::OrderRun::Stop::Results) {
    messages_.showError(this, run.message);
    return false;
  }
  std::string text = summary;
  std::string more = said.str();
  while (!more.empty() && more.back() == '\n') more.pop_back();
  // The message box breaks lines at '\r', while said was written with '\n'. With the trailing
  // breaks already cut, "a\nb\n" goes out as "a\rb".
  std::replace(more.begin(), more.end(), '\n', '\r');
  if (!more.empty()) text += "\r" + more;
  messages_.showMessage(this, text);
  return true;
}

// Pairs the run's rows, which skip empty records, with the records by index. For the records A,
// empty, B and the rows rA, rB the results are rA, none, rB. Takes the rows by value, as they are
// moved into results_.
void OrderWindow::ShowResults(std::vector<batch::RowResult> rows) {
  // A record that holds nothing gets no result.
  results_.assign(order_.records.size(), std::nullopt);
  std::size_t next = 0;
  for (std::size_t i = 0; i < order_.records.size() && next < rows.size(); ++i) {
    const std::vector<std::string>& record = order_.records[i];
    // A record with no fields at all counts as empty too.
    const bool empty = std::all_of(record.begin(), record.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!empty) results_[i] = std::move(rows[next++]);
  }
  Refill();
}

// Starts afresh once unsaved changes are settled. The file name is cleared as well, so the next
// save asks for one and does not write over the order left behind.
void OrderWindow::NewOrder() {
  if (!MayLeaveChanges()) return;
  order_ = batch::NewOrder();
  orderFile_.clear();
  results_.clear();
  ForgetBuild();
  setWindowModified(false);
  Refill();
  UpdateTitle();
}

void OrderWindow::OpenOrder() {
  // Asked before the file dialog, so the user does not pick a file only to be stopped afterwards.
  if (!MayLeaveChanges()) return;
  const QString path =
      dialogs_.openFileName(this, QStringLiteral("Открыть заказ"),
                            orderFile_.isEmpty() ? QString() : QFileInfo(orderFile_).absolutePath(),
                            QString::fromUtf8(kOrderFilter));
  if (path.isEmpty()) return;
  // OpenOrderFile asks about unsaved changes too, for the recent files' sake. With the mark taken
  // off it has nothing to ask a second time; if the opening fails, the mark is put back, as the
  // old order is still there unsaved.
  const bool modified = isWindowModified();
  setWindowModified(false);  // the question is asked
  if (!OpenOrderFile(path)) setWindowModified(modified);
}

// Reads and checks the whole file into a local table before anything of the window changes, so a
// refused file leaves the present order as it was. Returns true only when the new order is in
// place.
bool OrderWindow::OpenOrderFile(const QString& path) {
  QFile file(path);
  // Shows the reason and returns false, so each failed check can leave in one statement.
  const auto refuse = [&](const QString& reason) {
    messages_.showError(this, QStringLiteral("Заказ «%1» не открыт: %2")
                                  .arg(QDir::toNativeSeparators(path), reason)
                                  .toStdString());
    return false;
  };
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  if (file.size() > kMaxOrderBytes) return refuse(QStringLiteral("файл больше 64 МБ"));
  // Asks for one byte over the limit of 67 108 864: size() may not tell the truth for something
  // that is not a plain file, or one that grows meanwhile, and the extra byte shows that there is
  // more.
  const QByteArray bytes = file.read(kMaxOrderBytes + 1);
  if (bytes.size() > kMaxOrderBytes) return refuse(QStringLiteral("файл больше 64 МБ"));
  batch::CsvTable table;
  try {
    table =
        batch::ReadCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The columns are not kept; the call is there to refuse a bad header now. RowName and Refill
    // read the header again with no handler for its errors.
    batch::ReadHeader(table.header);
  } catch (const batch::CsvSyntaxError& error) {
    return refuse(QString::fromUtf8(error.what()));
  } catch (const batch::BatchFileError& error) {
    return refuse(QString::fromUtf8(error.what()));
  }
  // Asked only once the file has proved readable, so nobody is made to save or drop changes for a
  // file that then does not open.
  if (!MayLeaveChanges()) return false;
  order_ = std::move(table);
  results_.assign(order_.records.size(), std::nullopt);
  ForgetBuild();
  // Kept as an absolute path, so that a later save goes to the same file even if the working
  // folder changes.
  orderFile_ = QFileInfo(path).absoluteFilePath();
  setWindowModified(false);
  files_.Remember(orderFile_);
  Refill();
  UpdateTitle();
  return true;
}

// An order without a file goes through the «save as» dialog. False means it was not saved, by
// cancelling or by an error.
bool OrderWindow::SaveOrder() {
  return orderFile_.isEmpty() ? SaveOrderAs() : WriteOrderFile(orderFile_);
}

bool OrderWindow::SaveOrderAs() {
  const QString suggested = orderFile_.isEmpty() ? QStringLiteral("заказ.csv") : orderFile_;
  QString path = dialogs_.saveFileName(this, QStringLiteral("Сохранить заказ"), suggested,
                                       QString::fromUtf8(kOrderFilter));
  if (path.isEmpty()) return false;
  // A name without an extension gets one: "order" becomes "order.csv", while "order.txt" stays as
  // typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  return WriteOrderFile(path);
}

// The file name, the unsaved mark, the recent list and the title change only after the write has
// succeeded. On an error the order stays marked as changed and tied to its former file.
bool OrderWindow::WriteOrderFile(const QString& path) {
  if (const auto error =
          WriteFileAtomically(QFile::encodeName(path).toStdString(), batch::OrderText(order_))) {
    messages_.showError(this, QStringLiteral("Заказ «%1» не записан: %2")
                                  .arg(QDir::toNativeSeparators(path),
                                       QString::fromStdString(WriteFailureReason(*error)))
                                  .toStdString());
    return false;
  }
  orderFile_ = QFileInfo(path).absoluteFilePath();
  setWindowModified(false);
  files_.Remember(orderFile_);
  UpdateTitle();
  return true;
}

// True when the present order may be dropped. The question names the file, or speaks of a new
// order if there is none. The save is handed over as a callback whose false, from a cancelled
// dialog or a failed write, says that the changes are still unsaved.
bool OrderWindow::MayLeaveChanges() {
  return files_.MayLeaveChanges(
      orderFile_.isEmpty()
          ? QStringLiteral("Сохранить новый заказ?")
          : QStringLiteral("Сохранить изменения в «%1»?").arg(QFileInfo(orderFile_).fileName()),
      [this] { return SaveOrder(); });
}

void OrderWindow::closeEvent(QCloseEvent* event) {
  if (MayLeaveChanges()) {
    event->accept();
  } else {
    // Ignoring the event keeps the window open with its order.
    event->ignore();
  }
}

void OrderWindow::UpdateTitle() {
  const QString file =
      orderFile_.isEmpty() ? QStringLiteral("Новый заказ") : QFileInfo(orderFile_).fileName();
  // Qt replaces "[*]" by an asterisk while the window is marked modified, so the title needs
  // setting only when the file changes, not at each edit.
  setWindowTitle(file + QStringLiteral("[*] — ") + QString::fromUtf8(kTitle));
}

// Reads the list by its key alone and needs nothing of an open order.
QStringList OrderWindow::RecentOrderFiles() {
  return DocumentFiles::Recent(QString::fromLatin1(kRecentKey));
}
