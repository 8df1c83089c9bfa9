// Placeholder picture: a frame with the diagram's name, until the drawings land.
#include "diagram_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr qreal kDrawingWidth = 914;
constexpr qreal kDrawingHeight = 512;
}  // namespace

DiagramWidget::DiagramWidget(Diagram diagram, QWidget* parent)
    : QWidget(parent), diagram_(diagram) {}

QRectF DiagramWidget::DrawingRect() const {
  if (diagram_ == Diagram::DevelopmentType2) return QRectF(rect());
  const qreal scale = std::min(width() / kDrawingWidth, height() / kDrawingHeight);
  const qreal w = kDrawingWidth * scale;
  const qreal h = kDrawingHeight * scale;
  return QRectF((width() - w) / 2, (height() - h) / 2, w, h);
}

void DiagramWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawRect(DrawingRect());
}

void DiagramWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked();
  event->accept();
}
