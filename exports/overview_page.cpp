// The overview page of a tiled template.
#include "overview_page.h"

#include <QPolygonF>
#include <algorithm>

#include "pattern_figures.h"
#include "pattern_text.h"
#include "sheet_marks.h"
#include "text_paths.h"

namespace exports {
namespace {

constexpr double kTestSquareRoom = 112;  // the square, its captions and some air, mm
constexpr double kMapGap = 8;        // from the last figure line down to the map and the square, mm
constexpr double kFigureHeight = 3;  // cap height of the figure lines, mm
constexpr double kSmallestFigureHeight = 2;
constexpr double kFigureLeading = 5.5;  // from one figure line to the next at kFigureHeight, mm
constexpr double kWrapIndent = 5;       // a wrapped line's continuation starts this far in, mm

// A figure line broken between words into pieces no wider than `width`: a part's line with its
// masses is longer than a portrait A4 is wide. A word wider than the room stays whole.
QStringList Wrapped(const QString& line, double width, double cap_height) {
  QStringList pieces;
  QString piece;
  for (const QString& word : line.split(QLatin1Char(' '))) {
    const double room = pieces.isEmpty() ? width : width - kWrapIndent;
    const QString longer = piece.isEmpty() ? word : piece + QLatin1Char(' ') + word;
    if (!piece.isEmpty() && TextWidth(longer, cap_height) > room) {
      pieces << piece;
      piece = word;
    } else {
      piece = longer;
    }
  }
  pieces << piece;
  return pieces;
}

// The figure lines, wrapped, at the largest size (down to kSmallestFigureHeight) that leaves the
// test square its room between `top` and `bottom`: many parts, or a landscape page, would push it
// off the paper.
struct FigureBlock {
  double cap_height = kFigureHeight;
  double leading = kFigureLeading;
  std::vector<QStringList> lines;
};

FigureBlock FitFigures(const QStringList& figures, double width, double top, double bottom) {
  FigureBlock block;
  for (;; block.cap_height -= 0.25) {
    block.leading = kFigureLeading * block.cap_height / kFigureHeight;
    block.lines.clear();
    qsizetype count = 0;
    for (const QString& line : figures) {
      block.lines.push_back(Wrapped(line, width, block.cap_height));
      count += block.lines.back().size();
    }
    if (top + count * block.leading <= bottom || block.cap_height <= kSmallestFigureHeight) {
      return block;
    }
  }
}

QStringList Figures(const precise::FlatPattern& pattern, const TilePlan& plan,
                    const QString& paper_name) {
  QStringList lines = {QStringLiteral("Переход: ") +
                       QString::fromStdString(PieceCaption(pattern.input()))};
  // The figures worded as the window and the command line word them.
  for (const std::string& line : FigureLines(PatternFigures(pattern, std::nullopt, std::nullopt))) {
    lines << QString::fromStdString(line);
  }
  lines << QStringLiteral("Линий гиба на четверть: %1").arg(pattern.bends());
  lines << QStringList{
      QStringLiteral("Листов: %1 (рядов: %2, столбцов: %3), бумага %4, %5")
          .arg(plan.tiles.size())
          .arg(plan.rows)
          .arg(plan.columns)
          .arg(paper_name,
               plan.landscape ? QStringLiteral("альбомная") : QStringLiteral("книжная")),
      QStringLiteral("Поля %1 мм, перекрытие %2 мм: совместите крестики соседних листов")
          .arg(kSheetMargin)
          .arg(kSheetOverlap),
  };
  return lines;
}

// The grid and the outline, scaled into `room`; each printed sheet numbered.
void DrawMap(QPainter& painter, const DrawingLayout& layout, const TilePlan& plan,
             const QRectF& room) {
  const precise::Bounds& grid = plan.grid;
  const double scale =
      std::min(room.width() / (grid.max_x - grid.min_x), room.height() / (grid.max_y - grid.min_y));
  const QPointF origin(room.left() + (room.width() - (grid.max_x - grid.min_x) * scale) / 2,
                       room.top());
  const auto toMap = [&](double x, double y) {
    return origin + QPointF((x - grid.min_x) * scale, (grid.max_y - y) * scale);
  };
  const auto rectOf = [&](const precise::Bounds& b) {
    return QRectF(toMap(b.min_x, b.max_y), toMap(b.max_x, b.min_y));
  };

  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kMarkColour, 0.15, Qt::DotLine));
  painter.drawRect(rectOf(grid));

  painter.setPen(QPen(kMarkColour, 0.3));
  for (const DrawnPart& part : layout.parts) {
    QPolygonF outline;
    for (const precise::Point2& p : part.cut) outline << toMap(p.x, p.y);
    painter.drawPolygon(outline);
  }

  const QColor sheetColour(0, 0, 255);
  painter.setPen(QPen(sheetColour, 0.3));
  for (const Tile& tile : plan.tiles) painter.drawRect(rectOf(tile.area));
  for (const Tile& tile : plan.tiles) {
    const QRectF rect = rectOf(tile.area);
    const double height = std::clamp(rect.height() / 5, 1.5, 6.0);
    // A white ground under the number, so that the outline does not cross it.
    const double width = TextWidth(QString::number(tile.sheet), height);
    painter.fillRect(QRectF(rect.center() - QPointF(width / 2 + height / 3, height * 5 / 6),
                            QSizeF(width + height * 2 / 3, height * 5 / 3)),
                     Qt::white);
    DrawTextLine(painter, QString::number(tile.sheet), height, rect.center(), TextAnchor::Centre,
                 sheetColour);
  }
  painter.restore();
}

}  // namespace

QString SheetHeading(const precise::FlatPattern& pattern) {
  return QStringLiteral("Переход  ") + QString::fromStdString(PieceCaption(pattern.input()));
}

void DrawOverviewPage(QPainter& painter, const precise::FlatPattern& pattern,
                      const DrawingLayout& layout, const TilePlan& plan,
                      const QString& paper_name) {
  const QSizeF page = plan.page;
  DrawCaption(painter, SheetHeading(pattern) + QStringLiteral(" — карта листов"),
              QPointF(kSheetMargin, kSheetMargin - 2.5));

  double y = kSheetMargin + 6;
  DrawCaption(painter, QStringLiteral("Шаблон развертки в натуральную величину (1:1)"),
              QPointF(kSheetMargin, y), 4);
  y += 4;
  const FigureBlock block =
      FitFigures(Figures(pattern, plan, paper_name), page.width() - 2 * kSheetMargin, y,
                 page.height() - kSheetMargin - kMapGap - kTestSquareRoom);
  for (const QStringList& pieces : block.lines) {
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      y += block.leading;
      DrawCaption(painter, pieces[i], QPointF(kSheetMargin + (i > 0 ? kWrapIndent : 0), y),
                  block.cap_height);
    }
  }

  // Below the figures: the test square beside the map on a wide page, under it on a tall one.
  const QRectF room(QPointF(kSheetMargin, y + kMapGap),
                    QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin));
  QRectF map = room;
  if (room.width() >= room.height()) {
    DrawTestSquare(painter, QPointF(room.right() - 100, room.top()));
    map.setRight(room.right() - kTestSquareRoom);
  } else {
    DrawTestSquare(painter, QPointF(room.left(), room.bottom() - kTestSquareRoom));
    map.setBottom(room.bottom() - kTestSquareRoom - 5);
  }
  DrawMap(painter, layout, plan, map);
  DrawScaleBar(painter, QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin + 3));
}

}  // namespace exports
