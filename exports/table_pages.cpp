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

// One line of the heading as printed: a line of its text, or the wrapped rest of one, indented.
struct HeadingLine {
  QString text;
  bool continued = false;
};

// The heading's lines, each wrapped to the page's width.
std::vector<HeadingLine> HeadingLines(const TextTable& table, QSizeF page) {
  std::vector<HeadingLine> lines;
  for (const QString& line : Text(table.heading).split(QLatin1Char('\n'))) {
    const QStringList pieces =
        WrapWords(line, page.width() - 2 * kMargin, kHeadingCap, kHeadingIndent);
    for (qsizetype i = 0; i < pieces.size(); ++i) lines.push_back({pieces[i], i > 0});
  }
  return lines;
}

struct Layout {
  std::vector<double> widths;  // each column's, padding included
  double block_width = 0;
  int blocks = 1;                    // side by side on a page
  int rows_per_block = 1;            // below each block's column names
  double top = 0;                    // the first column names' baseline
  std::vector<HeadingLine> heading;  // wrapped to the page

  int RowsPerPage() const { return blocks * rows_per_block; }
};

Layout LayoutOf(const TextTable& table, QSizeF page) {
  Layout layout;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    double width = TextWidth(Text(table.columns[c]), kCellCap);
    for (const auto& row : table.rows) width = std::max(width, TextWidth(Text(row[c]), kCellCap));
    layout.widths.push_back(width + kCellPadding);
    layout.block_width += width + kCellPadding;
  }
  const double room = page.width() - 2 * kMargin;
  layout.blocks =
      std::max(1, static_cast<int>((room + kBlockGap) / (layout.block_width + kBlockGap)));
  // The caption, the heading, a gap, then the column names and the rows down to the bottom margin.
  layout.heading = HeadingLines(table, page);
  layout.top = kMargin + kHeadingLeading * (1 + layout.heading.size()) + kRowPitch;
  layout.rows_per_block =
      std::max(1, static_cast<int>((page.height() - kMargin - layout.top) / kRowPitch));
  return layout;
}

}  // namespace

int TablePageCount(const TextTable& table, QSizeF page) {
  const Layout layout = LayoutOf(table, page);
  const auto rows = static_cast<int>(table.rows.size());
  return std::max(1, (rows + layout.RowsPerPage() - 1) / layout.RowsPerPage());
}

bool DrawTablePages(QPainter& painter, const TextTable& table, QSizeF page, const QString& caption,
                    const std::function<void()>& new_page, const std::function<bool()>& page_done) {
  const Layout layout = LayoutOf(table, page);
  const int pages = TablePageCount(table, page);
  std::size_t next = 0;
  for (int p = 0; p < pages; ++p) {
    new_page();
    double y = kMargin;
    DrawPageLabel(painter, caption, QStringLiteral(" — стр. %1 из %2").arg(p + 1).arg(pages),
                  QPointF(kMargin, y), page.width() - 2 * kMargin);
    for (const HeadingLine& line : layout.heading) {
      y += kHeadingLeading;
      DrawTextLine(painter, line.text, kHeadingCap,
                   QPointF(kMargin + (line.continued ? kHeadingIndent : 0), y),
                   TextAnchor::BaselineLeft, Qt::black);
    }
    for (int b = 0; b < layout.blocks && next < table.rows.size(); ++b) {
      const double left = kMargin + b * (layout.block_width + kBlockGap);
      // Each column's cells end at its right edge, as figures line up.
      const auto cell = [&](const std::string& text, std::size_t c, double baseline) {
        if (text.empty()) return;
        double right = left;
        for (std::size_t k = 0; k <= c; ++k) right += layout.widths[k];
        DrawTextLine(painter, Text(text), kCellCap, QPointF(right - kCellPadding, baseline),
                     TextAnchor::BaselineRight, Qt::black);
      };
      for (std::size_t c = 0; c < table.columns.size(); ++c) cell(table.columns[c], c, layout.top);
      painter.save();
      painter.setPen(QPen(kMarkColour, 0.2));
      painter.drawLine(QPointF(left, layout.top + 1),
                       QPointF(left + layout.block_width, layout.top + 1));
      painter.restore();
      for (int r = 0; r < layout.rows_per_block && next < table.rows.size(); ++r, ++next) {
        const double baseline = layout.top + (r + 1) * kRowPitch;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
          cell(table.rows[next][c], c, baseline);
        }
      }
    }
    if (!page_done()) return false;
  }
  return true;
}

}  // namespace exports
