// The precise-pattern window: reads its fields through the engine's readers, shows what the
// engine builds and hands the pattern to the exports; it computes nothing itself.
#include "precise_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "classic_comparison.h"
#include "dialog_seam.h"
#include "message_seam.h"
#include "number_text.h"
#include "pattern_engine.h"
#include "pattern_exports.h"
#include "pattern_figures.h"
#include "pattern_file_name.h"
#include "pattern_preview.h"
#include "pattern_text.h"
#include "pdf_template.h"
#include "piece_3d_view.h"
#include "piece_fields.h"
#include "step_export.h"

namespace {

using precise::PieceField;

const char* const kTitle = "Точная развертка";

QString TooltipOf(PieceField which) {
  const char* tooltip = precise::FieldRow(which).tooltip;
  return tooltip != nullptr ? QString::fromUtf8(tooltip) : QString();
}

QString InProgramNumbers(const char* text) {
  return QString::fromUtf8(text).replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator()));
}

QGroupBox* Group(const char* title, QLayout* layout) {
  auto* group = new QGroupBox(QString::fromUtf8(title));
  group->setLayout(layout);
  return group;
}

}  // namespace

PreciseWindow::PreciseWindow(MessageSeam& messages, DialogSeam& dialogs, QWidget* owner,
                             PatternBuilder builder)
    : QWidget(owner, Qt::Window),
      messages_(messages),
      dialogs_(dialogs),
      builder_(builder ? std::move(builder) : PatternBuilder(precise::BuildFlatPattern)) {
  setWindowTitle(QString::fromUtf8(kTitle));
  setObjectName(QStringLiteral("PreciseWindow"));

  auto* side = new QVBoxLayout;
  side->setContentsMargins(0, 0, 0, 0);
  side->addWidget(CreateInputs());
  side->addWidget(CreateFigures(), 1);
  side->addWidget(CreateCommands());

  auto* columns = new QHBoxLayout;
  auto* sideWidget = new QWidget;
  sideWidget->setLayout(side);
  sideWidget->setFixedWidth(470);
  columns->addWidget(sideWidget);
  columns->addWidget(CreatePreviewArea(), 1);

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
  whole->addLayout(columns, 1);
  whole->addWidget(foldWarning_);
  whole->addWidget(status_);
  // Room for the pattern beside the fields, within a small laptop screen.
  resize(QSize(1240, 800).boundedTo(screen()->availableSize()));

  Recompute();
}

QWidget* PreciseWindow::CreateInputs() {
  auto* form = new QFormLayout;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (row.group != precise::FieldGroup::Dimensions) continue;
    if (!row.choices.empty()) {
      form->addRow(QString::fromUtf8(row.label), CreateChooser(row));
      continue;
    }
    // The initial text is written with a full stop, shown with the program's separator.
    auto* edit = new QLineEdit(InProgramNumbers(row.initial));
    edit->setObjectName(QString::fromLatin1(row.name));
    if (row.empty_hint != nullptr) edit->setPlaceholderText(QString::fromUtf8(row.empty_hint));
    edit->setToolTip(TooltipOf(row.field));
    connect(edit, &QLineEdit::textChanged, this, &PreciseWindow::Recompute);
    form->addRow(QString::fromUtf8(row.label), edit);
    fields_.push_back({row.field, edit});
  }
  return Group("Размеры, мм", form);
}

QComboBox* PreciseWindow::CreateChooser(const precise::PieceFieldRow& row) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(row.name));
  box->setToolTip(TooltipOf(row.field));
  // The item's data is the name the engine reads; the text is what the user reads.
  for (const precise::ReferenceName& choice : row.choices) {
    box->addItem(QString::fromUtf8(choice.label), QString::fromLatin1(choice.name));
  }
  box->setCurrentIndex(box->findData(QString::fromLatin1(row.initial)));
  connect(box, &QComboBox::currentIndexChanged, this, &PreciseWindow::Recompute);
  choosers_.push_back({row.field, box});
  return box;
}

QWidget* PreciseWindow::CreateCommands() {
  auto* grid = new QGridLayout;
  const auto button = [this](const char* text, const char* name, void (PreciseWindow::*run)()) {
    auto* made = new QPushButton(QString::fromUtf8(text));
    made->setObjectName(QString::fromLatin1(name));
    connect(made, &QPushButton::clicked, this, run);
    exportButtons_.push_back(made);
    return made;
  };
  grid->addWidget(button("Сохранить DXF…", "saveDxf", &PreciseWindow::SaveDxf), 0, 0);
  grid->addWidget(button("Сохранить SVG…", "saveSvg", &PreciseWindow::SaveSvg), 0, 1);
  grid->addWidget(button("Сохранить PDF…", "savePdf", &PreciseWindow::SavePdf), 1, 0);
  paper_ = new QComboBox;
  paper_->setObjectName(QStringLiteral("paper"));
  paper_->setToolTip(QStringLiteral("Бумага шаблона PDF: листы, по которым он разбивается 1:1"));
  for (const exports::PaperRow& row : exports::kPapers) {
    paper_->addItem(QString::fromUtf8(row.label));
  }
  grid->addWidget(paper_, 1, 1);
  grid->addWidget(button("Печать…", "print", &PreciseWindow::Print), 2, 0);
  grid->addWidget(button("Сохранить STEP…", "saveStep", &PreciseWindow::SaveStep), 2, 1);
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
  auto* top = new QHBoxLayout;
  top->addWidget(fit);
  top->addWidget(hint, 1);
  auto* area = new QVBoxLayout;
  area->setContentsMargins(0, 0, 0, 0);
  area->addLayout(top);
  area->addWidget(preview_, 1);
  auto* widget = new QWidget;
  widget->setLayout(area);

  auto* tabs = new QTabWidget;
  tabs->setObjectName(QStringLiteral("views"));
  tabs->addTab(widget, QStringLiteral("Развертка"));
  tabs->addTab(CreatePieceView(), QStringLiteral("Деталь в 3D"));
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
  auto* top = new QHBoxLayout;
  top->addWidget(standard);
  top->addWidget(hint, 1);
  auto* area = new QVBoxLayout;
  area->setContentsMargins(0, 0, 0, 0);
  area->addLayout(top);
  area->addWidget(pieceView_, 1);
  auto* widget = new QWidget;
  widget->setLayout(area);
  return widget;
}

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

void PreciseWindow::StartFrom(const EditTexts& texts) {
  const std::pair<PieceField, const std::string*> classic[] = {
      {PieceField::S, &texts.S},   {PieceField::H, &texts.H},   {PieceField::Dv, &texts.Dv},
      {PieceField::L1, &texts.L1}, {PieceField::L2, &texts.L2},
  };
  for (const auto& [which, text] : classic) {
    try {
      precise::ParsePieceLength(which, *text);
    } catch (const precise::PieceInputError&) {
      continue;  // not a number: the field keeps what it holds
    }
    QLineEdit* edit = field(which);
    const QSignalBlocker quiet(edit);
    edit->setText(QString::fromStdString(*text));
  }
  Recompute();
}

precise::PieceInput PreciseWindow::ReadPiece() {
  precise::PieceInput piece;
  std::optional<precise::PieceInputError> first;
  for (const Field& f : fields_) {
    const std::string text = f.edit->text().toStdString();
    // A field with a hint for its empty state keeps the default when empty (divisions: 0, the
    // engine chooses).
    if (precise::FieldRow(f.which).empty_hint != nullptr && f.edit->text().trimmed().isEmpty()) {
      continue;
    }
    try {
      precise::ReadPieceField(piece, f.which, text);
    } catch (const precise::PieceInputError& error) {
      // Every field that is not a number is marked; the first one is explained.
      MarkInvalid(f.which, QString::fromStdString(error.what()));
      if (!first) first = error;
    }
  }
  if (first) throw *first;
  for (const Chooser& c : choosers_) {
    precise::ReadPieceField(piece, c.which, c.box->currentData().toString().toStdString());
  }
  return piece;
}

bool PreciseWindow::AutomaticDivisions() const {
  return field(PieceField::Divisions)->text().trimmed().isEmpty();
}

void PreciseWindow::Recompute() {
  ClearMarks();
  try {
    ShowPattern(builder_(ReadPiece()));
  } catch (const precise::PieceInputError& error) {
    MarkInvalid(error.field(), QString::fromStdString(error.what()));
    ShowNoPattern(QString::fromStdString(error.what()));
  } catch (const precise::NoPatternError& error) {
    ShowNoPattern(QString::fromStdString(error.what()));
  }
}

void PreciseWindow::MarkInvalid(PieceField which, const QString& reason) {
  QLineEdit* edit = field(which);
  edit->setProperty("invalid", true);
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd6d6; }"));
  edit->setToolTip(reason);
}

void PreciseWindow::ClearMarks() {
  for (const Field& f : fields_) {
    f.edit->setProperty("invalid", false);
    f.edit->setStyleSheet(QString());
    f.edit->setToolTip(TooltipOf(f.which));
  }
}

void PreciseWindow::ShowPattern(const precise::FlatPattern& pattern) {
  pattern_ = pattern;
  preview_->SetPattern(pattern);
  pieceView_->SetPattern(pattern);
  ShowFigures();
  setWindowTitle(QString::fromUtf8(kTitle) + QStringLiteral(" — ") +
                 QString::fromStdString(exports::PieceCaption(pattern.input())));
  const bool folds = pattern.folds_over();
  foldWarning_->setVisible(folds);
  foldWarning_->setText(
      folds ? QStringLiteral("Развертка перекрывает сама себя (места отмечены красным): "
                             "вырезать ее нельзя, экспорт и печать недоступны.")
            : QString());
  for (QPushButton* button : exportButtons_) button->setEnabled(!folds);
  paper_->setEnabled(!folds);
  SetStatus(folds ? QStringLiteral("Развертка построена, но перекрывает сама себя.")
                  : QStringLiteral("Развертка построена."));
}

void PreciseWindow::ShowNoPattern(const QString& reason) {
  pattern_.reset();
  preview_->SetStale(true);
  pieceView_->SetStale(true);
  while (figures_->rowCount() > 0) figures_->removeRow(0);
  foldWarning_->hide();
  for (QPushButton* button : exportButtons_) button->setEnabled(false);
  paper_->setEnabled(false);
  setWindowTitle(QString::fromUtf8(kTitle));
  SetStatus(reason);
}

void PreciseWindow::ShowFigures() {
  const std::vector<Figure> figures =
      PatternFigures(*pattern_, AutomaticDivisions(),
                     CompareWithClassic(ClassicTexts(), DecimalSeparator(), *pattern_));
  while (figures_->rowCount() > 0) figures_->removeRow(0);
  for (const Figure& figure : figures) {
    auto* value = new QLabel(QString::fromStdString(figure.value));
    value->setObjectName(QString::fromStdString(figure.key));
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->addRow(QString::fromStdString(figure.label) + QLatin1Char(':'), value);
  }
}

EditTexts PreciseWindow::ClassicTexts() const {
  const auto text = [this](PieceField which) { return field(which)->text().toStdString(); };
  EditTexts texts;
  texts.S = text(PieceField::S);
  texts.H = text(PieceField::H);
  texts.Dv = text(PieceField::Dv);
  texts.L1 = text(PieceField::L1);
  texts.L2 = text(PieceField::L2);
  return texts;
}

void PreciseWindow::SetStatus(const QString& text) { status_->setText(text); }

void PreciseWindow::SaveWith(
    const QString& title, const QString& filter, const QString& extension,
    const std::function<std::optional<std::string>(const std::string&)>& save) {
  if (!pattern_) return;
  const QString suggested =
      folder_.filePath(QString::fromStdString(PatternFileStem(pattern_->input())) + extension);
  QString path = dialogs_.saveFileName(this, title, suggested, filter);
  if (path.isEmpty()) return;
  if (!path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
  folder_ = QFileInfo(path).absoluteDir();
  if (const std::optional<std::string> failure = save(path.toStdString())) {
    messages_.showError(this, *failure);
    SetStatus(QString::fromStdString(*failure));
    return;
  }
  SetStatus(QStringLiteral("Записан файл %1").arg(QDir::toNativeSeparators(path)));
}

void PreciseWindow::SaveDxf() {
  const precise::FlatPattern pattern = *pattern_;
  SaveWith(QStringLiteral("Сохранить развертку в DXF"), QStringLiteral("Чертеж DXF (*.dxf)"),
           QStringLiteral(".dxf"),
           [&pattern](const std::string& path) { return exports::SaveDxf(pattern, path); });
}

void PreciseWindow::SaveSvg() {
  const precise::FlatPattern pattern = *pattern_;
  SaveWith(QStringLiteral("Сохранить развертку в SVG"), QStringLiteral("Рисунок SVG (*.svg)"),
           QStringLiteral(".svg"),
           [&pattern](const std::string& path) { return exports::SaveSvg(pattern, path); });
}

void PreciseWindow::SavePdf() {
  const precise::FlatPattern pattern = *pattern_;
  const exports::Paper paper =
      exports::kPapers[static_cast<std::size_t>(paper_->currentIndex())].paper;
  SaveWith(QStringLiteral("Сохранить шаблон 1:1 в PDF"), QStringLiteral("Документ PDF (*.pdf)"),
           QStringLiteral(".pdf"), [&pattern, paper](const std::string& path) {
             return exports::SavePdf(pattern, path, paper);
           });
}

void PreciseWindow::SaveStep() {
  const precise::FlatPattern pattern = *pattern_;
  SaveWith(QStringLiteral("Сохранить деталь в STEP"), QStringLiteral("Модель STEP (*.step *.stp)"),
           QStringLiteral(".step"),
           [&pattern](const std::string& path) { return exports::SaveStep(pattern, path); });
}

void PreciseWindow::Print() {
  if (!pattern_) return;
  const precise::FlatPattern pattern = *pattern_;
  bool failed = false;
  dialogs_.printPreview(this, [&pattern, &failed](QPrinter& printer) {
    // At 1:1 over the printer's paper, tiled as the PDF template is.
    printer.setFullPage(true);
    if (!exports::PaintTemplate(printer, pattern, printer.pageLayout().pageSize())) failed = true;
  });
  if (failed) messages_.showError(this, "Не удалось напечатать развертку: принтер не готов");
}
