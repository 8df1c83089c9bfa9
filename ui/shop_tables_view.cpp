// Filling the shop tables' widgets from the shared table text.
#include "shop_tables_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shop_tables_text.h"

namespace {

// Builds two tabbed, read-only tables for a flat pattern and fills them only when they can be
// seen. SetPattern stores the pattern and clears filled_; Fill then runs at once if the widget is
// visible, otherwise from the next showEvent. Fill sends each table's text through Show, which
// replaces the heading, headers and cells. TablePage hands its label and table back through its
// reference parameters.
QWidget* TablePage(QLabel*& heading, QTableWidget*& table, const char* name) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  heading = new QLabel;
  heading->setWordWrap(true);
  table = new QTableWidget;
  table->setObjectName(QString::fromLatin1(name));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  layout->addWidget(heading);
  layout->addWidget(table, 1);
  return page;
}

void Show(const exports::TextTable& text, QLabel* heading, QTableWidget* table) {
  heading->setText(QString::fromStdString(text.heading));
  table->clear();
  // The counts come before the headers and cells, because a table widget takes labels and items
  // only for columns and rows it already has.
  table->setColumnCount(static_cast<int>(text.columns.size()));
  table->setRowCount(static_cast<int>(text.rows.size()));
  QStringList columns;
  for (const std::string& column : text.columns) columns << QString::fromStdString(column);
  table->setHorizontalHeaderLabels(columns);
  for (std::size_t r = 0; r < text.rows.size(); ++r) {
    for (std::size_t c = 0; c < text.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(text.rows[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item, and the next clear() deletes it.
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table->resizeColumnsToContents();
}

}  // namespace

ShopTablesView::ShopTablesView(QWidget* parent) : QWidget(parent) {
  auto* tabs = new QTabWidget;
  tabs->addTab(TablePage(bendHeading_, bends_, "bendTable"), QStringLiteral("Гибы"));
  tabs->addTab(TablePage(markingHeading_, marking_, "markingTable"), QStringLiteral("Разметка"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs);
}

void ShopTablesView::SetPattern(const precise::FlatPattern& pattern) {
  // A copy is kept, since filling may happen long after the caller's reference has gone.
  pattern_ = pattern;
  filled_ = false;
  if (isVisible()) Fill();
}

void ShopTablesView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Returning to an already filled view keeps its cells; only a pattern set while hidden causes
  // work here.
  if (!filled_) Fill();
}

void ShopTablesView::Fill() {
  // Without a pattern filled_ stays false, so a view shown early is still filled once SetPattern
  // is called.
  if (!pattern_) return;
  Show(exports::BendTableText(*pattern_), bendHeading_, bends_);
  Show(exports::MarkingTableText(*pattern_), markingHeading_, marking_);
  filled_ = true;
}
