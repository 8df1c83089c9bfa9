// The offset solved and developed: eliminating M from the two equations leaves
// (O − 2R)·cos A − L·sin A + 2R = 0, so with (O − 2R, L) = ρ·(cos β, sin β),
// A = arccos(−2R/ρ) − β, and then M = (O − 2R)·sin A + L·cos A.
#include "offset.h"

#include <cmath>
#include <numbers>

#include "elbow.h"
#include "message_figure.h"
#include "rect_elbow.h"

namespace precise {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

std::string Millimetres(double value, char mark) { return MessageFigure(value, mark) + " мм"; }

// The shortest run that offsets O with elbows of radius R up to 90°: two elbows touching for an
// offset up to 2R, two right angles and a straight across for a larger one.
double SmallestRun(double o, double r) { return o <= 2 * r ? std::sqrt(o * (4 * r - o)) : 2 * r; }

}  // namespace

OffsetShape SolveOffset(const OffsetInput& in, char mark) {
  const double o = in.offset;
  const double r = in.elbow.radius;
  if (!std::isfinite(o) || !(o > 0) || o > kMaxLength) {
    throw FittingInputError(
        "--offset", "смещение должно быть больше 0 и не более " + Millimetres(kMaxLength, mark));
  }
  OffsetShape shape;
  if (!in.length) {
    const double a = in.elbow.angle;
    if (!(a > 0 && a <= 90)) {
      throw FittingInputError("--angle", "угол колен утки должен быть больше 0° и не более 90°");
    }
    const double rad = a * kDegree;
    const double straight = (o - 2 * r * (1 - std::cos(rad))) / std::sin(rad);
    if (straight < 0) {
      const double least = std::acos(std::max(-1.0, 1 - o / (2 * r))) / kDegree;
      throw FittingInputError("--angle", "при радиусе " + Millimetres(r, mark) + " смещение " +
                                             Millimetres(o, mark) + " дает угол не более " +
                                             MessageFigure(least, mark) + "°");
    }
    shape.angle = a;
    shape.straight = straight;
    shape.length = 2 * r * std::sin(rad) + straight * std::cos(rad);
    return shape;
  }
  const double l = *in.length;
  if (!std::isfinite(l) || !(l > 0) || l > kMaxLength) {
    throw FittingInputError(
        "--length", "длина утки должна быть больше 0 и не более " + Millimetres(kMaxLength, mark));
  }
  const double rho = std::hypot(o - 2 * r, l);
  const double smallest = SmallestRun(o, r);
  const auto refuse = [&] {
    throw FittingInputError("--length", "смещение " + Millimetres(o, mark) + " при радиусе " +
                                            Millimetres(r, mark) + " требует длины не менее " +
                                            Millimetres(smallest, mark));
  };
  if (rho < 2 * r) refuse();
  const double a = std::acos(-2 * r / rho) - std::atan2(l, o - 2 * r);
  const double straight = (o - 2 * r) * std::sin(a) + l * std::cos(a);
  // Within a millionth of a millimetre the two elbows touch.
  if (!(a > 0) || a > 90 * kDegree + 1e-12 || straight < -1e-6) refuse();
  shape.angle = a / kDegree;
  shape.straight = std::max(0.0, straight);
  shape.length = l;
  return shape;
}

Fitting BuildOffset(const OffsetInput& in, char mark) {
  const OffsetShape shape = SolveOffset(in, mark);
  ElbowInput elbow = in.elbow;
  elbow.angle = shape.angle;
  Fitting fitting = BuildElbow(elbow, mark);
  fitting.kind = "offset";
  fitting.angle = shape.angle;
  fitting.straight = shape.straight;
  fitting.offset = in.offset;
  fitting.length = shape.length;
  fitting.length_given = in.length.has_value();
  for (FittingPiece& piece : fitting.pieces) piece.count *= 2;
  // Each elbow's inner end carries its collar B into the straight between the elbows, so the
  // straight to cut is M less both collars: the offset and the run stay as solved.
  const double between = shape.straight - 2 * in.elbow.straight_b;
  if (between < -1e-6) {
    throw FittingInputError("--straight-b",
                            "прямые участки коленей внутри утки (2 × " +
                                Millimetres(in.elbow.straight_b, mark) +
                                ") длиннее прямой между коленами " +
                                Millimetres(shape.straight, mark));
  }
  // A straight shorter than the sheet is thick is no piece to cut.
  if (between < in.elbow.S) return fitting;
  if (elbow.shape == ElbowShape::Rect) {
    for (FittingPiece& piece : RectStraightPieces(elbow, between)) {
      fitting.pieces.push_back(std::move(piece));
    }
  } else {
    fitting.pieces.push_back({.role = PieceRole::Straight,
                              .count = 1,
                              .pattern = StraightPipePattern(elbow, between),
                              .heel_length = between,
                              .throat_length = between,
                              .seam_angle = SeamAngle(elbow.seam) / kDegree,
                              .collar = between});
  }
  return fitting;
}

}  // namespace precise
