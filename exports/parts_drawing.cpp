// Drawing the parts side by side.
#include "parts_drawing.h"

#include <QPolygonF>

#include "label_layout.h"
#include "parts_layout.h"
#include "pattern_text.h"
#include "text_paths.h"

namespace exports {
namespace {

QPointF At(precise::Point2 p) { return {p.x, p.y}; }

QPolygonF Polygon(const std::vector<precise::Point2>& points) {
  QPolygonF polygon;
  for (const precise::Point2& p : points) polygon << At(p);
  return polygon;
}

// Long dashes with a dot in the middle of each gap.
QVector<QLineF> DashDots(precise::Segment2 line, const DrawingStyle& style) {
  QVector<QLineF> strokes = Dashes(line, style.fold_dash, style.fold_gap);
  const qsizetype dashes = strokes.size();
  for (qsizetype i = 0; i + 1 < dashes; ++i) {
    const QPointF middle = (strokes[i].p2() + strokes[i + 1].p1()) / 2;
    const QPointF along = (strokes[i + 1].p1() - strokes[i].p2()) * 0.1;
    strokes << QLineF(middle - along, middle + along);
  }
  return strokes;
}

QPainterPath Texts(const precise::FlatPattern& pattern) {
  const double height = LabelHeight(pattern);
  QPainterPath texts;
  texts.setFillRule(Qt::WindingFill);
  for (const PlacedPart& placed : LayOutParts(pattern)) {
    texts.addPath(TextPathYUp(QString::fromStdString(placed.label), height, At(placed.label_at),
                              TextAnchor::Centre));
  }
  const precise::Bounds b = CutBounds(pattern);
  const QStringList lines = TitleLines(pattern);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    texts.addPath(TextPathYUp(lines[i], height,
                              QPointF(b.min_x, b.min_y - 4 * height - 1.8 * height * double(i)),
                              TextAnchor::BaselineLeft));
  }
  return texts;
}

}  // namespace

void DrawParts(QPainter& painter, const precise::FlatPattern& pattern, const DrawingStyle& style) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  const std::vector<PlacedPart> parts = LayOutParts(pattern);
  painter.setPen(QPen(style.bend, style.bend_width, Qt::SolidLine, Qt::FlatCap));
  for (const PlacedPart& placed : parts) {
    for (const precise::Segment2& line : placed.part->bend_lines) {
      painter.drawLines(Dashes(Placed(placed, line), style.dash, style.gap));
    }
  }
  painter.setPen(QPen(style.fold, style.bend_width, Qt::SolidLine, Qt::FlatCap));
  for (const PlacedPart& placed : parts) {
    for (const precise::Segment2& line : placed.part->fold_lines) {
      painter.drawLines(DashDots(Placed(placed, line), style));
    }
  }
  painter.setPen(QPen(style.cut, style.cut_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const PlacedPart& placed : parts) painter.drawPolygon(Polygon(Placed(placed, placed.part->cut)));
  if (style.texts) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.text);
    painter.drawPath(Texts(pattern));
  }
  painter.restore();
}

QPainterPath PartsDrawingArea(const precise::FlatPattern& pattern, const DrawingStyle& style) {
  QPainterPath area;
  area.setFillRule(Qt::WindingFill);
  for (const auto& outline : CutOutlines(pattern)) {
    area.addPolygon(Polygon(outline));
    area.closeSubpath();
  }
  if (style.texts) {
    for (const QPolygonF& glyph : Texts(pattern).toSubpathPolygons()) {
      area.addRect(glyph.boundingRect());
    }
  }
  return area;
}

}  // namespace exports
