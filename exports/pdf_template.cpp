// Painting the template page by page.
#include "pdf_template.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "overview_page.h"
#include "pattern_drawing.h"
#include "pattern_text.h"
#include "sheet_marks.h"
#include "shop_tables_text.h"
#include "table_pages.h"
#include "text_paths.h"
#include "tile_plan.h"

namespace exports {
namespace {

// Device dots per millimetre; x and y may differ on a printer.
void UseMillimetres(QPainter& painter, const QPaintDevice& device) {
  // The reset keeps the scale from multiplying when this is called again for a new page. At 1200
  // dots per inch one millimetre becomes 1200 / 25.4, about 47.2 dots.
  painter.resetTransform();
  painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
}

// Maps pattern millimetres so that the part `area` lies on the page at `top_left`.
void PlacePart(QPainter& painter, const precise::Bounds& area, QPointF top_left) {
  // Pattern y grows upwards and page y downwards, so the part's top edge, max_y, goes to the top
  // of the place and the flip follows. A point (x, y) lands at (left + x − min_x, top + max_y −
  // y): with an area of 0..190 × 0..277 placed at (10, 10), the corner (0, 277) lands at (10, 10)
  // and (0, 0) at (10, 287).
  painter.translate(top_left.x() - area.min_x, top_left.y() + area.max_y);
  painter.scale(1, -1);
}

// The rectangle stays in pattern coordinates, so its top() is the lowest y and its bottom() the
// highest. CrossIndex::Within relies on this when it walks the rows from top() to bottom().
QRectF RectOf(const precise::Bounds& b) {
  return QRectF(b.min_x, b.min_y, b.max_x - b.min_x, b.max_y - b.min_y);
}

// The plan's registration crosses filed by squares a page wide, so that each sheet finds its
// own few among the crosses of thousands of sheets.
class CrossIndex {
 public:
  // The index keeps a reference to the plan's crosses and not a copy, so the plan must outlive it
  // and its crosses must not change meanwhile.
  explicit CrossIndex(const TilePlan& plan)
      : left_(plan.grid.min_x),
        bottom_(plan.grid.min_y),
        side_(std::max(plan.page.width(), plan.page.height())),
        crosses_(plan.crosses) {
    for (std::size_t i = 0; i < crosses_.size(); ++i)
      squares_[Key(Column(crosses_[i].x), Row(crosses_[i].y))].push_back(i);
  }

  // The crosses that `reach` holds, in the plan's order.
  std::vector<precise::Point2> Within(const QRectF& reach) const {
    std::vector<std::size_t> found;
    // A reach no larger than a square's side touches at most two columns and two rows, so a sheet
    // looks into four squares at most, however many crosses the plan has.
    for (std::int64_t column = Column(reach.left()); column <= Column(reach.right()); ++column) {
      for (std::int64_t row = Row(reach.top()); row <= Row(reach.bottom()); ++row) {
        const auto square = squares_.find(Key(column, row));
        if (square == squares_.end()) continue;
        for (const std::size_t i : square->second) {
          if (reach.contains(crosses_[i].x, crosses_[i].y)) found.push_back(i);
        }
      }
    }
    // The indices were gathered square by square; sorting them brings back the plan's order. Each
    // cross is filed in one square, so none is found twice.
    std::sort(found.begin(), found.end());
    std::vector<precise::Point2> crosses;
    for (const std::size_t i : found) crosses.push_back(crosses_[i]);
    return crosses;
  }

 private:
  std::int64_t Column(double x) const {
    // Rounding is by floor, not by the cast alone, since a cast goes towards zero and would merge
    // the squares on both sides of the origin: −0.2 must give −1, not 0. A reach widened past the
    // grid's edge does ask for such squares.
    return static_cast<std::int64_t>(std::floor((x - left_) / side_));
  }
  std::int64_t Row(double y) const {
    return static_cast<std::int64_t>(std::floor((y - bottom_) / side_));
  }
  static std::int64_t Key(std::int64_t column, std::int64_t row) {
    // Two squares get different keys as long as the row fits in 32 signed bits: column 1, row −1
    // gives 4294967295, which column 0 could reach only with a row far out of that range.
    return column * (std::int64_t{1} << 32) + row;
  }

  double left_;
  double bottom_;
  double side_;
  const std::vector<precise::Point2>& crosses_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> squares_;
};

void DrawTile(QPainter& painter, const QString& heading, const PreparedDrawing& drawing,
              const TilePlan& plan, const CrossIndex& crosses, const Tile& tile) {
  const QRectF content(kSheetMargin, kSheetMargin, plan.page.width() - 2 * kSheetMargin,
                       plan.page.height() - 2 * kSheetMargin);
  painter.save();
  // The clip is set while the painter still measures page millimetres; after PlacePart the same
  // rectangle would be read in pattern coordinates.
  painter.setClipRect(content);
  PlacePart(painter, tile.area, content.topLeft());
  const QRectF window = RectOf(tile.area);
  drawing.Draw(painter, window);
  // A cross reaches 4 mm from its centre.
  const QRectF cross_reach = window.adjusted(-5, -5, 5, 5);
  for (const precise::Point2& cross : crosses.Within(cross_reach)) {
    DrawRegistrationCross(painter, QPointF(cross.x, cross.y));
  }
  // This drops both the clip and the flipped mapping; the label and the scale bar lie in the
  // margins and would otherwise be cut away.
  painter.restore();
  DrawPageLabel(painter, heading,
                QStringLiteral(" — лист %1 из %2, ряд %3, столбец %4")
                    .arg(tile.sheet)
                    .arg(plan.tiles.size())
                    .arg(tile.row)
                    .arg(tile.column),
                QPointF(kSheetMargin, kSheetMargin - 2.5), content.width());
  DrawScaleBar(painter,
               QPointF(plan.page.width() - kSheetMargin, plan.page.height() - kSheetMargin + 3));
}

// Named as the user knows it: "A4", or the size in millimetres.
QString PaperName(const QPageSize& paper) {
  if (paper.id() != QPageSize::Custom) return paper.key();
  const QSizeF size = paper.size(QPageSize::Millimeter);
  return QStringLiteral("%1 × %2 мм")
      .arg(QString::fromStdString(FormatNumber(size.width(), 1)),
           QString::fromStdString(FormatNumber(size.height(), 1)));
}

QString FitCaption(const TemplateText& text) {
  return text.heading + QStringLiteral(" — развертка 1:1");
}

// The page is wide enough for its caption and its scale bar (50 mm and its label) too.
QSizeF FitPage(const precise::Bounds& drawing, const QString& caption) {
  // For a drawing 40 mm wide with marks 70 mm wide, the page is 70 mm plus both margins; the
  // height follows the drawing alone.
  const double marks_width =
      std::max(TextWidth(caption, kCaptionHeight),
               kScaleBarLength + 3 + TextWidth(kScaleBarLabel, kCaptionHeight));
  return QSizeF(std::max(drawing.max_x - drawing.min_x, marks_width) + 2 * kSheetMargin,
                drawing.max_y - drawing.min_y + 2 * kSheetMargin);
}

TilePlan PlanFor(const PreparedDrawing& drawing, const QPageSize& paper) {
  return PlanTiles(drawing.Bounds(), drawing.Area(), paper.size(QPageSize::Millimeter));
}

}  // namespace

TemplateText TemplateTextOf(const precise::FlatPattern& pattern) {
  // After the overview, the bend table and the marking table, for the brake and for marking out.
  return {SheetHeading(pattern),
          OverviewFigures(pattern),
          {BendTableText(pattern), MarkingPointsText(pattern), MarkingLengthsText(pattern)}};
}

int CountSheets(const DrawingLayout& layout, const QPageSize& paper, int stop_past) {
  // The pen's dashes change no sheet: the plain style plans the same sheets.
  const PreparedDrawing drawing(PrintedLayout(layout), DrawingStyle());
  return CountTiles(drawing.Bounds(), drawing.Area(), paper.size(QPageSize::Millimeter), stop_past);
}

bool PaintTemplate(QPagedPaintDevice& device, const precise::FlatPattern& pattern,
                   const DrawingLayout& layout, const QPageSize& paper,
                   const TemplateProgress& progress) {
  return PaintTemplate(device, TemplateTextOf(pattern), layout, paper, progress);
}

bool PaintTemplate(QPagedPaintDevice& device, const TemplateText& text, const DrawingLayout& layout,
                   const QPageSize& paper, const TemplateProgress& progress) {
  DrawingStyle style;
  style.dashed_pen = true;
  // The printed layout is kept by name because both the prepared drawing and the overview page are
  // made from it.
  const DrawingLayout printed = PrintedLayout(layout);
  const PreparedDrawing drawing(printed, style);
  const TilePlan plan = PlanFor(drawing, paper);
  QSizeF page = paper.size(QPageSize::Millimeter);
  // Tables are laid out on the page as it will lie, so the turn must come before them. The page
  // layout below gets the upright paper, since its orientation does the turning there.
  if (plan.landscape) page.transpose();
  std::vector<TablePages> laid_out;
  int table_pages = 0;
  for (const TextTable& table : text.tables) {
    laid_out.emplace_back(table, page);
    table_pages += laid_out.back().Count();
  }
  // The total has to be known before the first progress call, which is why the tables are laid out
  // ahead of any painting.
  const int pages = static_cast<int>(plan.tiles.size()) + 1 + table_pages;
  // The layout is set before the painter begins, so that the first page already has the right size
  // and orientation. The device's own margins are zero because the template keeps its margins
  // itself.
  device.setPageLayout(QPageLayout(
      paper, plan.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  UseMillimetres(painter, device);
  // The overview takes the page that begin() opened; each later page needs newPage() and its own
  // UseMillimetres.
  DrawOverviewPage(painter, text, printed, plan, PaperName(paper));
  int done = 1;
  if (progress && !progress(done, pages)) {
    painter.end();
    return false;
  }
  const QString& caption = text.heading;
  for (const TablePages& table : laid_out) {
    const bool whole = table.Draw(
        painter, caption,
        [&] {
          device.newPage();
          UseMillimetres(painter, device);
        },
        [&] { return !progress || progress(++done, pages); });
    if (!whole) {
      painter.end();
      return false;
    }
  }
  const CrossIndex crosses(plan);
  for (const Tile& tile : plan.tiles) {
    device.newPage();
    UseMillimetres(painter, device);
    DrawTile(painter, text.heading, drawing, plan, crosses, tile);
    // The overview and the table pages come before the sheets: with 6 sheets and 3 table pages,
    // sheet 6 reports 6 + 1 + 3 = 10 of 10.
    if (progress && !progress(tile.sheet + 1 + table_pages, pages)) {
      painter.end();
      return false;
    }
  }
  return painter.end();
}

bool PaintFitTemplate(QPagedPaintDevice& device, const precise::FlatPattern& pattern,
                      const DrawingLayout& layout) {
  return PaintFitTemplate(device, TemplateTextOf(pattern), layout);
}

bool PaintFitTemplate(QPagedPaintDevice& device, const TemplateText& text,
                      const DrawingLayout& layout) {
  DrawingStyle style;
  style.dashed_pen = true;
  const PreparedDrawing prepared(PrintedLayout(layout), style);
  const precise::Bounds drawing = prepared.Bounds();
  const QString caption = FitCaption(text);
  // The drawing centred across the page.
  const double drawing_width = drawing.max_x - drawing.min_x;
  const QSizeF page = FitPage(drawing, caption);
  // A page size is defined upright; a wide page is that size turned.
  const bool landscape = page.width() > page.height();
  // ExactMatch keeps a size that is merely close to a standard paper from being replaced by that
  // paper. A drawing page of 2000 × 900 mm is given as 900 × 2000 mm, landscape.
  const QPageSize size(landscape ? page.transposed() : page, QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  device.setPageLayout(
      QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  UseMillimetres(painter, device);
  painter.save();
  // Where the marks set the page width, the side margins grow: a 40 mm drawing on a 90 mm page
  // starts 25 mm from the left. Otherwise the offset equals the sheet margin.
  PlacePart(painter, drawing, QPointF((page.width() - drawing_width) / 2, kSheetMargin));
  prepared.Draw(painter);
  painter.restore();
  DrawCaption(painter, caption, QPointF(kSheetMargin, kSheetMargin - 2.5));
  DrawScaleBar(painter, QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin + 3));
  return painter.end();
}

QSizeF FitPageSize(const precise::FlatPattern& pattern, const DrawingLayout& layout) {
  return FitPageSize(TemplateTextOf(pattern), layout);
}

// The size comes from the same bounds, caption and FitPage as in PaintFitTemplate, so a limit
// checked on it holds for the page that is painted. A change to one must be made in the other.
QSizeF FitPageSize(const TemplateText& text, const DrawingLayout& layout) {
  return FitPage(PreparedDrawing(PrintedLayout(layout), DrawingStyle()).Bounds(), FitCaption(text));
}

QByteArray PdfBytes(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                    const std::optional<QPageSize>& paper, const TemplateProgress& progress) {
  return PdfBytes(TemplateTextOf(pattern), layout, paper, progress);
}

QByteArray PdfBytes(const TemplateText& text, const DrawingLayout& layout,
                    const std::optional<QPageSize>& paper, const TemplateProgress& progress) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer is declared after the buffer it writes into, and its block ends before the buffer
    // is read, so the writer is gone by the time the bytes are taken.
    QPdfWriter writer(&buffer);
    // The resolution must be set before painting, since UseMillimetres derives its scale from it.
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Kvel_KLENTORBAX"));
    writer.setTitle(text.heading);
    const bool painted = paper ? PaintTemplate(writer, text, layout, *paper, progress)
                               : PaintFitTemplate(writer, text, layout);
    // An empty array tells the caller that painting failed or that progress asked to stop; a
    // half-written document is not returned.
    if (!painted) return {};
  }
  return buffer.data();
}

}  // namespace exports
