// Two circles meet on the line between their centres, `along` from the first, and `across` to
// either side of it; the caller says which side.
#include "circle_meeting.h"

#include <algorithm>
#include <cmath>

#include "no_pattern.h"

namespace precise {

Point2 MeetingPointLeftOf(Point2 from, double toFrom, Point2 to, double toTo, bool& touching,
                          bool thin) {
  const double d = Distance(from, to);
  if (!(d > 0)) throw NoPatternError("развертка не строится: две точки построения совпали");
  const Point2 u = (to - from) / d;
  // A thin triangle is worked from the centre of the smaller circle: the distance along the line
  // from it and the height above it then lose nothing to two long squares cancelling, and the
  // shortfall is judged by the rounding of that circle's own size.
  const bool from_to = thin && toTo < toFrom;
  const Point2 near = from_to ? to : from;
  const double r_near = from_to ? toTo : toFrom;
  const double r_far = from_to ? toFrom : toTo;
  const double along = thin ? (r_near * r_near + (d - r_far) * (d + r_far)) / (2 * d)
                            : (toFrom * toFrom - toTo * toTo + d * d) / (2 * d);
  double across2 = r_near * r_near - along * along;
  const double scale = std::max(r_near * r_near, d * d);
  const double resolution = thin ? scale * std::min(1.0, r_near / d) : scale;
  if (!(across2 > 1e-12 * resolution)) {
    if (!(across2 >= -1e-9 * scale)) {
      throw NoPatternError("развертка не строится: окружности построения не пересекаются");
    }
    across2 = 0;
    touching = true;
  }
  const double across = std::sqrt(across2);
  const Point2 meeting = near + (from_to ? -along : along) * u + across * Perpendicular(u);
  // Dimensions near the limit of a double overflow here rather than carry an infinity on.
  if (!std::isfinite(meeting.x) || !std::isfinite(meeting.y)) {
    throw NoPatternError("развертка не строится: размеры вне диапазона чисел");
  }
  return meeting;
}

}  // namespace precise
