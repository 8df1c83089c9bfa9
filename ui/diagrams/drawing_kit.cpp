// Drafting marks of the diagrams. Arrowheads and texts are built in device pixels, sized in
// proportion to the drawing, so that the stretched type-2 drawing does not distort them.
#include "drawing_kit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>
#include <QTransform>
#include <cmath>

namespace diagrams {
namespace {

// Sizes in logical units; at the window's scale (about 0.46 pixel per unit) an arrowhead is some
// 7 pixels long and a label 11 pixels high.
constexpr qreal kArrowLength = 15;
constexpr qreal kArrowHalfWidth = 4;
constexpr qreal kTextHeight = 24;
constexpr qreal kLabelGap = 4;

// Device pixels per logical unit, averaged over both axes.
qreal MeanScale(const QPainter& painter) {
  return std::sqrt(std::abs(painter.worldTransform().determinant()));
}

// The drawings' small sans font, at a size in proportion to the drawing.
QFont LabelFont(const QPainter& painter) {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans"});
  font.setPixelSize(std::max(1, qRound(kTextHeight * MeanScale(painter))));
  return font;
}

// The box of a text's capital letters and digits, the part that must clear the lines.
QSizeF CapBox(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  return QSizeF(metrics.horizontalAdvance(text), metrics.capHeight());
}

void DrawCentredText(QPainter& painter, QPointF centre, const QString& text, const QFont& font) {
  const QSizeF size = CapBox(font, text);
  painter.save();
  painter.resetTransform();
  painter.setFont(font);
  painter.setPen(InkPen());
  painter.drawText(QPointF(centre.x() - size.width() / 2, centre.y() + size.height() / 2), text);
  painter.restore();
}

}  // namespace

Side Mirrored(Side side) {
  switch (side) {
    case Side::Left:
      return Side::Right;
    case Side::Right:
      return Side::Left;
    case Side::AboveLeft:
      return Side::AboveRight;
    case Side::AboveRight:
      return Side::AboveLeft;
    case Side::BelowLeft:
      return Side::BelowRight;
    case Side::BelowRight:
      return Side::BelowLeft;
    default:
      return side;
  }
}

QPen InkPen(Stroke stroke) {
  QPen pen(Qt::black, 1);
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::FlatCap);
  // Dash lengths in device pixels, long enough to read at the window's scale.
  if (stroke == Stroke::DashDot) pen.setDashPattern({12, 3, 2, 3});
  if (stroke == Stroke::Dashed) pen.setDashPattern({6, 4});
  return pen;
}

void DrawLine(QPainter& painter, QPointF from, QPointF to, Stroke stroke) {
  painter.save();
  painter.setPen(InkPen(stroke));
  painter.drawLine(from, to);
  painter.restore();
}

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF toward_tail, qreal size) {
  const QTransform to_device = painter.worldTransform();
  const qreal scale = MeanScale(painter);
  const QPointF device_tip = to_device.map(tip);
  QLineF axis(device_tip, to_device.map(toward_tail));
  if (axis.length() <= 0) return;
  axis.setLength(kArrowLength * size * scale);
  const QPointF along = axis.p2() - axis.p1();
  const QPointF across = QPointF(-along.y(), along.x()) * (kArrowHalfWidth / kArrowLength);

  painter.save();
  painter.resetTransform();
  painter.setPen(InkPen());
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygonF({device_tip, axis.p2() + across, axis.p2() - across}));
  painter.restore();
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to) {
  DrawLine(painter, from, to);
  DrawArrowHead(painter, to, from);
}

void DrawDimensionLine(QPainter& painter, QPointF from, QPointF to) {
  DrawLine(painter, from, to);
  DrawArrowHead(painter, from, to);
  DrawArrowHead(painter, to, from);
}

void DrawLabel(QPainter& painter, QPointF anchor, const QString& text, Side side) {
  const QFont font = LabelFont(painter);
  const QSizeF size = CapBox(font, text);
  const qreal gap = kLabelGap * MeanScale(painter);
  const QPointF at = painter.worldTransform().map(anchor);

  // A box on a diagonal side keeps its near corner on the anchor's column, to stay close to the
  // anchor in cramped corners.
  QPointF centre = at;
  if (side == Side::Left) centre.rx() -= gap + size.width() / 2;
  if (side == Side::Right) centre.rx() += gap + size.width() / 2;
  if (side == Side::AboveLeft || side == Side::BelowLeft) centre.rx() -= size.width() / 2;
  if (side == Side::AboveRight || side == Side::BelowRight) centre.rx() += size.width() / 2;
  if (side == Side::Above || side == Side::AboveLeft || side == Side::AboveRight)
    centre.ry() -= gap + size.height() / 2;
  if (side == Side::Below || side == Side::BelowLeft || side == Side::BelowRight)
    centre.ry() += gap + size.height() / 2;
  DrawCentredText(painter, centre, text, font);
}

void DrawLineLabel(QPainter& painter, QPointF from, QPointF to, qreal along, const QString& text,
                   Side side) {
  const QFont font = LabelFont(painter);
  const QSizeF size = CapBox(font, text);
  const qreal gap = kLabelGap * MeanScale(painter);
  const QPointF device_from = painter.worldTransform().map(from);
  const QPointF device_to = painter.worldTransform().map(to);
  const QPointF at = device_from + (device_to - device_from) * along;

  // The normal of the line on the asked side, and the box moved along it until it clears the line.
  const QLineF line(device_from, device_to);
  if (line.length() <= 0) return;
  QPointF normal = line.normalVector().unitVector().p2() - device_from;
  const QPointF wanted(side == Side::Left    ? -1
                       : side == Side::Right ? 1
                                             : 0,
                       side == Side::Above   ? -1
                       : side == Side::Below ? 1
                                             : 0);
  if (QPointF::dotProduct(normal, wanted) < 0) normal = -normal;
  const qreal clearance =
      std::abs(normal.x()) * size.width() / 2 + std::abs(normal.y()) * size.height() / 2;
  DrawCentredText(painter, at + normal * (gap + clearance), text, font);
}

}  // namespace diagrams
