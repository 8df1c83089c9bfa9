// The fields of an elbow or an offset in the precise window, one row of the fitting's field tables
// each (elbow_fields.h, fitting_fields.h): a chooser for a field of a few names, a tick for a
// switch, a line for a value; only the rows of the kind and its shape shown.
#pragma once

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "fitting_fields.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;

class FittingForm : public QWidget {
  Q_OBJECT

 public:
  explicit FittingForm(QWidget* parent = nullptr);

  // Shows the rows of the kind (an elbow or an offset) and of the shape chosen.
  void SetKind(precise::FittingKind kind);
  precise::FittingKind kind() const { return kind_; }

  // The texts of the rows shown by their options, a ticked switch with an empty text: an offset's
  // angle only while its run is empty.
  std::vector<std::pair<std::string, std::string>> Texts() const;
  // Fills the rows from the input without telling of an edit.
  void ShowInput(const precise::FittingInput& input);

  // The row's widget by its option ("--radius"); nullptr when it is of another kind.
  QLineEdit* field(const std::string& option) const;
  QComboBox* chooser(const std::string& option) const;
  QCheckBox* tick(const std::string& option) const;
  // The row's label as the user reads it beside the box.
  QString LabelOf(const std::string& option) const;

  // A field that does not read or breaks a rule turns red with its reason.
  void MarkInvalid(const std::string& option, const QString& reason);
  void ClearMarks();

 signals:
  void edited(const std::string& option);

 private:
  struct Row {
    std::string option;
    QString label;
    QWidget* widget;
    const precise::ElbowFieldRow* elbow = nullptr;  // nullptr: the offset's own
    QString tooltip;
  };
  void ShowRows();
  const Row* RowOf(const std::string& option) const;
  precise::ElbowInput ShapeChosen() const;

  precise::FittingKind kind_ = precise::FittingKind::Elbow;
  QGroupBox* group_ = nullptr;
  QFormLayout* form_ = nullptr;
  std::vector<Row> rows_;
  bool filling_ = false;
};
