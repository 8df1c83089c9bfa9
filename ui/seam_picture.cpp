// Drawing the seam plan.
#include "seam_picture.h"

#include <QPainter>
#include <algorithm>

namespace {

struct Line {
  const char* name;
  QPointF from;  // on the rectangle, in units of the picture's half size, y up
  QPointF to;    // on the circle
};

// The rectangle's half sides and the circle's radius, leaving a margin outside the circle for the
// axes' labels, so that no seam mark runs through them.
constexpr double kX = 0.42;
constexpr double kY = 0.28;
constexpr double kR = 0.66;
constexpr double kLabelFrom = 0.76;  // the labels lie beyond this, the circle within kR

const Line kLines[] = {
    {"x+", {kX, 0}, {kR, 0}},          {"x-", {-kX, 0}, {-kR, 0}},
    {"y+", {0, kY}, {0, kR}},          {"y-", {0, -kY}, {0, -kR}},
    {"x+y+/x+", {kX, kY}, {kR, 0}},    {"x+y+/y+", {kX, kY}, {0, kR}},
    {"x-y+/y+", {-kX, kY}, {0, kR}},   {"x-y+/x-", {-kX, kY}, {-kR, 0}},
    {"x-y-/x-", {-kX, -kY}, {-kR, 0}}, {"x-y-/y-", {-kX, -kY}, {0, -kR}},
    {"x+y-/y-", {kX, -kY}, {0, -kR}},  {"x+y-/x+", {kX, -kY}, {kR, 0}},
};

}  // namespace

QPixmap SeamPicture(const std::vector<std::string>& seams, int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const double half = size / 2.0;
  const auto at = [half](QPointF p) { return QPointF(half + p.x() * half, half - p.y() * half); };
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.drawEllipse(QPointF(half, half), kR * half, kR * half);
  painter.drawRect(QRectF(at({-kX, kY}), at({kX, -kY})));
  // The rulings where a corner's fan meets a side's face, faintly, as the places a seam may go.
  painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
  for (const Line& line : kLines) painter.drawLine(at(line.from), at(line.to));
  painter.setPen(QPen(QColor(220, 0, 0), 2.5));
  for (const Line& line : kLines) {
    for (const std::string& seam : seams) {
      if (seam == line.name) painter.drawLine(at(line.from), at(line.to));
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
