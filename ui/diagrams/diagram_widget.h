// A picture control that scales one of the three line drawings (aspect ratio 914 : 512) into its
// frame and paints it over the window's background.
#pragma once

#include <QRect>
#include <QRectF>
#include <QWidget>

enum class Diagram { Transition, DevelopmentType1, DevelopmentType2 };

// The picture controls' frames in the window's client area: the form places the controls there,
// and the drawings place their dimension lines under the window's edit boxes and labels from
// them.
inline constexpr QRect kTransitionDiagramFrame(-104, -24, 497, 397);
inline constexpr QRect kType1DiagramFrame(300, -20, 425, 329);
inline constexpr QRect kType2DiagramFrame(280, 32, 429, 229);

constexpr QRect DiagramFrame(Diagram diagram) {
  switch (diagram) {
    case Diagram::Transition:
      return kTransitionDiagramFrame;
    case Diagram::DevelopmentType1:
      return kType1DiagramFrame;
    case Diagram::DevelopmentType2:
      return kType2DiagramFrame;
  }
  return {};
}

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
