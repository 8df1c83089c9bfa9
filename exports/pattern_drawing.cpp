// The millimetre drawing of a pattern.
#include "pattern_drawing.h"

#include <QLineF>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "label_layout.h"
#include "parts_drawing.h"
#include "parts_layout.h"
#include "pattern_text.h"
#include "text_paths.h"

namespace exports {
namespace {

QPointF At(precise::Point2 p) { return {p.x, p.y}; }

QString Number(double value, int decimals) {
  return QString::fromStdString(FormatNumber(value, decimals));
}

// Every text of the drawing as one filled outline in pattern millimetres.
QPainterPath TextOutlines(const precise::FlatPattern& pattern) {
  const double height = LabelHeight(pattern);
  QPainterPath texts;
  texts.setFillRule(Qt::WindingFill);
  for (const PointLabel& label : PointLabels(pattern)) {
    texts.addPath(TextPathYUp(QString::fromStdString(label.text), height, At(label.centre),
                              TextAnchor::Centre));
  }
  for (const PointLabel& label : SeamLabels(pattern, "шов")) {
    texts.addPath(TextPathYUp(QString::fromStdString(label.text), height * 0.8, At(label.centre),
                              TextAnchor::Centre));
  }
  const QStringList lines = TitleLines(pattern);
  const std::vector<precise::Point2> baselines =
      TitleBaselines(pattern, static_cast<int>(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    texts.addPath(TextPathYUp(lines[i], height, At(baselines[static_cast<std::size_t>(i)]),
                              TextAnchor::BaselineLeft));
  }
  return texts;
}

QPolygonF OutlinePolygon(const precise::FlatPattern& pattern) {
  QPolygonF polygon;
  for (const precise::Point2& p : pattern.outline()) polygon << At(p);
  return polygon;
}

}  // namespace

// The dashes of a bend line, starting and ending with a dash at its two points. Drawn as separate
// strokes rather than with a dashed pen: Qt's SVG writer scales a pen's dash pattern by the pen's
// width rounded to whole units, which makes dashes of a thin pen five times too long.
QVector<QLineF> Dashes(precise::Segment2 line, double dash, double gap) {
  const QLineF whole(At(line.from), At(line.to));
  const double length = whole.length();
  QVector<QLineF> dashes;
  if (length <= dash) {
    dashes << whole;
    return dashes;
  }
  // Whole periods, stretched a little so that the line ends on a dash.
  const int count = std::max(1, static_cast<int>(std::round((length - dash) / (dash + gap))));
  const double period = (length - dash) / count;
  const double drawn = dash * period / (dash + gap);
  for (int i = 0; i <= count; ++i) {
    const double start = i * period;
    dashes << QLineF(whole.pointAt(start / length),
                     whole.pointAt(std::min(length, start + drawn) / length));
  }
  return dashes;
}

QStringList TitleLines(const precise::FlatPattern& pattern) {
  return {
      QStringLiteral("Переход  ") + QString::fromStdString(PieceCaption(pattern.input())),
      QStringLiteral("Развертка %1 × %2 мм, делений на четверть %3")
          .arg(Number(pattern.width(), 1), Number(pattern.height(), 1))
          .arg(pattern.divisions()),
  };
}

void DrawPattern(QPainter& painter, const precise::FlatPattern& pattern,
                 const DrawingStyle& style) {
  if (DrawsParts(pattern)) {
    DrawParts(painter, pattern, style);
    return;
  }
  painter.save();
  painter.setBrush(Qt::NoBrush);

  painter.setPen(QPen(style.bend, style.bend_width, Qt::SolidLine, Qt::FlatCap));
  for (const precise::Segment2& line : pattern.bend_lines()) {
    painter.drawLines(Dashes(line, style.dash, style.gap));
  }

  // Round joins keep the ink within half a pen of the outline at its sharp corners, where a mitre
  // would reach far out.
  painter.setPen(QPen(style.cut, style.cut_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(OutlinePolygon(pattern));

  if (style.texts) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.text);
    painter.drawPath(TextOutlines(pattern));
  }
  painter.restore();
}

QPainterPath DrawingArea(const precise::FlatPattern& pattern, const DrawingStyle& style) {
  if (DrawsParts(pattern)) return PartsDrawingArea(pattern, style);
  QPainterPath area;
  area.setFillRule(Qt::WindingFill);
  area.addPolygon(OutlinePolygon(pattern));
  area.closeSubpath();
  if (style.texts) {
    // The texts' boxes rather than their glyphs: a sheet with part of a letter is still wanted.
    const QPainterPath texts = TextOutlines(pattern);
    for (const QPolygonF& glyph : texts.toSubpathPolygons()) area.addRect(glyph.boundingRect());
  }
  return area;
}

precise::Bounds DrawingBounds(const precise::FlatPattern& pattern, const DrawingStyle& style) {
  const QRectF box = DrawingArea(pattern, style).boundingRect();
  const double pen = std::max(style.cut_width, style.bend_width) / 2;
  return {box.left() - pen, box.top() - pen, box.right() + pen, box.bottom() + pen};
}

}  // namespace exports
