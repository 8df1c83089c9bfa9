// The window's tab of the piece's parts nested on stock sheets: how many pieces, the gap, the
// margin, the turns and whether parts may be turned over; a plan of each sheet, the figures, and
// the sheets saved as DXF. The nesting runs when asked (it can take seconds), with its progress and
// a Cancel button.
#pragma once

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "dialog_seam.h"
#include "drawing_layout.h"
#include "flat_pattern.h"
#include "gauge_nesting.h"
#include "message_seam.h"

// A plan of one nested sheet fitted into the widget.
class NestSheetPlan : public QWidget {
 public:
  explicit NestSheetPlan(QWidget* parent = nullptr);
  void SetLayout(std::optional<exports::DrawingLayout> layout);
  QSize sizeHint() const override { return {360, 200}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<exports::DrawingLayout> layout_;
};

// The field behind its label on the row, the label's shortcut going to the field.
void AddLabelled(QHBoxLayout* row, const QString& label, QWidget* field);

// The choices a nesting takes beside its sheets and their count: the gap, the margin, the angle
// step, the search time and turning over, each with its tooltip; the precise window's tab and the
// order window show the same boxes.
struct NestChoices {
  // The search time offered: a window waits while it searches, seconds rather than the batch's
  // minute.
  static constexpr double kWindowSearchSeconds = 10;

  NestChoices();
  // Each box behind its label, on the row.
  void AddTo(QHBoxLayout* row) const;
  // The options with the boxes' values in them.
  nest::NestOptions Read(nest::NestOptions options) const;
  // Calls changed whenever a box changes.
  void OnChange(QObject* receiver, const std::function<void()>& changed) const;

  QDoubleSpinBox* gap;
  QDoubleSpinBox* margin;
  QDoubleSpinBox* angleStep;
  QDoubleSpinBox* seconds;
  QCheckBox* flip;
};

class NestSheetsView : public QWidget {
 public:
  NestSheetsView(MessageSeam& messages, DialogSeam& dialogs, QWidget* parent = nullptr);

  // The piece whose parts are nested, with the name its files are offered under; nothing (a piece
  // that does not build), a piece that folds over or one without a sheet leaves nothing to nest,
  // and the tab says which. A new piece drops the last nesting.
  void SetPattern(const std::optional<precise::FlatPattern>& pattern, const QString& file_path);

  // Nests the quantity's copies of the parts on the piece's sheets with the tab's gap, margin,
  // turns and turning over, showing the progress; a cancel keeps the last result.
  void Nest();
  // Asks for a file name and writes a DXF per sheet (NAME-1.dxf, …; NAME.dxf for one sheet).
  void SaveDxf();

  const std::optional<nest::NestedGauges>& nested() const { return nested_; }
  QString figures() const { return figures_->text(); }

 private:
  void ShowSheet(int sheet);
  void ShowState();
  // The tab's options over the piece's sheet; the reason they cannot nest, or nothing.
  std::optional<QString> ReadOptions();

  MessageSeam& messages_;
  DialogSeam& dialogs_;
  std::vector<nest::OrderRow> rows_;
  nest::NestOptions options_;
  QString nothing_;  // why there is nothing to nest, when rows_ is empty
  QString file_path_;
  std::optional<nest::NestedGauges> nested_;
  QString problem_;  // why the last nesting gave no sheets
  int shown_sheet_ = 0;

  QSpinBox* quantity_;
  NestChoices choices_;
  QLabel* figures_;
  QPushButton* nest_;
  QPushButton* save_;
  QPushButton* previous_;
  QPushButton* next_;
  NestSheetPlan* plan_;
};
