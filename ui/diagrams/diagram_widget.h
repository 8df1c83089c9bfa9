// A picture control that scales one of the three line drawings (aspect ratio 914 : 512) into its
// frame and paints it over the window's background.
#pragma once

#include <QRectF>
#include <QWidget>

#include "diagram_frames.h"

class DiagramWidget : public QWidget {
  Q_OBJECT

 public:
  DiagramWidget(Diagram diagram, QWidget* parent);

  // Where the drawing lies inside the widget: the transition and type-1 drawings keep their
  // proportions and are centred in whole pixels, the type-2 drawing is stretched to the whole
  // frame.
  QRectF DrawingRect() const;

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Diagram diagram_;
};
