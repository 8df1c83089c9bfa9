// Painting and navigating the preview.
#include "pattern_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "pattern_drawing.h"

namespace {

constexpr double kFitMargin = 16;   // px left free around a fitted drawing
constexpr double kWheelStep = 1.2;  // zoom per notch of the wheel
constexpr double kMinScale = 0.01;  // px per mm: a 100 m pattern still fits a screen
constexpr double kMaxScale = 200;   // a fifth of a millimetre per pixel at most
const QColor kPaper(255, 255, 255);
const QColor kFoldColour(255, 0, 0);
const QColor kStaleColour(170, 170, 170);
// Below this cap height on the screen the drawing's own millimetre labels cannot be read; they
// are then written at this size, at the places the drawing gives them.
constexpr double kReadableLabel = 9;   // px
constexpr double kLabelDistance = 14;  // px from a point to the centre of its screen label

// The exports' drawing with lines a pixel or two wide at any zoom, so that a large pattern seen
// whole does not vanish into hairlines; the layer colours stay as in the files.
exports::DrawingStyle ScreenStyle(double scale, bool stale) {
  exports::DrawingStyle style;
  style.cut_width = std::max(style.cut_width, 1.5 / scale);
  style.bend_width = std::max(style.bend_width, 1.0 / scale);
  style.dash = std::max(style.dash, 8 / scale);
  style.gap = std::max(style.gap, 5 / scale);
  style.fold_dash = std::max(style.fold_dash, 16 / scale);
  style.fold_gap = std::max(style.fold_gap, 8 / scale);
  if (stale) style.cut = style.bend = style.text = style.fold = kStaleColour;
  return style;
}

}  // namespace

PatternPreview::PatternPreview(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette paper = palette();
  paper.setColor(QPalette::Window, kPaper);
  setPalette(paper);
  setCursor(Qt::OpenHandCursor);
  setMinimumSize(240, 200);
}

QSize PatternPreview::sizeHint() const { return {720, 520}; }

void PatternPreview::SetPattern(std::optional<precise::FlatPattern> pattern) {
  pattern_ = std::move(pattern);
  fitting_drawn_.reset();
  layout_.reset();
  if (pattern_) layout_ = exports::LayOutDrawing(*pattern_);
  stale_ = false;
  if (fitting_) Fit();
  update();
}

void PatternPreview::SetFitting(const std::optional<precise::Fitting>& fitting) {
  pattern_.reset();
  fitting_drawn_ = fitting;
  layout_.reset();
  if (fitting_drawn_) layout_ = exports::LayOutDrawing(*fitting_drawn_);
  stale_ = false;
  if (fitting_) Fit();
  update();
}

void PatternPreview::SetStale(bool stale) {
  stale_ = stale;
  update();
}

void PatternPreview::Fit() {
  fitting_ = true;
  if (!layout_) return;
  const precise::Bounds drawing = exports::PreparedDrawing(*layout_).Bounds();
  const double width = std::max(drawing.max_x - drawing.min_x, 1.0);
  const double height = std::max(drawing.max_y - drawing.min_y, 1.0);
  const double room_x = std::max(this->width() - 2 * kFitMargin, 1.0);
  const double room_y = std::max(this->height() - 2 * kFitMargin, 1.0);
  scale_ = std::clamp(std::min(room_x / width, room_y / height), kMinScale, kMaxScale);
  // The drawing's centre on the widget's centre; y counts up in the pattern, down on the screen.
  const QPointF centre((drawing.min_x + drawing.max_x) / 2, (drawing.min_y + drawing.max_y) / 2);
  origin_ = QPointF(this->width() / 2.0 - centre.x() * scale_,
                    this->height() / 2.0 + centre.y() * scale_);
  update();
}

QTransform PatternPreview::PatternToScreen() const {
  return QTransform(scale_, 0, 0, -scale_, origin_.x(), origin_.y());
}

void PatternPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!layout_) return;
  exports::DrawingStyle style = ScreenStyle(scale_, stale_);
  const bool small_labels = layout_->label_height * scale_ < kReadableLabel;
  style.texts = !small_labels;
  painter.save();
  painter.setTransform(PatternToScreen());
  exports::PreparedDrawing(*layout_, style).Draw(painter);
  painter.restore();
  if (small_labels) DrawScreenLabels(painter, style.text);
  if (pattern_ && pattern_->folds_over() && !stale_) {
    // Rings of a fixed size on the screen, so that a fold stays visible at any zoom.
    painter.setPen(QPen(kFoldColour, 2));
    QColor fill = kFoldColour;
    fill.setAlpha(60);
    painter.setBrush(fill);
    const QTransform to_screen = PatternToScreen();
    for (const precise::Point2& mark : pattern_->fold_marks()) {
      painter.drawEllipse(to_screen.map(QPointF(mark.x, mark.y)), 10, 10);
    }
  }
  DrawScaleBar(painter);
}

void PatternPreview::DrawScreenLabels(QPainter& painter, const QColor& colour) const {
  QFont font = this->font();
  font.setPixelSize(static_cast<int>(kReadableLabel * 1.4));
  painter.setFont(font);
  painter.setPen(colour);
  const QTransform to_screen = PatternToScreen();
  const auto write = [&](QPointF at, const std::string& text) {
    QRectF box(0, 0, 240, 20);
    box.moveCenter(at);
    painter.drawText(box, Qt::AlignCenter, QString::fromStdString(text));
  };
  for (const exports::DrawnPart& part : layout_->parts) {
    for (const exports::DrawnLabel& label : part.labels) {
      const QPointF centre = to_screen.map(QPointF(label.centre.x, label.centre.y));
      if (!label.point) {
        write(centre, label.text);
        continue;
      }
      // The drawing sets a label a few millimetres outside the pattern from its point; on the
      // screen it keeps that direction at a distance in pixels, clear of the lines meeting there.
      const QPointF from = to_screen.map(QPointF(label.point->x, label.point->y));
      const QPointF away = centre - from;
      const double length = std::hypot(away.x(), away.y());
      write(length > 0 ? from + away * (kLabelDistance / length) : centre, label.text);
    }
  }
}

// A bar of a round number of millimetres, about a tenth of the width, in the lower left corner.
void PatternPreview::DrawScaleBar(QPainter& painter) const {
  const double wanted = width() / 8.0 / scale_;
  const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
  double length = decade;
  if (5 * decade <= wanted) {
    length = 5 * decade;
  } else if (2 * decade <= wanted) {
    length = 2 * decade;
  }
  const double pixels = length * scale_;
  const QPointF left(12, height() - 14);
  painter.setPen(QPen(QColor(64, 64, 64), 2));
  painter.drawLine(left, left + QPointF(pixels, 0));
  painter.drawLine(left + QPointF(0, -4), left + QPointF(0, 4));
  painter.drawLine(left + QPointF(pixels, -4), left + QPointF(pixels, 4));
  painter.drawText(left + QPointF(pixels + 6, 4),
                   QStringLiteral("%1 мм").arg(QString::number(length, 'g', 6)));
}

void PatternPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitting_) Fit();
}

void PatternPreview::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  const double scale = std::clamp(scale_ * std::pow(kWheelStep, notches), kMinScale, kMaxScale);
  // The pattern point under the cursor stays under it.
  const QPointF cursor = event->position();
  origin_ = cursor - (cursor - origin_) * (scale / scale_);
  scale_ = scale;
  fitting_ = false;
  update();
  event->accept();
}

void PatternPreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  drag_from_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PatternPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_from_) return;
  origin_ += event->position() - *drag_from_;
  drag_from_ = event->position();
  fitting_ = false;
  update();
}

void PatternPreview::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  drag_from_.reset();
  setCursor(Qt::OpenHandCursor);
}
