// Painting and turning the 3D view of the formed piece.
#include "piece_3d_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <tuple>
#include <vector>

#include "fitting_scene.h"

namespace {

using precise::Point3;

constexpr double kWheelStep = 1.2;        // zoom per notch of the wheel
constexpr double kDegreesPerPixel = 0.5;  // turn per pixel dragged
constexpr double kFill = 0.42;            // of the smaller side taken by the piece's radius
constexpr double kAxesSize = 120;         // px, the corner with the axes
const QColor kBackground(255, 255, 255);
const QColor kOutside(150, 175, 205);  // the sheet's outer face
const QColor kInside(215, 195, 150);   // its inner face, seen through the ends
const QColor kEdgeColour(0, 0, 0);
const QColor kBendColour(220, 0, 0);  // as on the BEND layer of the DXF
const QColor kSeamColour(0, 90, 220);
const QColor kFoldColour(255, 0, 0);
const QColor kStaleColour(170, 170, 170);

// The parts' light tints, outer and inner face; the first part keeps the sheet's own colours, so
// a piece in one part looks as it always has.
struct Tint {
  QColor outside;
  QColor inside;
};
const Tint kTints[] = {
    {kOutside, kInside},
    {QColor(160, 200, 155), QColor(220, 212, 160)},  // sage
    {QColor(200, 170, 210), QColor(225, 198, 172)},  // lilac
    {QColor(140, 195, 195), QColor(205, 208, 165)},  // teal
};
constexpr int kTintCount = static_cast<int>(std::size(kTints));

// The tints go round with the parts; the last part meets the first at the ring's start, so it
// never takes the first's tint.
int TintOf(int part, int parts) {
  int tint = part % kTintCount;
  if (part > 0 && part == parts - 1 && tint == 0) tint = 1;
  return tint;
}

QColor Shaded(QColor colour, double light) {
  // Some light everywhere, so that a face seen edge-on is not black.
  const double k = 0.35 + 0.65 * std::clamp(light, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(colour.redF() * k),
                          static_cast<float>(colour.greenF() * k),
                          static_cast<float>(colour.blueF() * k));
}

}  // namespace

Piece3dView::Piece3dView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette paper = palette();
  paper.setColor(QPalette::Window, kBackground);
  setPalette(paper);
  setCursor(Qt::OpenHandCursor);
  setMinimumSize(240, 200);
}

QSize Piece3dView::sizeHint() const { return {720, 520}; }

void Piece3dView::SetPattern(const std::optional<precise::FlatPattern>& pattern) {
  stale_ = false;
  if (!pattern) {
    scene_.reset();
    triangle_tints_.clear();
    update();
    return;
  }
  scene_ = precise::SceneOf(*pattern);
  const int parts = static_cast<int>(pattern->parts().size());
  triangle_tints_.clear();
  for (const int part : scene_->triangle_parts) triangle_tints_.push_back(TintOf(part, parts));
  if (scene_->surface.points.empty()) {
    update();
    return;
  }
  const precise::SceneBounds bounds = precise::BoundsOf(scene_->surface);
  centre_ = bounds.centre;
  radius_ = bounds.radius;
  update();
}

std::string Piece3dView::SetFitting(const std::optional<precise::Fitting>& fitting) {
  stale_ = false;
  scene_.reset();
  triangle_tints_.clear();
  std::string refusal;
  if (fitting) {
    const precise::FormedFittingResult formed = precise::FormFitting(*fitting, "");
    refusal = formed.refusal;
    if (refusal.empty() && !formed.fitting.pieces.empty()) {
      scene_ = precise::SceneOfFitting(formed.fitting);
      const int pieces = static_cast<int>(formed.fitting.pieces.size());
      for (const int piece : scene_->triangle_parts) {
        triangle_tints_.push_back(TintOf(piece, pieces));
      }
      const precise::SceneBounds bounds = precise::BoundsOf(scene_->surface);
      centre_ = bounds.centre;
      radius_ = bounds.radius;
    }
  }
  update();
  return refusal;
}

void Piece3dView::SetStale(bool stale) {
  stale_ = stale;
  update();
}

void Piece3dView::StandardView() {
  azimuth_ = kStandardAzimuth;
  elevation_ = kStandardElevation;
  zoom_ = 1;
  update();
}

precise::SceneView Piece3dView::View() const { return {centre_, azimuth_, elevation_}; }

double Piece3dView::Scale() const { return zoom_ * kFill * std::min(width(), height()) / radius_; }

QPointF Piece3dView::ScreenPointOf(const Point3& p) const {
  const Point3 t = View().Turned(p);
  const double scale = Scale();
  return {width() / 2.0 + t.x * scale, height() / 2.0 - t.y * scale};
}

QRectF Piece3dView::AxesArea() const { return {0, height() - kAxesSize, kAxesSize, kAxesSize}; }

void Piece3dView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawAxes(painter);
  if (!scene_) return;
  const precise::MidSurface& surface = scene_->surface;
  const precise::ScenePaint paint = precise::PaintOf(*scene_, View());
  const std::vector<precise::SceneLine> lines = precise::SceneLines(*scene_);
  // The pens in the order SceneLines lists the lines: end edges, bend lines, seams.
  const QPen edge(stale_ ? kStaleColour : kEdgeColour, 2);
  const QPen bend(stale_ ? kStaleColour : kBendColour, 1, Qt::DashLine);
  const QPen seam(stale_ ? kStaleColour : kSeamColour, 2.5, Qt::DashDotLine);
  const auto pen_of = [&](std::size_t line) {
    if (line < scene_->end_edges.size()) return edge;
    return line < scene_->end_edges.size() + scene_->bend_lines.size() ? bend : seam;
  };
  for (const precise::PaintStep& step : paint.order) {
    if (step.kind == precise::PaintStep::Triangle) {
      const auto& t = surface.triangles[step.index];
      const QPolygonF triangle{ScreenPointOf(surface.points[static_cast<std::size_t>(t[0])]),
                               ScreenPointOf(surface.points[static_cast<std::size_t>(t[1])]),
                               ScreenPointOf(surface.points[static_cast<std::size_t>(t[2])])};
      const double facing = paint.facing[step.index];
      const Tint& tint = kTints[triangle_tints_[step.index]];
      QColor colour = Shaded(facing > 0 ? tint.outside : tint.inside, std::abs(facing));
      if (stale_) colour = QColor::fromHsvF(0, 0, static_cast<float>(0.6 + 0.3 * colour.valueF()));
      // The pen of the fill's colour closes the hairline gaps between neighbours.
      painter.setPen(QPen(colour, 1));
      painter.setBrush(colour);
      painter.drawPolygon(triangle);
    } else {
      const precise::SceneLine& line = lines[step.index];
      QPen pen = pen_of(step.index);
      // Lines on the far side are drawn paler, seen through the open ends.
      if (!step.front) {
        pen.setColor(QColor::fromRgbF(static_cast<float>(0.5 + 0.5 * pen.color().redF()),
                                      static_cast<float>(0.5 + 0.5 * pen.color().greenF()),
                                      static_cast<float>(0.5 + 0.5 * pen.color().blueF())));
      }
      painter.setPen(pen);
      painter.drawLine(QLineF(ScreenPointOf(line.from), ScreenPointOf(line.to)));
    }
  }

  if (!stale_ && !scene_->fold_marks.empty()) {
    // Rings of a fixed size on the screen, over everything, as in the flat preview.
    painter.setPen(QPen(kFoldColour, 2));
    QColor fill = kFoldColour;
    fill.setAlpha(60);
    painter.setBrush(fill);
    for (const precise::ScenePoint& mark : scene_->fold_marks) {
      painter.drawEllipse(ScreenPointOf(mark.at), 10, 10);
    }
  }
}

void Piece3dView::DrawAxes(QPainter& painter) const {
  // From the corner's middle, the directions of x, y and z as the piece is turned now.
  const QRectF area = AxesArea();
  const QPointF origin = area.center();
  const double length = kAxesSize * 0.3;
  const precise::SceneView turn{{}, azimuth_, elevation_};
  const auto screen = [&](double x, double y, double z) {
    const Point3 t = turn.Turned({x, y, z});
    return origin + QPointF(t.x * length, -t.y * length);
  };
  const struct {
    QPointF tip;
    QColor colour;
    const char* label;
  } axes[] = {
      {screen(1, 0, 0), QColor(200, 0, 0), "x (L1)"},
      {screen(0, 1, 0), QColor(0, 140, 0), "y (L2)"},
      {screen(0, 0, 1), QColor(0, 0, 200), "z"},
  };
  QFont font = this->font();
  font.setPixelSize(11);
  painter.setFont(font);
  for (const auto& axis : axes) {
    painter.setPen(QPen(axis.colour, 2));
    painter.drawLine(origin, axis.tip);
    const QPointF away = axis.tip - origin;
    const double reach = std::hypot(away.x(), away.y());
    const QPointF label_at = reach > 1 ? axis.tip + away * (9 / reach) : axis.tip + QPointF(6, -6);
    QRectF box(0, 0, 44, 14);
    box.moveCenter(label_at);
    painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(axis.label));
  }
}

void Piece3dView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  zoom_ = std::clamp(zoom_ * std::pow(kWheelStep, notches), 0.05, 50.0);
  update();
  event->accept();
}

void Piece3dView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void Piece3dView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  const QPointF moved = event->position() - *dragFrom_;
  dragFrom_ = event->position();
  azimuth_ = std::remainder(azimuth_ - moved.x() * kDegreesPerPixel, 360.0);
  elevation_ = std::clamp(elevation_ + moved.y() * kDegreesPerPixel, -89.0, 89.0);
  update();
}

void Piece3dView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_.reset();
  setCursor(Qt::OpenHandCursor);
}
