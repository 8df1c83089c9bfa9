// The end curves and their support functions.
#include "end_curves.h"

#include <cmath>
#include <numbers>

#include "unrolling.h"

namespace precise {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Two ends closer than this to the line of their planes are taken as touching it.
constexpr double kClearance = 1e-6;  // mm

}  // namespace

double EndCurves::RectSupport(Point3 n) const {
  return std::abs(n.x) * half_x + std::abs(n.y) * half_y + r * std::hypot(n.x, n.y);
}

double EndCurves::RoundSupport(Point3 n) const {
  const double along_u = Dot(n, u);
  const double along_v = Dot(n, v);
  const double support =
      Dot(n, centre) + radius * std::hypot(along_u, along_v) + half_flat * std::abs(along_u);
  // A round end has no straights along v; its sum is left as it stands.
  return half_v == 0 ? support : support + half_v * std::abs(along_v);
}

Point3 EndCurves::RoundTouch(Point3 n) const {
  const double along_u = Dot(n, u);
  const double along_v = Dot(n, v);
  const double length = std::hypot(along_u, along_v);
  // Sharp corners: the corner itself (any of them when N is square to the plane).
  const double scale = length > 0 ? radius / length : 0;
  const double end = along_u >= 0 ? half_flat : -half_flat;
  double across = scale * along_v;
  if (half_v != 0) across += along_v >= 0 ? half_v : -half_v;
  return centre + (scale * along_u + end) * u + across * v;
}

Point3 EndCurves::RoundPoint(double theta, int side) const {
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double end = c > 0 ? 1 : c < 0 ? -1 : side;
  double across = radius * s;
  if (half_v != 0) across += (s > 0 ? 1 : s < 0 ? -1 : side) * half_v;
  return centre + (radius * c + end * half_flat) * u + across * v;
}

Point3 EndCurves::RectPoint(double phi, int side) const {
  const double c = std::cos(phi);
  const double s = std::sin(phi);
  const double ex = c > 0 ? 1 : c < 0 ? -1 : side;
  const double ey = s > 0 ? 1 : s < 0 ? -1 : side;
  return {ex * half_x + r * c, ey * half_y + r * s, 0};
}

EndCurves EndCurvesOfSizes(const EndSizes& sizes) {
  EndCurves ends;
  if (sizes.lower_round) {
    ends.r = sizes.lower_D / 2;
    ends.half_x = sizes.lower_F / 2;
  } else {
    ends.r = sizes.r;
    ends.half_x = sizes.L1 / 2 - sizes.r;
    ends.half_y = sizes.L2 / 2 - sizes.r;
  }
  ends.centre = {sizes.offset_x, sizes.offset_y, sizes.H};
  if (sizes.upper_rect) {
    ends.radius = sizes.upper_r;
    ends.half_flat = sizes.upper_L1 / 2 - sizes.upper_r;
    ends.half_v = sizes.upper_L2 / 2 - sizes.upper_r;
  } else {
    ends.radius = sizes.D / 2;
    ends.half_flat = sizes.F / 2;
  }
  if (sizes.tilt_x != 0 || sizes.tilt_y != 0) {
    const Point3 n{std::tan(sizes.tilt_x * kDegree), std::tan(sizes.tilt_y * kDegree), 1};
    ends.normal = (1 / Norm(n)) * n;
    const Point3 x{1, 0, 0};
    const Point3 along = x - Dot(x, ends.normal) * ends.normal;
    ends.u = (1 / Norm(along)) * along;
    ends.v = Cross(ends.normal, ends.u);
  }
  return ends;
}

EndSizes EndSizesOf(const NeutralPiece& piece) {
  return {.L1 = piece.L1,
          .L2 = piece.L2,
          .r = piece.r,
          .D = piece.Dn,
          .F = piece.F,
          .offset_x = piece.offset_x,
          .offset_y = piece.offset_y,
          .H = piece.H,
          .tilt_x = piece.tilt_x,
          .tilt_y = piece.tilt_y,
          .lower_round = piece.lower == EndKind::Round,
          .lower_D = piece.lower_D,
          .lower_F = piece.lower_F,
          .upper_rect = piece.upper == EndKind::Rect,
          .upper_L1 = piece.upper_L1,
          .upper_L2 = piece.upper_L2,
          .upper_r = piece.upper_r};
}

EndCurves EndCurvesOf(const NeutralPiece& piece) { return EndCurvesOfSizes(EndSizesOf(piece)); }

EndSizes TypedEndSizesOf(const PieceInput& piece) {
  // A size measured on the neutral layer is developed as it stands, so the neutral piece of the
  // sizes taken that way holds them as typed: one mapping serves both.
  PieceInput on_neutral_layer = piece;
  on_neutral_layer.rect_reference = DimensionReference::Neutral;
  on_neutral_layer.round_reference = DimensionReference::Neutral;
  return EndSizesOf(NeutralPieceOf(on_neutral_layer));
}

bool PlanesMeetAcrossAnEnd(const EndCurves& ends) {
  const Point3 up{0, 0, 1};
  // The round end's lowest point above z = 0.
  if (-ends.RoundSupport(-1 * up) <= kClearance) return true;
  const Point3 n = ends.normal;
  if (n.x == 0 && n.y == 0) return false;
  // In z = 0 the round end's plane is the line n.x·x + n.y·y = n·centre; the rectangle lies
  // clear of it when its support either way stays short of that.
  const double scale = std::hypot(n.x, n.y);
  const double line = Dot(n, ends.centre) / scale;
  const double reach = ends.RectSupport({n.x / scale, n.y / scale, 0});
  return std::abs(line) <= reach + kClearance;
}

}  // namespace precise
