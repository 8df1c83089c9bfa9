// The shop tables on pages of the PDF template (and its print): the heading, then the rows in as
// many blocks of columns side by side as the page is wide, on as many pages as they need.
#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "shop_tables_text.h"

namespace exports {

// A table laid out once for pages of one size: the columns measured and the heading wrapped.
class TablePages {
 public:
  TablePages(const TextTable& table, QSizeF page);

  // The pages the table takes, at least one.
  int Count() const;

  // Paints the table on its pages in page millimetres (y down), each begun by new_page (which
  // turns the device to a new page and sets the painter to millimetres) and captioned with
  // `caption` and its place («стр. 2 из 3»). page_done is called after each page and may stop
  // the painting (false).
  bool Draw(QPainter& painter, const QString& caption, const std::function<void()>& new_page,
            const std::function<bool()>& page_done) const;

 private:
  // One line of the heading as printed: a line of its text, or the wrapped rest of one, indented.
  struct HeadingLine {
    QString text;
    bool continued = false;
  };

  const TextTable& table_;
  QSizeF page_;
  std::vector<double> widths_;  // each column's, padding included
  double block_width_ = 0;
  int blocks_ = 1;                    // side by side on a page
  int rows_per_block_ = 1;            // below each block's column names
  double top_ = 0;                    // the first column names' baseline
  std::vector<HeadingLine> heading_;  // wrapped to the page
};

}  // namespace exports
