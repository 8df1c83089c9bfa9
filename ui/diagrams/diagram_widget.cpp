// The picture control of the three diagrams: fits the drawing into its frame and paints it over
// the window's background, without a background of its own.
#include "diagram_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "development_drawing.h"
#include "drawing_kit.h"
#include "transition_drawing.h"

DiagramWidget::DiagramWidget(Diagram diagram, QWidget* parent)
    : QWidget(parent), diagram_(diagram) {}

QRectF DiagramWidget::DrawingRect() const {
  // The aspect flag must match the one each picture passes to PlaceInWindow, or the dimension
  // lines drift from the edit boxes. A 497 x 397 widget gives height 497 * 512 / 914 = 278 and top
  // (397 - 278) / 2 = 59.
  const diagrams::PixelRect fitted =
      diagrams::FitDrawing(width(), height(), diagram_ != Diagram::DevelopmentType2);
  return QRectF(fitted.left, fitted.top, fitted.width, fitted.height);
}

void DiagramWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF drawing = DrawingRect();
  // Translating before scaling keeps the offset in widget pixels; the other order would shrink it.
  painter.translate(drawing.topLeft());
  painter.scale(drawing.width() / diagrams::kLogicalWidth,
                drawing.height() / diagrams::kLogicalHeight);
  // The drawing routines' direct drawPolygon, drawEllipse and drawRect calls rely on this pen and
  // empty brush.
  painter.setPen(diagrams::InkPen());
  painter.setBrush(Qt::NoBrush);

  switch (diagram_) {
    case Diagram::Transition:
      diagrams::DrawTransition(painter);
      break;
    case Diagram::DevelopmentType1:
      diagrams::DrawDevelopment(painter, diagrams::DevelopmentType1Picture());
      break;
    case Diagram::DevelopmentType2:
      diagrams::DrawDevelopment(painter, diagrams::DevelopmentType2Picture());
      break;
  }
}

void DiagramWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked();
  // Accepting stops the double click from propagating to the parent widget.
  event->accept();
}
