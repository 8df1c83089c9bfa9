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

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
double Dot(Point3 p, Point3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; }

QColor Shaded(QColor colour, double light) {
  // Some light everywhere, so that a face seen edge-on is not black.
  const double k = 0.35 + 0.65 * std::clamp(light, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(colour.redF() * k),
                          static_cast<float>(colour.greenF() * k),
                          static_cast<float>(colour.blueF() * k));
}

// One thing to paint with its place in the order. The piece is convex, so no part of the sheet's
// side turned towards the viewer hides another, and that side hides the other one: first the far
// side's triangles, then the lines on it, then the near side's triangles and lines, each far to
// near.
struct Item {
  bool front;
  int kind;  // 0 triangle, 1 line
  double depth;
  std::size_t index;
};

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
  const std::vector<Point3>& points = scene_->surface.points;
  if (points.empty()) {
    update();
    return;
  }
  Point3 low = points.front();
  Point3 high = points.front();
  for (const Point3& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  centre_ = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  radius_ = 0;
  for (const Point3& p : points) {
    const Point3 d{p.x - centre_.x, p.y - centre_.y, p.z - centre_.z};
    radius_ = std::max(radius_, std::sqrt(Dot(d, d)));
  }
  radius_ = std::max(radius_, 1e-9);
  update();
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

Point3 Piece3dView::Turned(const Point3& p) const {
  const double a = Radians(azimuth_);
  const double e = Radians(elevation_);
  const double x = p.x - centre_.x;
  const double y = p.y - centre_.y;
  const double z = p.z - centre_.z;
  // About z by the azimuth, then tipped towards the viewer by the elevation: z stays up on the
  // screen, so the rectangular end (z = 0) is at the bottom.
  const double across = std::cos(a) * x - std::sin(a) * y;
  const double away = std::sin(a) * x + std::cos(a) * y;
  return {across, std::cos(e) * z + std::sin(e) * away, std::sin(e) * z - std::cos(e) * away};
}

double Piece3dView::Scale() const { return zoom_ * kFill * std::min(width(), height()) / radius_; }

QPointF Piece3dView::ScreenPointOf(const Point3& p) const {
  const Point3 t = Turned(p);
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
  // The unit vector from the piece towards the viewer, in the piece's frame (the third row of
  // the turn in Turned).
  const double a = Radians(azimuth_);
  const double e = Radians(elevation_);
  const Point3 towards{-std::cos(e) * std::sin(a), -std::cos(e) * std::cos(a), std::sin(e)};

  std::vector<QPolygonF> triangles;
  std::vector<double> light;
  std::vector<Item> items;
  triangles.reserve(surface.triangles.size());
  for (const auto& t : surface.triangles) {
    const Point3 p0 = surface.points[static_cast<std::size_t>(t[0])];
    const Point3 p1 = surface.points[static_cast<std::size_t>(t[1])];
    const Point3 p2 = surface.points[static_cast<std::size_t>(t[2])];
    Point3 n = precise::AreaVector(p0, p1, p2);
    const double length = std::sqrt(Dot(n, n));
    if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    const double facing = Dot(n, towards);
    const double depth = (Turned(p0).z + Turned(p1).z + Turned(p2).z) / 3;
    items.push_back({facing > 0, 0, depth, triangles.size()});
    triangles.push_back(QPolygonF{ScreenPointOf(p0), ScreenPointOf(p1), ScreenPointOf(p2)});
    light.push_back(facing);
  }

  // Lines on the far side are drawn paler, seen through the open ends.
  struct Line {
    QLineF line;
    QPen pen;
  };
  std::vector<Line> lines;
  const auto add_line = [&](const precise::SceneLine& line, QPen pen) {
    const bool front = Dot(line.normal, towards) > 0;
    if (!front) {
      pen.setColor(QColor::fromRgbF(static_cast<float>(0.5 + 0.5 * pen.color().redF()),
                                    static_cast<float>(0.5 + 0.5 * pen.color().greenF()),
                                    static_cast<float>(0.5 + 0.5 * pen.color().blueF())));
    }
    const double depth = (Turned(line.from).z + Turned(line.to).z) / 2;
    items.push_back({front, 1, depth, lines.size()});
    lines.push_back({QLineF(ScreenPointOf(line.from), ScreenPointOf(line.to)), pen});
  };
  const QColor edge = stale_ ? kStaleColour : kEdgeColour;
  const QColor bend = stale_ ? kStaleColour : kBendColour;
  const QColor seam = stale_ ? kStaleColour : kSeamColour;
  for (const auto& line : scene_->end_edges) add_line(line, QPen(edge, 2));
  for (const auto& line : scene_->bend_lines) add_line(line, QPen(bend, 1, Qt::DashLine));
  for (const auto& line : scene_->seams) add_line(line, QPen(seam, 2.5, Qt::DashDotLine));

  std::sort(items.begin(), items.end(), [](const Item& p, const Item& q) {
    return std::tie(p.front, p.kind, p.depth) < std::tie(q.front, q.kind, q.depth);
  });
  for (const Item& item : items) {
    if (item.kind == 0) {
      const double facing = light[item.index];
      const Tint& tint = kTints[triangle_tints_[item.index]];
      QColor colour = Shaded(facing > 0 ? tint.outside : tint.inside, std::abs(facing));
      if (stale_) colour = QColor::fromHsvF(0, 0, static_cast<float>(0.6 + 0.3 * colour.valueF()));
      // The pen of the fill's colour closes the hairline gaps between neighbours.
      painter.setPen(QPen(colour, 1));
      painter.setBrush(colour);
      painter.drawPolygon(triangles[item.index]);
    } else {
      painter.setPen(lines[item.index].pen);
      painter.drawLine(lines[item.index].line);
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
  const double a = Radians(azimuth_);
  const double e = Radians(elevation_);
  const auto screen = [&](double x, double y, double z) {
    const double across = std::cos(a) * x - std::sin(a) * y;
    const double away = std::sin(a) * x + std::cos(a) * y;
    const double up = std::cos(e) * z + std::sin(e) * away;
    return origin + QPointF(across * length, -up * length);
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
