// Dashes stretched a little so that every broken line ends on a dash.
#include "dash_strokes.h"

#include <algorithm>
#include <cmath>

namespace exports {
namespace {

// Whole periods of a line's dash and gap, stretched a little so that the line ends on a dash: the
// period and the dash drawn in it; nothing for a line no longer than a dash.
struct DashPeriod {
  int count = 0;
  double period = 0;
  double drawn = 0;
};

DashPeriod PeriodOf(double length, double dash, double gap) {
  if (length <= dash) return {};
  const int count = std::max(1, static_cast<int>(std::round((length - dash) / (dash + gap))));
  const double period = (length - dash) / count;
  return {count, period, dash * period / (dash + gap)};
}

}  // namespace

QVector<QLineF> Dashes(precise::Segment2 line, double dash, double gap) {
  const QLineF whole(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
  const double length = whole.length();
  QVector<QLineF> dashes;
  const auto [count, period, drawn] = PeriodOf(length, dash, gap);
  if (count == 0) {
    dashes << whole;
    return dashes;
  }
  for (int i = 0; i <= count; ++i) {
    const double start = i * period;
    dashes << QLineF(whole.pointAt(start / length),
                     whole.pointAt(std::min(length, start + drawn) / length));
  }
  return dashes;
}

QVector<qreal> DashPattern(double length, double dash, double gap) {
  const DashPeriod period = PeriodOf(length, dash, gap);
  if (period.count == 0) return {dash, gap};
  return {period.drawn, period.period - period.drawn};
}

QVector<QLineF> DashDots(precise::Segment2 line, double dash, double gap) {
  QVector<QLineF> strokes = Dashes(line, dash, gap);
  const qsizetype dashes = strokes.size();
  for (qsizetype i = 0; i + 1 < dashes; ++i) {
    const QPointF middle = (strokes[i].p2() + strokes[i + 1].p1()) / 2;
    const QPointF along = (strokes[i + 1].p1() - strokes[i].p2()) * 0.1;
    strokes << QLineF(middle - along, middle + along);
  }
  return strokes;
}

QVector<qreal> DashDotPattern(double length, double dash, double gap) {
  const QVector<qreal> dashes = DashPattern(length, dash, gap);
  // The dot is the middle fifth of the gap, as DashDots draws it.
  const double gap_drawn = dashes[1];
  return {dashes[0], 0.4 * gap_drawn, 0.2 * gap_drawn, 0.4 * gap_drawn};
}

}  // namespace exports
