// Drawing the fitting's sketch: each view's lines scaled into its box, one scale for both axes.
#include "fitting_sketch_view.h"

#include <QPainter>
#include <algorithm>

namespace {

// The widget is cut into an elevation on the left, 240 pixels wide, and a plan in the remaining
// 210, under a title strip 16 pixels high. ViewBox, the fixed size and the titles all derive from
// these figures.
constexpr int kWidth = 450;
constexpr int kHeight = 170;
constexpr double kElevationWidth = 240;  // the plan takes the rest
constexpr double kTitleHeight = 16;
constexpr double kMargin = 8;

const QColor kInk(0, 0, 0);
const QColor kJointInk(0, 60, 170);
const QColor kCentreInk(160, 0, 0);
const QColor kDimensionInk(90, 90, 90);
const QColor kStaleInk(170, 170, 170);

// The margin comes off every side: the elevation's box is 224 x 138 pixels from (8, 24), the
// plan's 194 x 138 from (248, 24).
QRectF ViewBox(FittingSketchView::View view) {
  const double left = view == FittingSketchView::View::Elevation ? 0 : kElevationWidth;
  const double width =
      view == FittingSketchView::View::Elevation ? kElevationWidth : kWidth - kElevationWidth;
  return QRectF(left + kMargin, kTitleHeight + kMargin, width - 2 * kMargin,
                kHeight - kTitleHeight - 2 * kMargin);
}

QPen PenOf(precise::SketchStroke stroke, bool stale) {
  switch (stroke) {
    case precise::SketchStroke::Outline:
      return QPen(stale ? kStaleInk : kInk, 1.5);
    case precise::SketchStroke::Joint:
      return QPen(stale ? kStaleInk : kJointInk, 1);
    case precise::SketchStroke::CentreLine:
      return QPen(stale ? kStaleInk : kCentreInk, 1, Qt::DashDotLine);
    case precise::SketchStroke::Dimension:
      return QPen(stale ? kStaleInk : kDimensionInk, 1, Qt::DashLine);
  }
  return QPen(kInk);
}

}  // namespace

FittingSketchView::FittingSketchView(QWidget* parent) : QWidget(parent) {
  // ViewBox works from the constants, not from the widget's current size, so the size must not
  // change.
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette paper = palette();
  paper.setColor(QPalette::Window, Qt::white);
  setPalette(paper);
}

// Leaves the stale mark as it is; a caller replacing a faded sketch clears that separately.
void FittingSketchView::SetSketch(std::optional<precise::FittingSketch> sketch) {
  sketch_ = std::move(sketch);
  update();
}

void FittingSketchView::SetStale(bool stale) {
  stale_ = stale;
  update();
}

QTransform FittingSketchView::ToScreen(View view) const {
  if (!sketch_) return {};
  const precise::SketchView& drawn = view == View::Elevation ? sketch_->elevation : sketch_->plan;
  const precise::Bounds& b = drawn.bounds;
  const QRectF box = ViewBox(view);
  // The floor keeps a drawing with no extent along one axis from dividing by zero; the other axis
  // then sets the scale.
  const double width = std::max(b.max_x - b.min_x, 1e-6);
  const double height = std::max(b.max_y - b.min_y, 1e-6);
  const double scale = std::min(box.width() / width, box.height() / height);
  // The drawing's centre on the box's centre, y up.
  const QPointF centre = box.center();
  // The negative vertical scale turns y up into the screen's y down. Bounds of 0..448 by 0..100 in
  // the elevation give scale min(0.5, 1.38) = 0.5 and offsets 120 - 112 = 8 and 93 + 25 = 118, so
  // (0, 0) lands on (8, 118) and (448, 100) on (232, 68).
  return QTransform(scale, 0, 0, -scale, centre.x() - scale * (b.min_x + b.max_x) / 2,
                    centre.y() + scale * (b.min_y + b.max_y) / 2);
}

void FittingSketchView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(stale_ ? kStaleInk : kInk);
  for (const auto& [view, title] :
       {std::pair{View::Elevation, "Вид сбоку"}, std::pair{View::Plan, "План"}}) {
    const QRectF box = ViewBox(view);
    QString text = QString::fromUtf8(title);
    if (sketch_) {
      const std::string& caption =
          view == View::Elevation ? sketch_->elevation.caption : sketch_->plan.caption;
      if (!caption.empty()) text += QStringLiteral(": ") + QString::fromStdString(caption);
    }
    painter.setPen(stale_ ? kStaleInk : kInk);
    painter.drawText(QRectF(box.left(), 0, box.width(), kTitleHeight), Qt::AlignCenter, text);
  }
  // Both titles are painted by now, so an empty widget still names its views.
  if (!sketch_) return;
  for (const View view : {View::Elevation, View::Plan}) {
    const precise::SketchView& drawn = view == View::Elevation ? sketch_->elevation : sketch_->plan;
    const QTransform to_screen = ToScreen(view);
    for (const precise::SketchLine& line : drawn.lines) {
      QPolygonF polygon;
      // Points are mapped one by one and the painter stays untransformed, so pen widths and text
      // are neither scaled nor mirrored.
      for (const precise::Point2& p : line.points) polygon << to_screen.map(QPointF(p.x, p.y));
      painter.setPen(PenOf(line.stroke, stale_));
      // The painter has no brush set, so a closed line is joined up but not filled.
      if (line.closed) {
        painter.drawPolygon(polygon);
      } else {
        painter.drawPolyline(polygon);
      }
    }
    // The last line's pen may be coloured or dashed; the label text needs its own.
    painter.setPen(stale_ ? kStaleInk : kInk);
    for (const precise::SketchLabel& label : drawn.labels) {
      QRectF box(0, 0, 110, 16);
      box.moveCenter(to_screen.map(QPointF(label.at.x, label.at.y)));
      // A white ground keeps the label clear of the lines under it.
      const QRectF ground =
          painter.boundingRect(box, Qt::AlignCenter, QString::fromStdString(label.text));
      painter.fillRect(ground.adjusted(-2, 0, 2, 0), QColor(255, 255, 255, 220));
      painter.drawText(box, Qt::AlignCenter, QString::fromStdString(label.text));
    }
  }
}
