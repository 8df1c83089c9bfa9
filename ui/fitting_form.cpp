// The fitting's rows built from the field tables, so that the window's labels, defaults and names
// are the command line's.
#include "fitting_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Builds a form of line edits, choice boxes and ticks from the field tables and turns it into
// option texts and back. The constructor makes one row per field, and ShowRows then shows those
// that apply to the current kind and shape. Texts uses the same test, so what the user cannot see
// is not passed on. User edits are announced through the edited signal, which filling_ holds back
// while ShowInput writes the controls. The shape chooser and the "--length" line must exist,
// because both are used without a null check.
QString LabelText(const char* label, const char* unit) {
  QString text = QString::fromUtf8(label);
  if (*unit != '\0') text += QStringLiteral(", ") + QString::fromUtf8(unit);
  return text;
}

}  // namespace

FittingForm::FittingForm(QWidget* parent) : QWidget(parent) {
  form_ = new QFormLayout;
  const auto add_line = [this](const std::string& option, const char* label, const char* unit,
                               const char* initial, const char* hint,
                               const precise::ElbowFieldRow* elbow) {
    auto* edit = new QLineEdit(QString::fromUtf8(initial));
    edit->setObjectName(QStringLiteral("fitting_") + QString::fromStdString(option.substr(2)));
    if (hint != nullptr) edit->setPlaceholderText(QString::fromUtf8(hint));
    // The option is captured by value because the handler outlives this call. Its first two
    // characters are cut only for the object name: "--angle" gives "fitting_angle".
    connect(edit, &QLineEdit::textChanged, this, [this, option] {
      if (!filling_) emit edited(option);
    });
    form_->addRow(LabelText(label, unit), edit);
    rows_.push_back({option, QString::fromUtf8(label), edit, elbow, {}});
  };
  // Rows made here keep a pointer to their table entry, so the table must outlive the form. The
  // offset's own rows get a null pointer instead, which is how ShowRows and Texts tell them apart.
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    const std::string option = row.option;
    if (option == "--angle") {
      // The offset's own fields before the angle, which its run replaces.
      for (const precise::OffsetFieldRow& own : precise::OffsetFieldTable()) {
        add_line(own.option, own.label, own.unit, own.initial, own.empty_hint, nullptr);
      }
    }
    if (!row.choices.empty()) {
      auto* box = new QComboBox;
      box->setObjectName(QStringLiteral("fitting_") + QString::fromStdString(option.substr(2)));
      // The item's data is the name the engine reads; the text is what the user reads.
      for (const precise::FieldChoice& choice : row.choices) {
        box->addItem(QString::fromUtf8(choice.label), QString::fromLatin1(choice.name));
      }
      // Set before the signal is connected, so the initial choice does not run ShowRows on a
      // half-built form.
      box->setCurrentIndex(box->findData(QString::fromLatin1(row.initial)));
      connect(box, &QComboBox::currentIndexChanged, this, [this, option] {
        // Runs even while filling_ is set: a new shape changes which rows apply, whoever chose it.
        if (option == "--shape") ShowRows();
        if (!filling_) emit edited(option);
      });
      form_->addRow(LabelText(row.label, row.unit), box);
      rows_.push_back({option, QString::fromUtf8(row.label), box, &row, {}});
      continue;
    }
    // An option that takes no value can only be present or absent, hence a tick.
    if (*row.option_value == '\0') {
      auto* tick = new QCheckBox(QString::fromUtf8(row.label));
      tick->setObjectName(QStringLiteral("fitting_") + QString::fromStdString(option.substr(2)));
      connect(tick, &QCheckBox::toggled, this, [this, option] {
        if (!filling_) emit edited(option);
      });
      form_->addRow(tick);
      rows_.push_back({option, QString::fromUtf8(row.label), tick, &row, {}});
      continue;
    }
    add_line(option, row.label, row.unit, row.initial, nullptr, &row);
  }
  // The angle of an offset is read only while its run is empty.
  connect(field("--length"), &QLineEdit::textChanged, this, [this] { ShowRows(); });
  group_ = new QGroupBox;
  group_->setLayout(form_);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(group_);
  // Comes last because it needs the group box for the title and the finished rows for their
  // visibility.
  ShowRows();
}

// Only the shape is read from the form; the other members keep their defaults, so the result
// serves for deciding which fields apply and not as the user's input.
precise::ElbowInput FittingForm::ShapeChosen() const {
  precise::ElbowInput elbow;
  precise::ElbowFieldOfOption("--shape")->read(
      elbow, chooser("--shape")->currentData().toString().toStdString());
  return elbow;
}

void FittingForm::SetKind(precise::FittingKind kind) {
  kind_ = kind;
  ShowRows();
}

// Safe to repeat at any time, as it derives titles, visibility and the angle's state afresh from
// kind_, the shape and the run. Hidden rows keep their contents, so switching the kind back brings
// the earlier values into view again.
void FittingForm::ShowRows() {
  const bool offset = kind_ == precise::FittingKind::Offset;
  group_->setTitle(offset ? QStringLiteral("Утка: два колена навстречу")
                          : QStringLiteral("Колено"));
  const precise::ElbowInput shape = ShapeChosen();
  // A run of blanks counts as empty, here and in Texts; the two must agree, or a disabled angle
  // could still be passed on.
  const bool run_given = !field("--length")->text().trimmed().isEmpty();
  for (const Row& row : rows_) {
    const bool shown =
        row.elbow != nullptr ? precise::FittingFieldApplies(kind_, *row.elbow, shape) : offset;
    form_->setRowVisible(row.widget, shown);
    if (row.option == "--angle") {
      row.widget->setEnabled(!(offset && run_given));
      row.widget->setToolTip(offset && run_given
                                 ? QStringLiteral("Угол колен утки находится из ее длины L")
                                 : QString());
    }
  }
}

// The pointer leads into rows_ and stays valid only while no row is added, which after
// construction does not happen here.
const FittingForm::Row* FittingForm::RowOf(const std::string& option) const {
  for (const Row& row : rows_) {
    if (row.option == option) return &row;
  }
  return nullptr;
}

// Null both for an unknown option and for one whose control is not a line edit, so asking for a
// choice field here finds nothing.
QLineEdit* FittingForm::field(const std::string& option) const {
  const Row* row = RowOf(option);
  return row != nullptr ? qobject_cast<QLineEdit*>(row->widget) : nullptr;
}

QComboBox* FittingForm::chooser(const std::string& option) const {
  const Row* row = RowOf(option);
  return row != nullptr ? qobject_cast<QComboBox*>(row->widget) : nullptr;
}

QCheckBox* FittingForm::tick(const std::string& option) const {
  const Row* row = RowOf(option);
  return row != nullptr ? qobject_cast<QCheckBox*>(row->widget) : nullptr;
}

// Gives the label without its unit, or the option itself when no row has it.
QString FittingForm::LabelOf(const std::string& option) const {
  const Row* row = RowOf(option);
  return row != nullptr ? row->label : QString::fromStdString(option);
}

// Collects option and value pairs in row order, leaving out fields that do not apply. Line edits
// are passed on as typed, untrimmed and unchecked.
std::vector<std::pair<std::string, std::string>> FittingForm::Texts() const {
  std::vector<std::pair<std::string, std::string>> texts;
  const bool offset = kind_ == precise::FittingKind::Offset;
  const precise::ElbowInput shape = ShapeChosen();
  const bool run_given = !field("--length")->text().trimmed().isEmpty();
  for (const Row& row : rows_) {
    const bool shown =
        row.elbow != nullptr ? precise::FittingFieldApplies(kind_, *row.elbow, shape) : offset;
    if (!shown) continue;
    // An offset passes on either its run or its angle, not both. With "300" in the run, "--length"
    // goes out and "--angle" is skipped; with the run blank it is the other way round.
    if (offset && row.option == "--angle" && run_given) continue;
    if (offset && row.option == "--length" && !run_given) continue;
    if (const auto* box = qobject_cast<QComboBox*>(row.widget)) {
      texts.emplace_back(row.option, box->currentData().toString().toStdString());
    } else if (const auto* tick = qobject_cast<QCheckBox*>(row.widget)) {
      // An unticked option is left out altogether, since its mere presence means yes.
      if (tick->isChecked()) texts.emplace_back(row.option, "");
    } else if (const auto* edit = qobject_cast<QLineEdit*>(row.widget)) {
      texts.emplace_back(row.option, edit->text().toStdString());
    }
  }
  return texts;
}

// Fills every row, hidden ones too, without announcing edits. ShowRows may still run midway with
// the old kind, when the shape or the run changes.
void FittingForm::ShowInput(const precise::FittingInput& input) {
  filling_ = true;
  for (const Row& row : rows_) {
    const QString text = QString::fromStdString(precise::FittingFieldText(input, row.option));
    if (auto* box = qobject_cast<QComboBox*>(row.widget)) {
      // A text that matches no item gives index -1, which leaves the box with nothing selected.
      box->setCurrentIndex(box->findData(text));
    } else if (auto* tick = qobject_cast<QCheckBox*>(row.widget)) {
      tick->setChecked(!text.isEmpty());
    } else if (auto* edit = qobject_cast<QLineEdit*>(row.widget)) {
      edit->setText(text);
    }
  }
  filling_ = false;
  // Setting the kind last lays out the rows once more, now from the complete new values.
  SetKind(input.kind);
}

// Marks stay until ClearMarks; an option without a row is ignored.
void FittingForm::MarkInvalid(const std::string& option, const QString& reason) {
  const Row* row = RowOf(option);
  if (row == nullptr) return;
  row->widget->setProperty("invalid", true);
  row->widget->setStyleSheet(QStringLiteral("background: #ffd6d6;"));
  row->widget->setToolTip(reason);
}

void FittingForm::ClearMarks() {
  for (const Row& row : rows_) {
    row.widget->setProperty("invalid", false);
    row.widget->setStyleSheet(QString());
    // The angle's tooltip may explain why it is disabled, so it is left to ShowRows below, which
    // restores that text or clears it.
    if (row.option != "--angle") row.widget->setToolTip(QString());
  }
  ShowRows();
}
