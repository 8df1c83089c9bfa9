// The order window: the batch file's table edited row by row and built through batch's own run.
#include "order_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>
#include <sstream>

#include "atomic_file.h"
#include "batch_run.h"
#include "dialog_seam.h"
#include "export_formats.h"
#include "message_seam.h"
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
const char* const kRecentKey = "order/recentOrders";
constexpr int kMaxRecent = 8;
// An order of ten thousand rows is some megabytes; a file far beyond it is no order.
constexpr qint64 kMaxOrderBytes = 64 << 20;

QSettings Settings() {
  return QSettings(QStringLiteral("Kvel_KLENTORBAX"), QStringLiteral("Kvel_KLENTORBAX"));
}

// Stops batch's run from its progress call when the user presses «Отмена».
struct Cancelled {};

QString KindWord(precise::EndKind kind) {
  return kind == precise::EndKind::Rect ? QStringLiteral("прямоугольник") : QStringLiteral("круг");
}

// The seams and allowances that differ from a plain piece, by their labels in the precise window.
QString SeamsInWords(const precise::PieceInput& piece) {
  const precise::PieceInput plain;
  QStringList words;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (row.group != precise::FieldGroup::SeamsAndAllowances) continue;
    if (!precise::FieldApplies(piece, row.field) || row.value(piece) == row.value(plain)) continue;
    QString text = QString::fromUtf8(row.label) + QStringLiteral(" ") +
                   QString::fromStdString(precise::FieldTextOf(piece, row.field));
    if (*row.unit != '\0') text += QStringLiteral(" ") + QString::fromUtf8(row.unit);
    words << text;
  }
  return words.isEmpty() ? QStringLiteral("нет") : words.join(QStringLiteral("; "));
}

QString Number(double value, int decimals) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

OrderWindow::OrderWindow(MessageSeam& messages, DialogSeam& dialogs, QWidget* owner)
    : QWidget(owner, Qt::Window),
      messages_(messages),
      dialogs_(dialogs),
      order_(batch::NewOrder()) {
  setObjectName(QStringLiteral("orderWindow"));
  table_ = new QTableWidget(0, kColumns);
  table_->setObjectName(QStringLiteral("orderTable"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Имя"), QStringLiteral("Кол-во"), QStringLiteral("Концы и размеры"),
       QStringLiteral("Швы и припуски"), QStringLiteral("Состояние")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(true);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditRow(row); });
  totals_ = new QLabel;
  totals_->setObjectName(QStringLiteral("orderTotals"));
  totals_->setWordWrap(true);

  auto* whole = new QVBoxLayout(this);
  whole->setMenuBar(CreateMenu());
  whole->addWidget(table_, 1);
  whole->addWidget(CreateButtons());
  whole->addWidget(totals_);
  resize(1000, 600);
  Refill();
  UpdateTitle();
}

QWidget* OrderWindow::CreateMenu() {
  auto* bar = new QMenuBar;
  QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
  const auto add = [this](QMenu* menu, const char* text, const char* name, QKeySequence keys,
                          auto run) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, run);
  };
  add(file, "&Новый заказ", "newOrder", QKeySequence::New, [this] { NewOrder(); });
  add(file, "&Открыть…", "openOrder", QKeySequence::Open, [this] { OpenOrder(); });
  recent_ = file->addMenu(QStringLiteral("Последние файлы"));
  recent_->setObjectName(QStringLiteral("recentOrders"));
  connect(recent_, &QMenu::aboutToShow, this, &OrderWindow::FillRecent);
  FillRecent();
  file->addSeparator();
  add(file, "&Сохранить", "saveOrder", QKeySequence::Save, [this] { SaveOrder(); });
  add(file, "Сохранить &как…", "saveOrderAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this] { SaveOrderAs(); });
  file->addSeparator();
  add(file, "&Закрыть", "closeOrder", QKeySequence::Close, [this] { close(); });
  QMenu* order = bar->addMenu(QStringLiteral("&Заказ"));
  add(order, "&Построить", "buildOrder", QKeySequence(Qt::Key_F5), [this] { Build(); });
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
  add("Изменить…", "editRow", [this] { EditRow(CurrentRow()); });
  add("Дублировать", "duplicateRow", [this] { DuplicateRow(CurrentRow()); });
  add("Удалить", "removeRow", [this] { RemoveRow(CurrentRow()); });
  add("Выше", "rowUp", [this] { MoveRow(CurrentRow(), -1); });
  add("Ниже", "rowDown", [this] { MoveRow(CurrentRow(), +1); });
  row->addStretch(1);
  add("Построить", "build", [this] { Build(); });
  add("Записать файлы…", "writeFiles", [this] { WriteFiles(); });
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("Файлы:")));
  for (const exports::ExportFormatRow& format : exports::kExportFormats) {
    auto* tick = new QCheckBox(QString::fromUtf8(format.name));
    tick->setChecked(format.format == exports::ExportFormat::Dxf);
    row->addWidget(tick);
    formats_.push_back(tick);
  }
  return box;
}

int OrderWindow::CurrentRow() const { return table_->currentRow(); }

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

std::string OrderWindow::RowName(int row) const {
  return batch::RecordName(batch::ReadHeader(order_.header),
                           order_.records.at(static_cast<std::size_t>(row)));
}

int OrderWindow::RowQuantity(int row) const {
  try {
    return batch::ReadQuantity(batch::ReadHeader(order_.header),
                               order_.records.at(static_cast<std::size_t>(row)));
  } catch (const batch::RecordShapeError&) {
    return 1;
  }
}

std::string OrderWindow::FreeName(const std::string& stem) const {
  std::set<std::string> taken;
  for (int i = 0; i < static_cast<int>(order_.records.size()); ++i) taken.insert(RowName(i));
  std::string name = stem;
  for (int n = 2; taken.count(name) != 0; ++n) name = stem + "-" + std::to_string(n);
  return name;
}

void OrderWindow::Refill() {
  const int current = table_->currentRow();
  table_->setRowCount(static_cast<int>(order_.records.size()));
  const batch::PieceColumns columns = batch::ReadHeader(order_.header);
  for (int i = 0; i < table_->rowCount(); ++i) {
    const std::vector<std::string>& record = order_.records[static_cast<std::size_t>(i)];
    QString fault;
    const std::optional<precise::PieceInput> piece = RowPiece(i, &fault);
    QString name = QString::fromStdString(batch::RecordName(columns, record));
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
    const std::optional<batch::RowResult>& result = static_cast<std::size_t>(i) < results_.size()
                                                        ? results_[static_cast<std::size_t>(i)]
                                                        : std::nullopt;
    if (result) {
      if (result->ok) {
        state = QStringLiteral("построена");
        if (result->figures) {
          state += QStringLiteral(": частей %1, %2 м²")
                       .arg(result->figures->parts)
                       .arg(Number(result->figures->cut_area / 1e6, 3));
        }
        if (!result->message.empty()) {
          state += QStringLiteral("; ") + QString::fromStdString(result->message);
        }
      } else {
        state = QStringLiteral("ошибка: ") + QString::fromStdString(result->message);
      }
    } else if (!piece && !fault.isEmpty()) {
      state = QStringLiteral("ошибка: ") + fault;
    }
    const QStringList cells = {
        name, quantity.empty() ? QStringLiteral("1") : QString::fromStdString(quantity), sizes,
        seams, state};
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setToolTip(cells[c]);
      table_->setItem(i, c, item);
    }
  }
  table_->resizeColumnsToContents();
  if (current >= 0 && current < table_->rowCount()) table_->selectRow(current);
  ShowTotals();
}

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
  if (rows == 0) {
    totals_->setText(
        QStringLiteral("Строк в заказе: %1. Заказ не построен.").arg(order_.records.size()));
    return;
  }
  totals_->setText(QStringLiteral("Построено строк: %1 из %2. Деталей: %3, частей: %4; площадь "
                                  "раскроя %5 м²; сталь: %6 кг по раскрою, %7 кг в заготовках.")
                       .arg(built)
                       .arg(rows)
                       .arg(pieces)
                       .arg(parts)
                       .arg(Number(area / 1e6, 3), Number(cut, 3), Number(blanks, 3)));
}

void OrderWindow::Changed() {
  // The results are of the order as it was built.
  results_.assign(order_.records.size(), std::nullopt);
  setWindowModified(true);
  Refill();
}

void OrderWindow::AddPiece(const precise::PieceInput& piece) {
  batch::PutPiece(order_, order_.records.size(), FreeName(PatternFileStem(piece)), 1, piece);
  Changed();
  table_->selectRow(table_->rowCount() - 1);
}

void OrderWindow::PutPiece(int row, const precise::PieceInput& piece) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  batch::PutPiece(order_, static_cast<std::size_t>(row), RowName(row), RowQuantity(row), piece);
  Changed();
}

void OrderWindow::DuplicateRow(int row) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  std::vector<std::string> copy = order_.records[static_cast<std::size_t>(row)];
  const batch::PieceColumns columns = batch::ReadHeader(order_.header);
  std::string stem = RowName(row);
  if (stem.empty()) {
    if (const auto piece = RowPiece(row)) stem = PatternFileStem(*piece);
  }
  // Two rows of one name would write over each other's files.
  if (!stem.empty()) {
    if (copy.size() <= columns.name) copy.resize(columns.name + 1);
    copy[columns.name] = FreeName(stem);
  }
  order_.records.insert(order_.records.begin() + row + 1, std::move(copy));
  Changed();
  table_->selectRow(row + 1);
}

void OrderWindow::RemoveRow(int row) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  order_.records.erase(order_.records.begin() + row);
  Changed();
}

void OrderWindow::MoveRow(int row, int by) {
  const int to = row + by;
  const int count = static_cast<int>(order_.records.size());
  if (row < 0 || row >= count || to < 0 || to >= count) return;
  std::swap(order_.records[static_cast<std::size_t>(row)],
            order_.records[static_cast<std::size_t>(to)]);
  Changed();
  table_->selectRow(to);
}

void OrderWindow::EditRow(int row) {
  if (row < 0 || row >= static_cast<int>(order_.records.size())) return;
  QString fault;
  const std::optional<precise::PieceInput> piece = RowPiece(row, &fault);
  if (!piece) {
    messages_.showError(
        this,
        QStringLiteral("Строка %1 заказа не читается: %2").arg(row + 1).arg(fault).toStdString());
    return;
  }
  auto* window = new PreciseWindow(messages_, dialogs_, this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The row is found again by its record when the piece comes back: rows may move meanwhile.
  const std::vector<std::string> record = order_.records[static_cast<std::size_t>(row)];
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

bool OrderWindow::Build() {
  DialogSeam::Progress progress =
      dialogs_.progress(this, QStringLiteral("Строятся детали заказа…"));
  batch::PatternFiles no_files({}, {});
  std::vector<batch::RowResult> rows;
  try {
    rows = batch::RunBatch(order_, no_files, [&progress](std::size_t done, std::size_t total) {
      if (!progress(static_cast<int>(done), static_cast<int>(total))) throw Cancelled{};
    });
  } catch (const Cancelled&) {
    return false;
  } catch (const batch::BatchFileError& error) {
    messages_.showError(this, std::string("Заказ не построен: ") + error.what());
    return false;
  }
  progress = {};
  ShowResults(std::move(rows));
  return true;
}

QCheckBox* OrderWindow::formatBox(const QString& name) const {
  for (std::size_t i = 0; i < formats_.size(); ++i) {
    if (QString::fromUtf8(exports::kExportFormats[i].name) == name) return formats_[i];
  }
  return nullptr;
}

bool OrderWindow::WriteFiles() {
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
  batch::OrderRun run;
  try {
    // A run stopped halfway would leave the rows' files without their results sheet: the
    // progress shows, the run goes to its end.
    run = batch::WriteOrderFiles(
        order_, formats, QFile::encodeName(folder).toStdString(),
        [&progress](std::size_t done, std::size_t total) {
          progress(static_cast<int>(done), static_cast<int>(total));
        },
        {}, said);
  } catch (const batch::BatchFileError& error) {
    messages_.showError(this, std::string("Файлы заказа не записаны: ") + error.what());
    return false;
  }
  progress = {};
  if (run.stop == batch::OrderRun::Stop::Folder) {
    messages_.showError(this, "Файлы заказа не записаны: " + run.message);
    return false;
  }
  const std::string summary = batch::OrderSummary(run);
  ShowResults(std::move(run.rows));
  if (run.stop == batch::OrderRun::Stop::Results) {
    messages_.showError(this, run.message);
    return false;
  }
  std::string text = summary;
  std::string more = said.str();
  while (!more.empty() && more.back() == '\n') more.pop_back();
  std::replace(more.begin(), more.end(), '\n', '\r');
  if (!more.empty()) text += "\r" + more;
  messages_.showMessage(this, text);
  return true;
}

void OrderWindow::ShowResults(std::vector<batch::RowResult> rows) {
  // A record that holds nothing gets no result.
  results_.assign(order_.records.size(), std::nullopt);
  std::size_t next = 0;
  for (std::size_t i = 0; i < order_.records.size() && next < rows.size(); ++i) {
    const std::vector<std::string>& record = order_.records[i];
    const bool empty = std::all_of(record.begin(), record.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!empty) results_[i] = std::move(rows[next++]);
  }
  Refill();
}

void OrderWindow::NewOrder() {
  if (!MayLeaveChanges()) return;
  order_ = batch::NewOrder();
  orderFile_.clear();
  results_.clear();
  setWindowModified(false);
  Refill();
  UpdateTitle();
}

void OrderWindow::OpenOrder() {
  if (!MayLeaveChanges()) return;
  const QString path =
      dialogs_.openFileName(this, QStringLiteral("Открыть заказ"),
                            orderFile_.isEmpty() ? QString() : QFileInfo(orderFile_).absolutePath(),
                            QString::fromUtf8(kOrderFilter));
  if (path.isEmpty()) return;
  const bool modified = isWindowModified();
  setWindowModified(false);  // the question is asked
  if (!OpenOrderFile(path)) setWindowModified(modified);
}

bool OrderWindow::OpenOrderFile(const QString& path) {
  QFile file(path);
  const auto refuse = [&](const QString& reason) {
    messages_.showError(this, QStringLiteral("Заказ «%1» не открыт: %2")
                                  .arg(QDir::toNativeSeparators(path), reason)
                                  .toStdString());
    return false;
  };
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  if (file.size() > kMaxOrderBytes) return refuse(QStringLiteral("файл больше 64 МБ"));
  const QByteArray bytes = file.read(kMaxOrderBytes + 1);
  if (bytes.size() > kMaxOrderBytes) return refuse(QStringLiteral("файл больше 64 МБ"));
  batch::CsvTable table;
  try {
    table =
        batch::ReadCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    batch::ReadHeader(table.header);
  } catch (const batch::CsvSyntaxError& error) {
    return refuse(QString::fromUtf8(error.what()));
  } catch (const batch::BatchFileError& error) {
    return refuse(QString::fromUtf8(error.what()));
  }
  if (!MayLeaveChanges()) return false;
  order_ = std::move(table);
  results_.assign(order_.records.size(), std::nullopt);
  orderFile_ = QFileInfo(path).absoluteFilePath();
  setWindowModified(false);
  RememberRecent(orderFile_);
  Refill();
  UpdateTitle();
  return true;
}

bool OrderWindow::SaveOrder() {
  return orderFile_.isEmpty() ? SaveOrderAs() : WriteOrderFile(orderFile_);
}

bool OrderWindow::SaveOrderAs() {
  const QString suggested = orderFile_.isEmpty() ? QStringLiteral("заказ.csv") : orderFile_;
  QString path = dialogs_.saveFileName(this, QStringLiteral("Сохранить заказ"), suggested,
                                       QString::fromUtf8(kOrderFilter));
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  return WriteOrderFile(path);
}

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
  RememberRecent(orderFile_);
  UpdateTitle();
  return true;
}

bool OrderWindow::MayLeaveChanges() {
  if (!isWindowModified()) return true;
  const QString question =
      orderFile_.isEmpty()
          ? QStringLiteral("Сохранить новый заказ?")
          : QStringLiteral("Сохранить изменения в «%1»?").arg(QFileInfo(orderFile_).fileName());
  switch (dialogs_.askUnsaved(this, QString::fromUtf8(kTitle), question)) {
    case DialogSeam::Unsaved::Save:
      return SaveOrder();
    case DialogSeam::Unsaved::Discard:
      return true;
    case DialogSeam::Unsaved::Cancel:
      break;
  }
  return false;
}

void OrderWindow::closeEvent(QCloseEvent* event) {
  if (MayLeaveChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void OrderWindow::UpdateTitle() {
  const QString file =
      orderFile_.isEmpty() ? QStringLiteral("Новый заказ") : QFileInfo(orderFile_).fileName();
  setWindowTitle(file + QStringLiteral("[*] — ") + QString::fromUtf8(kTitle));
}

QStringList OrderWindow::RecentOrderFiles() {
  return Settings().value(QString::fromLatin1(kRecentKey)).toStringList();
}

void OrderWindow::RememberRecent(const QString& path) {
  QStringList recent = RecentOrderFiles();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kMaxRecent) recent.removeLast();
  Settings().setValue(QString::fromLatin1(kRecentKey), recent);
  FillRecent();
}

void OrderWindow::FillRecent() {
  recent_->clear();
  const QStringList recent = RecentOrderFiles();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* action =
        recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    connect(action, &QAction::triggered, this, [this, path] { OpenOrderFile(path); });
  }
  recent_->setEnabled(!recent.isEmpty());
}
