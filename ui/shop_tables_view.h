// The shop tables of the pattern in the precise window: the bend table and the marking table, the
// same cells the CSV files and the PDF template carry.
#pragma once

#include <QWidget>
#include <optional>

#include "flat_pattern.h"

class QLabel;
class QTableWidget;

class ShopTablesView : public QWidget {
  Q_OBJECT

 public:
  explicit ShopTablesView(QWidget* parent = nullptr);

  // Shows the pattern's tables; filled when the view is first seen, since a large pattern's
  // marking table has thousands of cells and the pattern changes at every keystroke.
  void SetPattern(const precise::FlatPattern& pattern);

  QTableWidget* bendTable() const { return bends_; }
  QTableWidget* markingTable() const { return marking_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();

  QLabel* bendHeading_ = nullptr;
  QTableWidget* bends_ = nullptr;
  QLabel* markingHeading_ = nullptr;
  QTableWidget* marking_ = nullptr;
  std::optional<precise::FlatPattern> pattern_;
  bool filled_ = false;
};
