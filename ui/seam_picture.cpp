// Drawing the seam plan.
#include "seam_picture.h"

#include <QPainter>
#include <algorithm>

namespace {

using precise::EndKind;

// An end in the plan, in units of the picture's half size, y up: a rectangle's half sides, or a
// circle's radius (half_x = half_y).
struct PlanEnd {
  EndKind kind;
  double half_x;
  double half_y;
};

// The lower end within the upper, leaving a margin outside the upper for the axes' labels, so
// that no seam mark runs through them.
constexpr PlanEnd kLowerRect{EndKind::Rect, 0.42, 0.28};
constexpr PlanEnd kLowerRound{EndKind::Round, 0.34, 0.34};
constexpr PlanEnd kUpperRound{EndKind::Round, 0.66, 0.66};
constexpr PlanEnd kUpperRect{EndKind::Rect, 0.66, 0.52};
constexpr double kLabelFrom = 0.76;  // the labels lie beyond this, the upper end within 0.66

// Where a seam meets an end: a side's middle at its middle; the boundary between a corner's fan
// and a side's face at the corner of a rectangle, at the side's middle of a circle (its fan's
// rulings all run to the one point the face touches).
QPointF SeamPoint(const PlanEnd& end, const std::string& seam) {
  const auto middle = [&end](const std::string& side) {
    const double sign = side[1] == '+' ? 1 : -1;
    return side[0] == 'x' ? QPointF(sign * end.half_x, 0) : QPointF(0, sign * end.half_y);
  };
  const std::size_t slash = seam.find('/');
  if (slash == std::string::npos) return middle(seam);
  if (end.kind == EndKind::Round) return middle(seam.substr(slash + 1));
  // "x+y-/x+": the corner at x+, y-.
  return {(seam[1] == '+' ? 1 : -1) * end.half_x, (seam[3] == '+' ? 1 : -1) * end.half_y};
}

const char* const kSeams[] = {"x+",      "x-",      "y+",      "y-",      "x+y+/x+", "x+y+/y+",
                              "x-y+/y+", "x-y+/x-", "x-y-/x-", "x-y-/y-", "x+y-/y-", "x+y-/x+"};

}  // namespace

QPixmap SeamPicture(const std::vector<std::string>& seams, EndKind lower, EndKind upper, int size) {
  const PlanEnd& inner = lower == EndKind::Rect ? kLowerRect : kLowerRound;
  const PlanEnd& outer = upper == EndKind::Rect ? kUpperRect : kUpperRound;
  QPixmap picture(size, size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const double half = size / 2.0;
  const auto at = [half](QPointF p) { return QPointF(half + p.x() * half, half - p.y() * half); };
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  for (const PlanEnd* end : {&inner, &outer}) {
    const QRectF box(at({-end->half_x, end->half_y}), at({end->half_x, -end->half_y}));
    if (end->kind == EndKind::Rect) {
      painter.drawRect(box);
    } else {
      painter.drawEllipse(box);
    }
  }
  // The rulings where a corner's fan meets a side's face, faintly, as the places a seam may go;
  // between two round ends there are none.
  const auto line_of = [&](const std::string& seam) {
    return QLineF(at(SeamPoint(inner, seam)), at(SeamPoint(outer, seam)));
  };
  const bool fans = lower == EndKind::Rect || upper == EndKind::Rect;
  const auto drawn = [fans](const char* seam) {
    return fans || std::string_view(seam).find('/') == std::string_view::npos;
  };
  painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
  for (const char* seam : kSeams) {
    if (drawn(seam)) painter.drawLine(line_of(seam));
  }
  painter.setPen(QPen(QColor(220, 0, 0), 2.5));
  for (const char* seam : kSeams) {
    if (drawn(seam) && std::find(seams.begin(), seams.end(), seam) != seams.end()) {
      painter.drawLine(line_of(seam));
    }
  }
  painter.setPen(QColor(0, 0, 160));
  QFont font = painter.font();
  font.setPixelSize(std::max(8, size / 10));
  painter.setFont(font);
  const double margin = (1 - kLabelFrom) * half;
  painter.drawText(QRectF(half + kLabelFrom * half, half - 8, margin, 16), Qt::AlignCenter,
                   QStringLiteral("x+"));
  painter.drawText(QRectF(half - 12, 0, 24, margin), Qt::AlignCenter, QStringLiteral("y+"));
  return picture;
}
