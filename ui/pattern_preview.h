// The true-scale picture of a precise pattern in the window: the exports' millimetre drawing at
// one scale on both axes, zoomed with the wheel about the cursor, panned by dragging, fitted on
// demand; where the pattern folds over itself the places are ringed.
#pragma once

#include <QPointF>
#include <QTransform>
#include <QWidget>
#include <optional>

#include "drawing_layout.h"
#include "flat_pattern.h"

class PatternPreview : public QWidget {
  Q_OBJECT

 public:
  explicit PatternPreview(QWidget* parent = nullptr);

  // The pattern to show, or none. Until the user zooms or pans, every new pattern is fitted.
  void SetPattern(std::optional<precise::FlatPattern> pattern);
  const std::optional<precise::FlatPattern>& pattern() const { return pattern_; }
  // A fitting's drawing (each distinct piece once with its role and count, as its DXF and SVG
  // draw it) in place of a pattern, or none.
  void SetFitting(const std::optional<precise::Fitting>& fitting);
  const std::optional<precise::Fitting>& fitting() const { return fitting_drawn_; }
  // The drawing shown: of the pattern or of the fitting.
  const std::optional<exports::DrawingLayout>& layout() const { return layout_; }
  // A pattern that no longer matches the fields is drawn faded, as it was.
  void SetStale(bool stale);
  // The whole drawing in view, and new patterns fitted again.
  void Fit();
  // Screen pixels per pattern millimetre.
  double scale() const { return scale_; }
  // Pattern millimetres (y up) to widget pixels, as the picture is drawn now.
  QTransform PatternToScreen() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void DrawScaleBar(QPainter& painter) const;
  void DrawScreenLabels(QPainter& painter, const QColor& colour) const;

  std::optional<precise::FlatPattern> pattern_;
  std::optional<precise::Fitting> fitting_drawn_;
  std::optional<exports::DrawingLayout> layout_;  // of either, made once for every repaint
  bool stale_ = false;
  bool fitting_ = true;
  double scale_ = 1;
  QPointF origin_;  // where pattern (0, 0) lies on the widget
  std::optional<QPointF> drag_from_;
};
