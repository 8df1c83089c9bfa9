// Draws a development diagram: the outline of the flat pattern, its bend lines, point names, true
// lengths, the axes at point 0 and the two overall dimensions.
#include "development_drawing.h"

#include <QPainterPath>

namespace diagrams {
namespace {

// In client pixels.
constexpr qreal kTickLength = 5;
// The axes stay short enough to keep their letters clear of point 2 and of the lines A1-0, A-0.
constexpr qreal kXAxisLength = 22;
constexpr qreal kYAxisLength = 36;

// Maps the pattern's millimetres into the window so that its outermost and highest points meet
// the ends of the overall dimension lines, then into the logical drawing space.
class PatternInWindow {
 public:
  explicit PatternInWindow(const DevelopmentPicture& picture)
      : picture_(picture),
        centre_x_((picture.width_line_left + picture.width_line_right) / 2),
        scale_x_((picture.width_line_right - picture.width_line_left) / (2 * picture.widest.x())),
        scale_y_((picture.height_line_bottom - picture.height_line_top) / picture.highest.y()) {}

  QPointF Client(QPointF mm) const {
    return QPointF(centre_x_ + mm.x() * scale_x_, picture_.height_line_bottom - mm.y() * scale_y_);
  }
  QPointF Client(PatternPoint point, bool left_half) const {
    const QPointF mm = Millimetres(point);
    return Client(left_half ? QPointF(-mm.x(), mm.y()) : mm);
  }
  QPointF Logical(QPointF client) const { return picture_.placement.At(client.x(), client.y()); }
  QPointF At(PatternPoint point, bool left_half = false) const {
    return Logical(Client(point, left_half));
  }

 private:
  QPointF Millimetres(PatternPoint point) const {
    switch (point) {
      case PatternPoint::A:
        return picture_.a;
      case PatternPoint::B:
        return picture_.b;
      case PatternPoint::C:
        return picture_.c;
      case PatternPoint::P1:
        return QPointF(0, picture_.a.y());
      default:
        return picture_.arc[static_cast<size_t>(point)];
    }
  }

  const DevelopmentPicture& picture_;
  qreal centre_x_;
  qreal scale_x_;
  qreal scale_y_;
};

// The lower edge from 19 through 0 to 9, in client pixels.
std::vector<QPointF> ArcInClient(const PatternInWindow& pattern) {
  std::vector<QPointF> points;
  for (int i = 8; i >= 1; --i) points.push_back(pattern.Client(static_cast<PatternPoint>(i), true));
  for (int i = 0; i <= 8; ++i)
    points.push_back(pattern.Client(static_cast<PatternPoint>(i), false));
  return points;
}

// The developed round section as a smooth curve through its division points (Catmull-Rom), each
// division point marked by a short tick across it.
void DrawArc(QPainter& painter, const PatternInWindow& pattern) {
  const std::vector<QPointF> points = ArcInClient(pattern);
  const size_t last = points.size() - 1;
  auto at = [&](size_t i) { return pattern.Logical(points[i]); };
  auto tangent = [&](size_t i) {
    return points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1];
  };

  QPainterPath curve(at(0));
  for (size_t i = 0; i < last; ++i) {
    const QPointF before = at(i == 0 ? 0 : i - 1), after = at(std::min(i + 2, last));
    curve.cubicTo(at(i) + (at(i + 1) - before) / 6, at(i + 1) - (after - at(i)) / 6, at(i + 1));
  }
  painter.drawPath(curve);

  for (size_t i = 0; i <= last; ++i) {
    const QPointF t = tangent(i);
    const QPointF across = QPointF(-t.y(), t.x()) * (kTickLength / 2 / std::hypot(t.x(), t.y()));
    DrawLine(painter, pattern.Logical(points[i] - across), pattern.Logical(points[i] + across));
  }
}

void DrawOutlineAndBendLines(QPainter& painter, const PatternInWindow& pattern) {
  using enum PatternPoint;
  DrawArc(painter, pattern);
  const QPolygonF upper_edge({pattern.At(C, true), pattern.At(B, true), pattern.At(A, true),
                              pattern.At(A), pattern.At(B), pattern.At(C)});
  painter.drawPolyline(upper_edge);

  struct Line {
    PatternPoint from, to;
    Stroke stroke;
  };
  constexpr Line kLines[] = {
      {C, P9, Stroke::Solid},   {A, P0, Stroke::Solid},   {A, P5, Stroke::Solid},
      {B, P5, Stroke::Solid},   {B, P9, Stroke::Solid},   {A, P2, Stroke::DashDot},
      {A, P3, Stroke::DashDot}, {A, P4, Stroke::DashDot}, {B, P6, Stroke::DashDot},
      {B, P7, Stroke::DashDot}, {B, P8, Stroke::DashDot},
  };
  for (const Line& line : kLines) {
    for (bool left_half : {false, true})
      DrawLine(painter, pattern.At(line.from, left_half), pattern.At(line.to, left_half),
               line.stroke);
  }
  DrawLine(painter, pattern.At(P1), pattern.At(P0), Stroke::Dashed);
}

void DrawAxes(QPainter& painter, const PatternInWindow& pattern) {
  const QPointF origin = pattern.Client(PatternPoint::P0, false);
  const QPointF x_end = origin + QPointF(kXAxisLength, 0);
  const QPointF y_end = origin - QPointF(0, kYAxisLength);
  DrawArrow(painter, pattern.Logical(origin), pattern.Logical(x_end));
  DrawArrow(painter, pattern.Logical(origin), pattern.Logical(y_end));
  DrawLabel(painter, pattern.Logical(x_end), "X", Side::AboveLeft);
  DrawLabel(painter, pattern.Logical(y_end), "Y", Side::Left);
}

void DrawOverallDimensions(QPainter& painter, const DevelopmentPicture& picture,
                           const PatternInWindow& pattern) {
  // Height: from the level of point 0 to the highest point, at the left.
  const qreal x = picture.height_line_x;
  const QPointF zero = pattern.Client(PatternPoint::P0, false);
  const QPointF top = pattern.Client(QPointF(-picture.highest.x(), picture.highest.y()));
  for (const QPointF& from : {zero, top})
    DrawLine(painter, pattern.Logical(from - QPointF(kExtensionGap, 0)),
             pattern.Logical(QPointF(x - kExtensionOvershoot, from.y())));
  DrawDimensionLine(painter, pattern.Logical(QPointF(x, picture.height_line_top)),
                    pattern.Logical(QPointF(x, picture.height_line_bottom)));

  // Width: between the outermost points, below the pattern.
  const qreal y = picture.width_line_y;
  for (qreal sign : {-1.0, 1.0}) {
    const QPointF side = pattern.Client(QPointF(sign * picture.widest.x(), picture.widest.y()));
    DrawLine(painter, pattern.Logical(side + QPointF(0, kExtensionGap)),
             pattern.Logical(QPointF(side.x(), y + kExtensionOvershoot)));
  }
  DrawDimensionLine(painter, pattern.Logical(QPointF(picture.width_line_left, y)),
                    pattern.Logical(QPointF(picture.width_line_right, y)));
}

void DrawNames(QPainter& painter, const DevelopmentPicture& picture,
               const PatternInWindow& pattern) {
  for (const PointName& name : picture.point_names) {
    DrawLabel(painter, pattern.At(name.point), name.right, name.side);
    if (name.left != nullptr)
      DrawLabel(painter, pattern.At(name.point, true), name.left, Mirrored(name.side));
  }
  for (const LengthName& name : picture.length_names) {
    DrawLineLabel(painter, pattern.At(name.from), pattern.At(name.to), name.along, name.text,
                  name.side);
  }
}

}  // namespace

void DrawDevelopment(QPainter& painter, const DevelopmentPicture& picture) {
  const PatternInWindow pattern(picture);
  DrawOutlineAndBendLines(painter, pattern);
  DrawAxes(painter, pattern);
  DrawOverallDimensions(painter, picture, pattern);
  DrawNames(painter, picture, pattern);
}

}  // namespace diagrams
