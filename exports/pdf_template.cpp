// Painting the template page by page.
#include "pdf_template.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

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
  painter.resetTransform();
  painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
}

// Maps pattern millimetres so that the part `area` lies on the page at `top_left`.
void PlacePart(QPainter& painter, const precise::Bounds& area, QPointF top_left) {
  painter.translate(top_left.x() - area.min_x, top_left.y() + area.max_y);
  painter.scale(1, -1);
}

QRectF RectOf(const precise::Bounds& b) {
  return QRectF(b.min_x, b.min_y, b.max_x - b.min_x, b.max_y - b.min_y);
}

void DrawTile(QPainter& painter, const precise::FlatPattern& pattern,
              const PreparedDrawing& drawing, const TilePlan& plan, const Tile& tile) {
  const QRectF content(kSheetMargin, kSheetMargin, plan.page.width() - 2 * kSheetMargin,
                       plan.page.height() - 2 * kSheetMargin);
  painter.save();
  painter.setClipRect(content);
  PlacePart(painter, tile.area, content.topLeft());
  const QRectF window = RectOf(tile.area);
  drawing.Draw(painter, window);
  // A cross reaches 4 mm from its centre.
  const QRectF cross_reach = window.adjusted(-5, -5, 5, 5);
  for (const precise::Point2& cross : plan.crosses) {
    if (cross_reach.contains(cross.x, cross.y)) {
      DrawRegistrationCross(painter, QPointF(cross.x, cross.y));
    }
  }
  painter.restore();
  DrawCaption(painter,
              SheetHeading(pattern) + QStringLiteral(" — лист %1 из %2, ряд %3, столбец %4")
                                          .arg(tile.sheet)
                                          .arg(plan.tiles.size())
                                          .arg(tile.row)
                                          .arg(tile.column),
              QPointF(kSheetMargin, kSheetMargin - 2.5));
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

QString FitCaption(const precise::FlatPattern& pattern) {
  return SheetHeading(pattern) + QStringLiteral(" — развертка 1:1");
}

// The page is wide enough for its caption and its scale bar (50 mm and its label) too.
QSizeF FitPage(const precise::Bounds& drawing, const QString& caption) {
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

int CountSheets(const DrawingLayout& layout, const QPageSize& paper) {
  // The pen's dashes change no sheet: the plain style plans the same sheets.
  return static_cast<int>(
      PlanFor(PreparedDrawing(PrintedLayout(layout), DrawingStyle()), paper).tiles.size());
}

bool PaintTemplate(QPagedPaintDevice& device, const precise::FlatPattern& pattern,
                   const DrawingLayout& layout, const QPageSize& paper,
                   const TemplateProgress& progress) {
  DrawingStyle style;
  style.dashed_pen = true;
  const DrawingLayout printed = PrintedLayout(layout);
  const PreparedDrawing drawing(printed, style);
  const TilePlan plan = PlanFor(drawing, paper);
  QSizeF page = paper.size(QPageSize::Millimeter);
  if (plan.landscape) page.transpose();
  // After the overview, the bend table and the marking table, for the brake and for marking out.
  const std::vector<TextTable> tables = {BendTableText(pattern), MarkingPointsText(pattern),
                                         MarkingLengthsText(pattern)};
  int table_pages = 0;
  for (const TextTable& table : tables) table_pages += TablePageCount(table, page);
  const int pages = static_cast<int>(plan.tiles.size()) + 1 + table_pages;
  device.setPageLayout(QPageLayout(
      paper, plan.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  UseMillimetres(painter, device);
  DrawOverviewPage(painter, pattern, printed, plan, PaperName(paper));
  int done = 1;
  if (progress && !progress(done, pages)) {
    painter.end();
    return false;
  }
  const QString caption = SheetHeading(pattern);
  for (const TextTable& table : tables) {
    const bool whole = DrawTablePages(
        painter, table, page, caption,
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
  for (const Tile& tile : plan.tiles) {
    device.newPage();
    UseMillimetres(painter, device);
    DrawTile(painter, pattern, drawing, plan, tile);
    if (progress && !progress(tile.sheet + 1 + table_pages, pages)) {
      painter.end();
      return false;
    }
  }
  return painter.end();
}

bool PaintFitTemplate(QPagedPaintDevice& device, const precise::FlatPattern& pattern,
                      const DrawingLayout& layout) {
  DrawingStyle style;
  style.dashed_pen = true;
  const PreparedDrawing prepared(PrintedLayout(layout), style);
  const precise::Bounds drawing = prepared.Bounds();
  const QString caption = FitCaption(pattern);
  // The drawing centred across the page.
  const double drawing_width = drawing.max_x - drawing.min_x;
  const QSizeF page = FitPage(drawing, caption);
  // A page size is defined upright; a wide page is that size turned.
  const bool landscape = page.width() > page.height();
  const QPageSize size(landscape ? page.transposed() : page, QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  device.setPageLayout(
      QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  UseMillimetres(painter, device);
  painter.save();
  PlacePart(painter, drawing, QPointF((page.width() - drawing_width) / 2, kSheetMargin));
  prepared.Draw(painter);
  painter.restore();
  DrawCaption(painter, caption, QPointF(kSheetMargin, kSheetMargin - 2.5));
  DrawScaleBar(painter, QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin + 3));
  return painter.end();
}

QSizeF FitPageSize(const precise::FlatPattern& pattern, const DrawingLayout& layout) {
  return FitPage(PreparedDrawing(PrintedLayout(layout), DrawingStyle()).Bounds(),
                 FitCaption(pattern));
}

QByteArray PdfBytes(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                    const std::optional<QPageSize>& paper, const TemplateProgress& progress) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Kvel_KLENTORBAX"));
    writer.setTitle(SheetHeading(pattern));
    const bool painted = paper ? PaintTemplate(writer, pattern, layout, *paper, progress)
                               : PaintFitTemplate(writer, pattern, layout);
    if (!painted) return {};
  }
  return buffer.data();
}

}  // namespace exports
