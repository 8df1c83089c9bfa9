// The nesting tab: the core nests and draws, the tab reads the buttons and shows the result.
#include "nest_sheets_view.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "export_file.h"
#include "nest_drawing.h"
#include "nest_figures.h"
#include "pattern_drawing.h"

namespace {

// Nests the parts of one piece on stock sheets, shows the sheets one at a time and writes them as
// DXF. SetPattern turns the pattern into a single order row, or into a text saying why there is
// nothing to nest. Nest then reads the boxes through ReadOptions, runs the search, checks the
// result and stores it in nested_. ShowState turns rows_, nested_ and problem_ into the text, the
// enabled buttons and the plan, so it has to run after they change. ShowSheet and SaveDxf both
// build their drawing from rows_, nested_ and options_.
constexpr char kDecimalMark = '.';  // as the window's other figures

// The most copies the tab nests at once, as an order row may have.
constexpr int kMaxQuantity = 10000;

QString SheetText(const nest::NestOptions& o) {
  return QStringLiteral("%1 × %2 мм, промежуток %3 мм, отступ от края %4 мм")
      .arg(o.sheet_width)
      .arg(o.sheet_height)
      .arg(o.gap)
      .arg(o.margin);
}

// A spin box of millimetres or degrees that reads and shows a full stop, as the window's fields.
QDoubleSpinBox* NumberBox(const QString& name, double low, double high, double value,
                          const QString& suffix) {
  // The box has no parent yet; it gets one when the layout it is put into is installed on a
  // widget.
  auto* box = new QDoubleSpinBox;
  box->setObjectName(name);
  box->setLocale(QLocale::c());
  box->setDecimals(1);
  // The range comes before the value: a new QDoubleSpinBox ends at 99.99, and setValue would cut a
  // larger start value down to that.
  box->setRange(low, high);
  box->setValue(value);
  box->setSuffix(suffix);
  return box;
}

}  // namespace

// The start values come from a default NestOptions, except the search time, which starts at
// kWindowSearchSeconds. The boxes belong to no widget until AddTo places them in a row.
NestChoices::NestChoices() {
  const nest::NestOptions defaults;
  gap = NumberBox(QStringLiteral("nestGap"), 0, 1000, defaults.gap, QStringLiteral(" мм"));
  gap->setToolTip(QStringLiteral("Промежуток между контурами резки соседних частей"));
  margin = NumberBox(QStringLiteral("nestMargin"), 0, 1000, defaults.margin, QStringLiteral(" мм"));
  margin->setToolTip(QStringLiteral("Отступ частей от края листа"));
  angleStep =
      NumberBox(QStringLiteral("nestAngles"), 1, 360, defaults.angle_step, QStringLiteral("°"));
  angleStep->setToolTip(QStringLiteral(
      "Шаг поворота частей от их наименьшего описанного прямоугольника; 360 — без поворотов"));
  // The lowest time, 0.1, is the smallest step above zero that a box with one decimal can show, so
  // a search time of zero cannot be entered.
  seconds = NumberBox(QStringLiteral("nestSeconds"), 0.1, nest::kMaxNestSeconds,
                      kWindowSearchSeconds, QStringLiteral(" с"));
  seconds->setToolTip(QStringLiteral("Сколько искать раскладку с меньшим числом листов"));
  flip = new QCheckBox(QStringLiteral("Переворачивать"));
  flip->setObjectName(QStringLiteral("nestFlip"));
  flip->setToolTip(QStringLiteral(
      "Разрешить класть части обратной стороной вверх (у покрытого листа и фальцев есть "
      "лицевая сторона)"));
}

// The buddy link is what makes the letter after "&" in the label move the focus to the field;
// without it the "&" would be shown as text.
void AddLabelled(QHBoxLayout* row, const QString& label, QWidget* field) {
  auto* text = new QLabel(label);
  text->setBuddy(field);
  row->addWidget(text);
  row->addWidget(field);
}

// The check box carries its own text, so it goes on the row without a label.
void NestChoices::AddTo(QHBoxLayout* row) const {
  AddLabelled(row, QStringLiteral("&Промежуток:"), gap);
  AddLabelled(row, QStringLiteral("&Отступ от края:"), margin);
  AddLabelled(row, QStringLiteral("&Шаг поворота:"), angleStep);
  AddLabelled(row, QStringLiteral("&Время поиска:"), seconds);
  row->addWidget(flip);
}

// The options come in by value and only the five fields with a box are replaced, so the sheet size
// the caller has set passes through unchanged.
nest::NestOptions NestChoices::Read(nest::NestOptions options) const {
  options.gap = gap->value();
  options.margin = margin->value();
  options.angle_step = angleStep->value();
  options.flip = flip->isChecked();
  options.seconds = seconds->value();
  return options;
}

// The receiver is the context of each connection: when it is destroyed, changed is no longer
// called. The new value is not passed on, so changed has to read the boxes itself.
void NestChoices::OnChange(QObject* receiver, const std::function<void()>& changed) const {
  for (QDoubleSpinBox* box : {gap, margin, angleStep, seconds}) {
    QObject::connect(box, &QDoubleSpinBox::valueChanged, receiver, changed);
  }
  QObject::connect(flip, &QCheckBox::toggled, receiver, changed);
}

// The white comes from the palette's Window colour, which Qt fills in before paintEvent because of
// autoFillBackground. An empty plan is therefore a plain white area.
NestSheetPlan::NestSheetPlan(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(160);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

// Passing nullopt blanks the plan. update() only schedules the repaint, so several calls in a row
// may cost one painting.
void NestSheetPlan::SetLayout(std::optional<exports::DrawingLayout> layout) {
  layout_ = std::move(layout);
  update();
}

void NestSheetPlan::paintEvent(QPaintEvent*) {
  if (!layout_ || !layout_->sheet) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const precise::Bounds& sheet = *layout_->sheet;
  const double w = sheet.max_x - sheet.min_x;
  const double h = sheet.max_y - sheet.min_y;
  // Ten pixels stay free on each side, and the tighter direction decides. A 2500 × 1250 sheet in a
  // 360 × 200 widget gives min(340 / 2500, 180 / 1250) = min(0.136, 0.144) = 0.136, so it is drawn
  // 340 × 170 pixels.
  const double scale = std::min((width() - 20) / w, (height() - 20) / h);
  // The sheet's millimetres, y up, centred in the widget.
  painter.translate((width() - w * scale) / 2, (height() + h * scale) / 2);
  // The negative factor turns y upwards, which is why the translation above goes to the lower edge
  // of the sheet: in the same example to (10, 185), with the top edge at 185 - 170 = 15. This
  // centres a sheet whose lower left corner is (0, 0).
  painter.scale(scale, -scale);
  // A pen of width 0 is cosmetic: it stays one pixel wide whatever the painter's scale.
  painter.setPen(QPen(Qt::gray, 0));
  painter.drawRect(QRectF(sheet.min_x, sheet.min_y, w, h));
  if (const auto& crop = layout_->crop) {
    painter.setPen(QPen(QColor(200, 0, 200), 0, Qt::DashLine));
    painter.drawLine(QLineF(crop->from.x, crop->from.y, crop->to.x, crop->to.y));
  }
  // Works on a copy, so that dropping the title leaves the stored layout as it was given.
  exports::DrawingLayout plan = *layout_;
  plan.title.clear();  // the tab's figures say it
  // Lines a pixel or so wide at whatever scale the sheet is shown.
  exports::DrawingStyle style;
  // The painter multiplies widths by scale, so pixel sizes are divided by it first: at 0.136, 1.2
  // pixels become about 8.8 mm.
  style.cut_width = style.bend_width = 1.2 / scale;
  style.dash = 6 / scale;
  style.gap = 4 / scale;
  style.fold_dash = 10 / scale;
  style.fold_gap = 4 / scale;
  exports::PreparedDrawing(plan, style).Draw(painter);
}

// The widgets are made without a parent and become children of the tab through the layouts. The
// closing ShowState gives the buttons their first state, with nothing to nest or save.
NestSheetsView::NestSheetsView(MessageSeam& messages, DialogSeam& dialogs, QWidget* parent)
    : QWidget(parent), messages_(messages), dialogs_(dialogs) {
  figures_ = new QLabel;
  figures_->setObjectName(QStringLiteral("nestFigures"));
  figures_->setWordWrap(true);
  nest_ = new QPushButton(QStringLiteral("Разложить"));
  nest_->setObjectName(QStringLiteral("nest"));
  save_ = new QPushButton(QStringLiteral("Сохранить листы в DXF…"));
  save_->setObjectName(QStringLiteral("saveNest"));
  previous_ = new QPushButton(QStringLiteral("◀ Лист"));
  next_ = new QPushButton(QStringLiteral("Лист ▶"));
  plan_ = new NestSheetPlan;
  quantity_ = new QSpinBox;
  quantity_->setObjectName(QStringLiteral("nestQuantity"));
  quantity_->setRange(1, kMaxQuantity);
  quantity_->setToolTip(QStringLiteral("Сколько деталей раскладывать: каждая — все свои части"));
  connect(nest_, &QPushButton::clicked, this, &NestSheetsView::Nest);
  // The figures of a nesting stay until the next one; before it, the tab says what it will use.
  const auto changed = [this] {
    // The test for empty rows_ is needed because ReadOptions uses the first row.
    if (!nested_ && !rows_.empty()) {
      problem_ = ReadOptions().value_or(QString());
      ShowState();
    }
  };
  connect(quantity_, &QSpinBox::valueChanged, this, changed);
  choices_.OnChange(this, changed);
  connect(save_, &QPushButton::clicked, this, &NestSheetsView::SaveDxf);
  connect(previous_, &QPushButton::clicked, this, [this] { ShowSheet(shown_sheet_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowSheet(shown_sheet_ + 1); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(nest_);
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  buttons->addStretch();
  buttons->addWidget(save_);
  auto* choices = new QHBoxLayout;
  AddLabelled(choices, QStringLiteral("&Деталей:"), quantity_);
  choices_.AddTo(choices);
  choices->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addLayout(choices);
  column->addLayout(buttons);
  column->addWidget(figures_);
  column->addWidget(plan_, 1);
  ShowState();
}

// The old row, nesting and problem go first, so no result of the previous piece can be shown with
// the new one. Each refusal leaves rows_ empty, which is what disables nesting, and sets the text
// shown instead.
void NestSheetsView::SetPattern(const std::optional<precise::FlatPattern>& pattern,
                                const QString& file_path) {
  rows_.clear();
  nested_.reset();
  problem_.clear();
  file_path_ = file_path;
  if (!pattern) {
    nothing_ = QStringLiteral(
        "Развертка не построена: исправьте поля детали — тогда ее части можно разложить.");
  } else if (pattern->folds_over()) {
    nothing_ = QStringLiteral(
        "Развертка перекрывает сама себя: такие части не вырезать, раскладывать нечего.");
  } else if (!pattern->input().sheet) {
    nothing_ = QStringLiteral(
        "Выберите лист в группе «Швы и припуски»: части детали разложатся на листы этого "
        "размера.");
  } else {
    // The row gets its own copy of the parts, so emptying the triangles does not touch the
    // caller's pattern.
    auto parts = std::make_shared<std::vector<precise::PatternPart>>(pattern->parts());
    for (precise::PatternPart& part : *parts) part.triangles = {};
    // The quantity given here is only a start value; ReadOptions replaces it with the number in
    // the box before a nesting.
    rows_.push_back({1, "", std::move(parts), 1, pattern->input().S, pattern->input().material});
    options_.sheet_width = (*pattern->input().sheet)[0];
    options_.sheet_height = (*pattern->input().sheet)[1];
  }
  ShowState();
}

// Each outcome that gives no sheets, except a cancel, drops the old nesting and puts its reason
// into problem_ for ShowState to show.
void NestSheetsView::Nest() {
  if (rows_.empty()) return;
  if (const auto problem = ReadOptions()) {
    nested_.reset();
    problem_ = *problem;
    ShowState();
    return;
  }
  const DialogSeam::Progress progress =
      dialogs_.progress(this, QStringLiteral("Части раскладываются на листы…"));
  // The search asks often whether to stop: each time the window answers and the dialog says how
  // many parts are placed.
  int placed = 0;
  // Counts part copies, not pieces: a piece of 6 parts taken 50 times gives 300. ReadOptions has
  // already held this number to kMaxNestedCopies.
  int total = 0;
  for (const nest::OrderRow& row : rows_)
    total += static_cast<int>(row.parts->size()) * row.quantity;
  bool cancelled = false;
  nest::NestingControl control;
  control.progress = [&](std::size_t done, std::size_t) { placed = static_cast<int>(done); };
  // The answer is latched: after the first cancel the dialog is not asked again, and every later
  // call returns true.
  control.cancelled = [&] { return cancelled = cancelled || !progress(placed, total); };
  nest::Stock stock;
  stock.others = nest::SheetStock{options_.sheet_width, options_.sheet_height, {}};
  const nest::GaugeNestingOutcome outcome = nest::NestByGauge(rows_, stock, options_, control);
  if (std::holds_alternative<nest::NestingCancelled>(outcome)) return;
  if (const auto* large = std::get_if<nest::PartTooLarge>(&outcome)) {
    nested_.reset();
    problem_ = (QStringLiteral("Часть %1 размером %2 × %3 мм не помещается на лист %4 ни в "
                               "каком положении; ей нужен лист не меньше %5 × %6 мм.")
                    .arg(large->part)
                    .arg(large->width, 0, 'f', 1)
                    .arg(large->height, 0, 'f', 1)
                    .arg(SheetText(options_))
                    .arg(large->needed_width, 0, 'f', 1)
                    .arg(large->needed_height, 0, 'f', 1));
    ShowState();
    return;
  }
  const nest::NestedGauges& order = std::get<nest::NestedGauges>(outcome);
  // The drawing is checked before the result reaches nested_, so a layout with a reported fault
  // can be neither shown nor saved.
  if (const auto fault = exports::NestDrawing(rows_, order, options_).Fault()) {
    nested_.reset();
    problem_ = QStringLiteral("Внутренняя ошибка раскладки: %1. Такие листы резать нельзя.")
                   .arg(QString::fromStdString(*fault));
    ShowState();
    return;
  }
  problem_.clear();
  nested_ = order;
  // Must be set before ShowState, which passes it on to ShowSheet.
  shown_sheet_ = 0;
  ShowState();
}

// Besides returning the problem, this writes options_ and the row's quantity. rows_ must not be
// empty.
std::optional<QString> NestSheetsView::ReadOptions() {
  options_ = choices_.Read(options_);
  const std::size_t parts = rows_.front().parts->size();
  const int quantity = quantity_->value();
  // Compares part copies in std::size_t. A quantity over the limit returns here, before it is
  // written to the row.
  if (parts * static_cast<std::size_t>(quantity) >
      static_cast<std::size_t>(nest::kMaxNestedCopies)) {
    return QStringLiteral(
               "Деталей %1 — это %2 частей, больше %3, которые раскладываются за один "
               "раз: уменьшите число деталей.")
        .arg(quantity)
        .arg(parts * static_cast<std::size_t>(quantity))
        .arg(nest::kMaxNestedCopies);
  }
  rows_.front().quantity = quantity;
  // The margin is taken from both sides of the shorter edge. On a 1000 × 2000 sheet a margin of
  // 500 leaves 1000 - 2 × 500 = 0 and is refused, while 499.9 passes.
  if (2 * options_.margin >= std::min(options_.sheet_width, options_.sheet_height)) {
    return QStringLiteral(
               "Отступ от края %1 мм не оставляет места на листе %2 × %3 мм: "
               "уменьшите отступ или выберите лист больше.")
        .arg(options_.margin)
        .arg(options_.sheet_width)
        .arg(options_.sheet_height);
  }
  // The core's own check comes last, so the two cases above get the tab's more detailed texts.
  if (const auto problem = nest::NestOptionsProblem(options_)) {
    return QString::fromStdString(*problem);
  }
  return std::nullopt;
}

void NestSheetsView::SaveDxf() {
  if (!nested_) return;
  const QString path = dialogs_.saveFileName(this, QStringLiteral("Сохранить листы в DXF"),
                                             file_path_, QStringLiteral("Чертеж DXF (*.dxf)"));
  // An empty path means the user closed the dialog without choosing a name.
  if (path.isEmpty()) return;
  const exports::NestDrawing drawing(rows_, *nested_, options_);
  const int sheets = static_cast<int>(nested_->sheets.size());
  // A typed extension is taken off first, so the sheet number lands before it: "box.DXF" with
  // three sheets gives box-1.dxf, box-2.dxf and box-3.dxf, not box.DXF-1.dxf.
  QString stem = path;
  if (stem.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) stem.chop(4);
  std::vector<FileToWrite> files;
  for (int sheet = 0; sheet < sheets; ++sheet) {
    const QString name = sheets == 1 ? stem + QStringLiteral(".dxf")
                                     : stem + QStringLiteral("-%1.dxf").arg(sheet + 1);
    files.push_back({name.toStdString(), drawing.Dxf(sheet)});
  }
  // All sheets are drawn in memory before the first file is written, and a failure gives one
  // message for the whole set.
  if (const auto failure = exports::WriteExportFiles(files)) messages_.showError(this, *failure);
}

void NestSheetsView::ShowSheet(int sheet) {
  if (!nested_) return;
  const int sheets = static_cast<int>(nested_->sheets.size());
  // Clamping lets the buttons ask for one sheet back or forward without checking the ends. It
  // needs a nesting of at least one sheet, or the upper bound would fall below 0.
  shown_sheet_ = std::clamp(sheet, 0, sheets - 1);
  plan_->SetLayout(exports::NestDrawing(rows_, *nested_, options_).Layout(shown_sheet_));
  previous_->setEnabled(shown_sheet_ > 0);
  // With three sheets and the last one shown, 2 + 1 < 3 is false and the button goes grey.
  next_->setEnabled(shown_sheet_ + 1 < sheets);
}

// A nesting takes precedence; without one, the text is the reason there is nothing to nest, then
// the last problem, then the invitation to nest.
void NestSheetsView::ShowState() {
  // The button stays enabled while a problem is shown, since pressing it reads the boxes again.
  nest_->setEnabled(!rows_.empty());
  save_->setEnabled(nested_.has_value());
  if (!nested_) {
    plan_->SetLayout(std::nullopt);
    previous_->setEnabled(false);
    next_->setEnabled(false);
    if (rows_.empty()) {
      figures_->setText(nothing_);
    } else if (!problem_.isEmpty()) {
      figures_->setText(problem_);
    } else {
      figures_->setText(QStringLiteral("Деталей %1, лист %2. Нажмите «Разложить».")
                            .arg(quantity_->value())
                            .arg(SheetText(options_)));
    }
    return;
  }
  std::string summary;
  for (const std::string& line : NestSummary(rows_, *nested_, kDecimalMark)) {
    summary += (summary.empty() ? "" : "\n") + line;
  }
  figures_->setText(QStringLiteral("Промежуток %1 мм, отступ от края %2 мм. ")
                        .arg(options_.gap)
                        .arg(options_.margin) +
                    QString::fromStdString(summary) + QStringLiteral("."));
  // Draws the plan and sets the two sheet buttons, which the branch above handles itself when
  // there is no nesting.
  ShowSheet(shown_sheet_);
}
