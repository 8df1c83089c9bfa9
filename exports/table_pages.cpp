// Laying a text table out in blocks of columns over pages.
#include "table_pages.h"

#include <algorithm>
#include <vector>

#include "sheet_marks.h"
#include "text_paths.h"

namespace exports {
namespace {

constexpr double kMargin = 10;       // mm
constexpr double kHeadingCap = 2.5;  // cap height of the heading's lines, mm
constexpr double kHeadingLeading = 4.5;
constexpr double kCellCap = 2.2;      // cap height of the cells, mm
constexpr double kRowPitch = 4;       // mm from one row's baseline to the next
constexpr double kCellPadding = 3;    // mm between two columns
constexpr double kBlockGap = 8;       // mm between two blocks of columns
constexpr double kHeadingIndent = 3;  // a wrapped heading line's continuation starts this far in

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TablePages::TablePages(const TextTable& table, QSizeF page) : table_(table), page_(page) {
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    double width = TextWidth(Text(table.columns[c]), kCellCap);
    for (const auto& row : table.rows) width = std::max(width, TextWidth(Text(row[c]), kCellCap));
    widths_.push_back(width + kCellPadding);
    block_width_ += width + kCellPadding;
  }
  const double room = page.width() - 2 * kMargin;
  blocks_ = std::max(1, static_cast<int>((room + kBlockGap) / (block_width_ + kBlockGap)));
  // The heading's lines, each wrapped to the page's width.
  for (const QString& line : Text(table.heading).split(QLatin1Char('\n'))) {
    const QStringList pieces = WrapWords(line, room, kHeadingCap, kHeadingIndent);
    for (qsizetype i = 0; i < pieces.size(); ++i) heading_.push_back({pieces[i], i > 0});
  }
  // The caption, the heading, a gap, then the column names and the rows down to the bottom margin.
  top_ = kMargin + kHeadingLeading * (1 + heading_.size()) + kRowPitch;
  rows_per_block_ = std::max(1, static_cast<int>((page.height() - kMargin - top_) / kRowPitch));
}

int TablePages::Count() const {
  const auto rows = static_cast<int>(table_.rows.size());
  const int rows_per_page = blocks_ * rows_per_block_;
  return std::max(1, (rows + rows_per_page - 1) / rows_per_page);
}

bool TablePages::Draw(QPainter& painter, const QString& caption,
                      const std::function<void()>& new_page,
                      const std::function<bool()>& page_done) const {
  const int pages = Count();
  std::size_t next = 0;
  for (int p = 0; p < pages; ++p) {
    new_page();
    double y = kMargin;
    DrawPageLabel(painter, caption, QStringLiteral(" — стр. %1 из %2").arg(p + 1).arg(pages),
                  QPointF(kMargin, y), page_.width() - 2 * kMargin);
    for (const HeadingLine& line : heading_) {
      y += kHeadingLeading;
      DrawTextLine(painter, line.text, kHeadingCap,
                   QPointF(kMargin + (line.continued ? kHeadingIndent : 0), y),
                   TextAnchor::BaselineLeft, Qt::black);
    }
    for (int b = 0; b < blocks_ && next < table_.rows.size(); ++b) {
      const double left = kMargin + b * (block_width_ + kBlockGap);
      // Each column's cells end at its right edge, as figures line up.
      const auto cell = [&](const std::string& text, std::size_t c, double baseline) {
        if (text.empty()) return;
        double right = left;
        for (std::size_t k = 0; k <= c; ++k) right += widths_[k];
        DrawTextLine(painter, Text(text), kCellCap, QPointF(right - kCellPadding, baseline),
                     TextAnchor::BaselineRight, Qt::black);
      };
      for (std::size_t c = 0; c < table_.columns.size(); ++c) cell(table_.columns[c], c, top_);
      painter.save();
      painter.setPen(QPen(kMarkColour, 0.2));
      painter.drawLine(QPointF(left, top_ + 1), QPointF(left + block_width_, top_ + 1));
      painter.restore();
      for (int r = 0; r < rows_per_block_ && next < table_.rows.size(); ++r, ++next) {
        const double baseline = top_ + (r + 1) * kRowPitch;
        for (std::size_t c = 0; c < table_.columns.size(); ++c) {
          cell(table_.rows[next][c], c, baseline);
        }
      }
    }
    if (!page_done()) return false;
  }
  return true;
}

}  // namespace exports
