// The overview page of a tiled template.
#include "overview_page.h"

#include <QPolygonF>
#include <algorithm>

#include "pattern_text.h"
#include "sheet_marks.h"
#include "text_paths.h"

namespace exports {
namespace {

constexpr double kTestSquareRoom = 112;  // the square, its captions and some air, mm

QString Number(double value, int decimals) {
  return QString::fromStdString(FormatNumber(value, decimals));
}

QString MassLine(const QString& what, const precise::Masses& masses) {
  return QStringLiteral("%1, кг: сталь %2, алюминий %3, медь %4")
      .arg(what, Number(masses.steel, 3), Number(masses.aluminium, 3), Number(masses.copper, 3));
}

QStringList Figures(const precise::FlatPattern& pattern, const TilePlan& plan,
                    const QString& paper_name) {
  return {
      QStringLiteral("Переход: ") + QString::fromStdString(PieceCaption(pattern.input())),
      QStringLiteral("Развертка: %1 × %2 мм, площадь %3 м²")
          .arg(Number(pattern.width(), 1), Number(pattern.height(), 1),
               Number(pattern.area() / 1e6, 4)),
      QStringLiteral("Круглая кромка: %1 мм (π·Dn = %2 мм)")
          .arg(Number(pattern.round_edge_length(), 2), Number(pattern.neutral_circumference(), 2)),
      MassLine(QStringLiteral("Масса развертки"), pattern.masses()),
      MassLine(QStringLiteral("Масса заготовки %1 × %2 мм")
                   .arg(Number(pattern.width(), 1), Number(pattern.height(), 1)),
               pattern.blank_masses()),
      QStringLiteral("Делений на четверть: %1; линий гиба на четверть: %2")
          .arg(pattern.divisions())
          .arg(pattern.bends()),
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
}

// The grid and the outline, scaled into `room`; each printed sheet numbered.
void DrawMap(QPainter& painter, const precise::FlatPattern& pattern, const TilePlan& plan,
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

  QPolygonF outline;
  for (const precise::Point2& p : pattern.outline()) outline << toMap(p.x, p.y);
  painter.setPen(QPen(kMarkColour, 0.3));
  painter.drawPolygon(outline);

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

void DrawOverviewPage(QPainter& painter, const precise::FlatPattern& pattern, const TilePlan& plan,
                      const QString& paper_name) {
  const QSizeF page = plan.page;
  DrawCaption(painter, SheetHeading(pattern) + QStringLiteral(" — карта листов"),
              QPointF(kSheetMargin, kSheetMargin - 2.5));

  double y = kSheetMargin + 6;
  DrawCaption(painter, QStringLiteral("Шаблон развертки в натуральную величину (1:1)"),
              QPointF(kSheetMargin, y), 4);
  y += 4;
  for (const QString& line : Figures(pattern, plan, paper_name)) {
    y += 5.5;
    DrawCaption(painter, line, QPointF(kSheetMargin, y), 3);
  }

  // Below the figures: the test square beside the map on a wide page, under it on a tall one.
  const QRectF room(QPointF(kSheetMargin, y + 8),
                    QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin));
  QRectF map = room;
  if (room.width() >= room.height()) {
    DrawTestSquare(painter, QPointF(room.right() - 100, room.top()));
    map.setRight(room.right() - kTestSquareRoom);
  } else {
    DrawTestSquare(painter, QPointF(room.left(), room.bottom() - kTestSquareRoom));
    map.setBottom(room.bottom() - kTestSquareRoom - 5);
  }
  DrawMap(painter, pattern, plan, map);
  DrawScaleBar(painter, QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin + 3));
}

}  // namespace exports
