// Drawing the sketch: each end is a closed chain of points in space, projected on the plan and on
// the two upright planes; the sheet between them is shaded as the hull of both projections.
#include "sections_sketch.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry.h"
#include "piece.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 150;
constexpr double kPlanWidth = 170;  // the two upright views share the rest
constexpr double kTitleHeight = 16;
constexpr double kMargin = 6;
constexpr double kLabelRoom = 16;  // above and below the plan: the F and r labels
constexpr double kAngleRoom = 34;  // above the upright views: the tilt's axis, arc and label
constexpr double kAxisLength = 28;
constexpr double kArcRadius = 18;
constexpr int kArcPoints = 24;  // per corner quarter and per half circle
// A drawn tilt stops short of the plane standing upright; the rules refuse such tilts anyway.
constexpr double kSteepest = 80;

const QColor kInk(0, 0, 0);
const QColor kRoundInk(0, 60, 170);
const QColor kSheet(222, 232, 245);
const QColor kStaleInk(170, 170, 170);
const QColor kStaleSheet(236, 236, 236);

// The ends as the engine describes them, made from the sizes as drawn: the corner radii kept
// within their rectangles, no negative diameter or straight, the tilts short of upright.
precise::EndCurves Ends(precise::EndSizes s) {
  s.r = std::clamp(s.r, 0.0, std::min(s.L1, s.L2) / 2);
  s.D = std::max(s.D, 0.0);
  s.F = std::max(s.F, 0.0);
  s.tilt_x = std::clamp(s.tilt_x, -kSteepest, kSteepest);
  s.tilt_y = std::clamp(s.tilt_y, -kSteepest, kSteepest);
  s.lower_D = std::max(s.lower_D, 0.0);
  s.lower_F = std::max(s.lower_F, 0.0);
  s.upper_r = std::clamp(s.upper_r, 0.0, std::min(s.upper_L1, s.upper_L2) / 2);
  return precise::EndCurvesOfSizes(s);
}

// Point i of kArcPoints along the arc of normal angles [start, start + π/2·quarters]. Its two ends
// are where the normal is square to a straight, and there the curve's point depends on which
// side the normal lies: they are taken a hair inside the arc, so each lands on this arc's end.
double ArcAngle(double start, double quarters, int i) {
  constexpr double kInside = 1e-9;  // radians
  const double span = quarters * std::numbers::pi / 2;
  return std::clamp(start + span * i / kArcPoints, start + kInside, start + span - kInside);
}

// The rectangle at z = 0, its corners rounded with r, counter-clockwise from the corner x+ y+.
std::vector<precise::Point3> RectangleEnd(const precise::EndCurves& ends) {
  std::vector<precise::Point3> points;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kArcPoints; ++i) {
      points.push_back(ends.RectPoint(ArcAngle(corner * std::numbers::pi / 2, 1, i)));
    }
  }
  return points;
}

// The half circle on the +u side, then the one on the −u side, joined by the straights.
std::vector<precise::Point3> RoundEnd(const precise::EndCurves& ends) {
  std::vector<precise::Point3> points;
  for (const double start : {-0.5 * std::numbers::pi, 0.5 * std::numbers::pi}) {
    for (int i = 0; i <= kArcPoints; ++i) points.push_back(ends.RoundPoint(ArcAngle(start, 2, i)));
  }
  return points;
}

using View = SectionsSketch::View;

QPointF Project(precise::Point3 p, View view) {
  switch (view) {
    case View::Plan:
      return {p.x, p.y};
    case View::Front:
      return {p.x, p.z};
    case View::Side:
      return {p.y, p.z};
  }
  return {};
}

std::vector<QPointF> Projected(const std::vector<precise::Point3>& points, View view) {
  std::vector<QPointF> projected;
  for (const precise::Point3& p : points) projected.push_back(Project(p, view));
  return projected;
}

// The outline of the sheet seen in that view: the hull of both ends' points.
QPolygonF Hull(const std::vector<QPointF>& points) {
  std::vector<precise::Point2> plane;
  for (const QPointF& p : points) plane.push_back({p.x(), p.y()});
  QPolygonF hull;
  for (const precise::Point2& p : precise::ConvexHull(std::move(plane))) hull << QPointF(p.x, p.y);
  return hull;
}

// Millimetres (y up) into the room, at one scale on both axes, centred.
QTransform FitInto(const QRectF& room, const std::vector<QPointF>& points) {
  double min_x = points.front().x(), max_x = min_x;
  double min_y = points.front().y(), max_y = min_y;
  for (const QPointF& p : points) {
    min_x = std::min(min_x, p.x());
    max_x = std::max(max_x, p.x());
    min_y = std::min(min_y, p.y());
    max_y = std::max(max_y, p.y());
  }
  const double scale = std::min(room.width() / std::max(max_x - min_x, 1e-9),
                                room.height() / std::max(max_y - min_y, 1e-9));
  const QPointF centre = room.center();
  return QTransform(scale, 0, 0, -scale, centre.x() - scale * (min_x + max_x) / 2,
                    centre.y() + scale * (min_y + max_y) / 2);
}

QPolygonF Polygon(const std::vector<QPointF>& points) {
  return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

QString Figure(double value, char decimal_mark) {
  return QString::number(value, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(decimal_mark));
}

struct Colours {
  QColor ink, round, sheet;
};

struct ViewFrame {
  View view;
  QRectF frame;
  const char* title;
};

// The room a view's drawing takes in its frame: under the title, clear of the labels' rows.
QRectF DrawingRoom(const ViewFrame& v) {
  const QRectF room = v.frame.adjusted(kMargin, kTitleHeight, -kMargin, -kMargin);
  if (v.view == View::Plan) return room.adjusted(0, kLabelRoom, 0, kMargin - kLabelRoom);
  return room.adjusted(0, kAngleRoom, 0, 0);
}

QTransform ViewTransform(const ViewFrame& v, const precise::EndSizes& sizes) {
  const precise::EndCurves ends = Ends(sizes);
  std::vector<QPointF> all = Projected(RectangleEnd(ends), v.view);
  const std::vector<QPointF> round = Projected(RoundEnd(ends), v.view);
  all.insert(all.end(), round.begin(), round.end());
  return FitInto(DrawingRoom(v), all);
}

void WriteText(QPainter& painter, QPointF at, const QString& text, Qt::Alignment align) {
  // A box wide enough for any label, its reference edge or centre on `at`.
  constexpr double kBoxWidth = 120;
  constexpr double kBoxHeight = 14;
  double left = at.x() - kBoxWidth / 2;
  if (align & Qt::AlignLeft) left = at.x();
  if (align & Qt::AlignRight) left = at.x() - kBoxWidth;
  painter.drawText(QRectF(left, at.y() - kBoxHeight / 2, kBoxWidth, kBoxHeight),
                   align | Qt::AlignVCenter, text);
}

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF toward_tail) {
  constexpr double kLength = 5;
  constexpr double kHalfWidth = 2;
  QPointF along = toward_tail - tip;
  const double length = std::hypot(along.x(), along.y());
  if (length <= 0) return;
  along /= length;
  const QPointF across(-along.y(), along.x());
  painter.drawPolygon(QPolygonF({tip, tip + kLength * along + kHalfWidth * across,
                                 tip + kLength * along - kHalfWidth * across}));
}

// The sheet shaded as the hull of both ends, then the rectangle and the round end over it.
void DrawEnds(QPainter& painter, View view, const precise::EndSizes& sizes,
              const QTransform& to_screen, const Colours& colours) {
  const precise::EndCurves ends = Ends(sizes);
  const std::vector<QPointF> rect = Projected(RectangleEnd(ends), view);
  const std::vector<QPointF> round = Projected(RoundEnd(ends), view);
  std::vector<QPointF> both = rect;
  both.insert(both.end(), round.begin(), round.end());
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.sheet);
  painter.drawPolygon(to_screen.map(Hull(both)));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colours.ink, 1.5));
  painter.drawPolygon(to_screen.map(Polygon(rect)));
  painter.setPen(QPen(colours.round, 1.5));
  painter.drawPolygon(to_screen.map(Polygon(round)));
}

// F as a dimension over the drawing, its extension lines down to the ends of the oval's straight
// on the +v side; r on a leader from the middle of the corner x− y−'s arc to the row below.
void LabelPlan(QPainter& painter, const QRectF& room, const precise::EndSizes& s,
               const QTransform& to_screen, const Colours& colours, char decimal_mark) {
  painter.setPen(QPen(colours.ink, 1));
  painter.setBrush(colours.ink);
  const precise::EndCurves ends = Ends(s);
  const precise::Point3 top = ends.centre + ends.radius * ends.v;
  const QPointF left = to_screen.map(Project(top - ends.half_flat * ends.u, View::Plan));
  const QPointF right = to_screen.map(Project(top + ends.half_flat * ends.u, View::Plan));
  const double line_y = room.top() - 3;
  // F is the straight of a round end above; a rectangle above has its sides typed.
  if (!s.upper_rect && right.x() - left.x() > 12) {
    painter.drawLine(QPointF(left.x(), left.y() - 2), QPointF(left.x(), line_y - 2));
    painter.drawLine(QPointF(right.x(), right.y() - 2), QPointF(right.x(), line_y - 2));
    painter.drawLine(QPointF(left.x(), line_y), QPointF(right.x(), line_y));
    DrawArrowHead(painter, QPointF(left.x(), line_y), QPointF(right.x(), line_y));
    DrawArrowHead(painter, QPointF(right.x(), line_y), QPointF(left.x(), line_y));
  }
  if (!s.upper_rect) {
    WriteText(painter, QPointF((left.x() + right.x()) / 2, line_y - 7),
              QStringLiteral("F ") + Figure(s.F, decimal_mark), Qt::AlignHCenter);
  }

  const QPointF corner =
      to_screen.map(Project(ends.RectPoint(1.25 * std::numbers::pi), View::Plan));
  const QPointF shelf(corner.x() + 6, room.bottom() + 7);
  painter.drawLine(corner, shelf);
  // The lower end's own size on its leader: a rectangle's corner radius, a round end's diameter.
  WriteText(painter, shelf + QPointF(2, 0),
            s.lower_round ? QStringLiteral("D ") + Figure(s.lower_D, decimal_mark)
                          : QStringLiteral("r ") + Figure(s.r, decimal_mark),
            Qt::AlignLeft);
}

// The round end's axis (its normal) against the upright, the angle between them marked, and the
// angle written beyond the axis's end on the side it leans to.
void LabelTilt(QPainter& painter, View view, const precise::EndSizes& s,
               const QTransform& to_screen, const Colours& colours, double tilt,
               const QString& name, char decimal_mark) {
  const precise::EndCurves ends = Ends(s);
  const QPointF centre = to_screen.map(Project(ends.centre, view));
  const QPointF normal = Project(ends.normal, view);
  QPointF axis(normal.x(), -normal.y());  // y down on the screen
  axis /= std::hypot(axis.x(), axis.y());
  painter.setBrush(Qt::NoBrush);
  QPen dash_dot(colours.ink, 1, Qt::DashDotLine);
  painter.setPen(dash_dot);
  painter.drawLine(centre - 6 * axis, centre + kAxisLength * axis);
  painter.setPen(QPen(colours.ink, 1, Qt::DotLine));
  painter.drawLine(centre, centre + QPointF(0, -kAxisLength));
  painter.setPen(QPen(colours.ink, 1));
  const double drawn = std::atan2(axis.x(), -axis.y()) * 180 / std::numbers::pi;
  painter.drawArc(QRectF(centre - QPointF(kArcRadius, kArcRadius), QSizeF(2, 2) * kArcRadius),
                  90 * 16, -qRound(drawn * 16));
  const QPointF end = centre + kAxisLength * axis;
  const bool to_the_left = drawn < -0.5;
  WriteText(painter, end + QPointF(to_the_left ? -4 : 4, 0),
            name + QStringLiteral(" ") + Figure(tilt, decimal_mark) + QStringLiteral("°"),
            to_the_left ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace

SectionsSketch::SectionsSketch(char decimal_mark, QWidget* parent)
    : QWidget(parent),
      decimal_mark_(decimal_mark),
      sizes_(precise::TypedEndSizesOf(precise::PieceInput{})) {
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette paper = palette();
  paper.setColor(QPalette::Window, Qt::white);
  setPalette(paper);
  setToolTip(QStringLiteral(
      "Сечения, как они введены: план, вид спереди (X–Z) и сбоку (Y–Z); синим — верхнее сечение"));
}

void SectionsSketch::SetSizes(const precise::EndSizes& sizes) {
  sizes_ = sizes;
  update();
}

void SectionsSketch::SetStale(bool stale) {
  stale_ = stale;
  update();
}

namespace {

ViewFrame Frame(View view) {
  const double upright = (kWidth - kPlanWidth) / 2;
  switch (view) {
    case View::Plan:
      return {view, QRectF(0, 0, kPlanWidth, kHeight), "План"};
    case View::Front:
      return {view, QRectF(kPlanWidth, 0, upright, kHeight), "Спереди (X–Z)"};
    case View::Side:
      return {view, QRectF(kPlanWidth + upright, 0, upright, kHeight), "Сбоку (Y–Z)"};
  }
  return {};
}

}  // namespace

QTransform SectionsSketch::ToScreen(View view) const { return ViewTransform(Frame(view), sizes_); }

void SectionsSketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = this->font();
  font.setPixelSize(11);
  painter.setFont(font);
  const Colours colours =
      stale_ ? Colours{kStaleInk, kStaleInk, kStaleSheet} : Colours{kInk, kRoundInk, kSheet};
  for (const View view : {View::Plan, View::Front, View::Side}) {
    const ViewFrame v = Frame(view);
    const QTransform to_screen = ViewTransform(v, sizes_);
    painter.setPen(QColor(200, 200, 200));
    if (view != View::Plan) painter.drawLine(v.frame.topLeft(), v.frame.bottomLeft());
    painter.setPen(colours.ink);
    WriteText(painter, v.frame.topLeft() + QPointF(kMargin, kTitleHeight / 2),
              QString::fromUtf8(v.title), Qt::AlignLeft);
    DrawEnds(painter, view, sizes_, to_screen, colours);
    if (view == View::Plan) {
      LabelPlan(painter, DrawingRoom(v), sizes_, to_screen, colours, decimal_mark_);
    } else if (view == View::Front) {
      LabelTilt(painter, view, sizes_, to_screen, colours, sizes_.tilt_x, QStringLiteral("αx"),
                decimal_mark_);
    } else {
      LabelTilt(painter, view, sizes_, to_screen, colours, sizes_.tilt_y, QStringLiteral("αy"),
                decimal_mark_);
    }
  }
  painter.setPen(QColor(200, 200, 200));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
