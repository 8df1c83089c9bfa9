// Two circles meet on the line between their centres, `along` from the first, and `across` to
// either side of it; the caller says which side.
#include "circle_meeting.h"

#include <algorithm>
#include <cmath>

#include "no_pattern.h"

namespace precise {

Point2 MeetingPointLeftOf(Point2 from, double toFrom, Point2 to, double toTo, bool& touching) {
  const double d = Distance(from, to);
  if (!(d > 0)) throw NoPatternError("развертка не строится: две точки построения совпали");
  const double along = (toFrom * toFrom - toTo * toTo + d * d) / (2 * d);
  double across2 = toFrom * toFrom - along * along;
  const double scale = std::max(toFrom * toFrom, d * d);
  if (!(across2 > 1e-12 * scale)) {
    if (!(across2 >= -1e-9 * scale)) {
      throw NoPatternError("развертка не строится: окружности построения не пересекаются");
    }
    across2 = 0;
    touching = true;
  }
  const double across = std::sqrt(across2);
  const Point2 u = (to - from) / d;
  const Point2 meeting = from + along * u + across * Perpendicular(u);
  // Dimensions near the limit of a double overflow here rather than carry an infinity on.
  if (!std::isfinite(meeting.x) || !std::isfinite(meeting.y)) {
    throw NoPatternError("развертка не строится: размеры вне диапазона чисел");
  }
  return meeting;
}

}  // namespace precise
