// The round segmented elbow in closed form. On the neutral layer, with rn = Dn/2, the gore angle
// θ = A/(N − 1) and φ the angle round the pipe from the heel, a joint plane through the bend's
// axis cuts the pipe's line at φ at (R + rn·cos φ)·tan(θ/2) from the gore's middle plane: a whole
// gore unrolls into a strip 2π·rn wide whose length at φ is twice that, an end piece into one of
// that length plus its collar.
#include "elbow.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "allowance_bands.h"
#include "elbow_fields.h"
#include "fitting.h"
#include "rect_elbow.h"

namespace precise {
namespace {

constexpr double kPi = std::numbers::pi;

// The sagitta the chords of a curved edge may leave, mm: well inside the 0.05 mm of the pattern,
// so that the arcs a file draws through the points stay inside it too.
constexpr double kChordSagitta = 0.01;
constexpr double kLongestChord = 10;  // mm

// One piece of the elbow as it is developed: its role, where it opens, and what lies beyond its
// two ends. The lower edge of an end piece is the pipe's square end; every other end is a joint.
struct PiecePlan {
  PieceRole role = PieceRole::Gore;
  double seam_angle = 0;  // φ at the piece's first edge, radians in [0, 2π)
  double collar = 0;
  double lower_allowance = 0;
  double upper_allowance = 0;

  bool operator==(const PiecePlan&) const = default;
};

// Chords round the pipe: their sagitta on the curved edges within kChordSagitta, a multiple of
// four so that the heel, the throat and both sides are points of the outline.
int SegmentsRound(double rn, double t) {
  // The edge y = (R + rn·cos(x/rn))·t bends at most t/rn; a chord of length c across a curve of
  // that bend leaves the sagitta c²·t/(8·rn).
  // A few centimetres at most even where the edge is nearly straight: the arcs a file fits
  // through the points are held to each chord, and long ones leave them too little room.
  const double chord = std::min(kLongestChord, std::sqrt(8 * kChordSagitta * rn / t));
  const double segments = std::ceil(2 * kPi * rn / chord / 4) * 4;
  // The rules bound rn and t, so that no accepted elbow asks for more than a few thousand.
  assert(segments <= 1e6);
  return std::max(16, static_cast<int>(segments));
}

PatternPart StripPart(const PiecePlan& plan, const ElbowInput& in, double rn, double t) {
  const int n = SegmentsRound(rn, t);
  const double width = 2 * kPi * rn;
  const auto joint = [&](double phi) { return (in.radius + rn * std::cos(phi)) * t; };
  // A straight is an end piece of no joint.
  const bool end = plan.role == PieceRole::End || plan.role == PieceRole::Straight;
  PatternPart part;
  std::vector<Point2> lower;
  std::vector<Point2> upper;
  std::vector<double> phis;
  for (int i = 0; i <= n; ++i) {
    const double x = width * i / n;
    const double phi = plan.seam_angle + 2 * kPi * i / n;
    phis.push_back(phi);
    lower.push_back({x, end ? 0.0 : -joint(phi)});
    upper.push_back({x, end ? plan.collar + joint(phi) : joint(phi)});
  }
  // Counter-clockwise: the lower edge forward, the seam edge at the end of the turn, the upper
  // edge back, the seam edge at its start.
  part.outline = lower;
  part.outline.insert(part.outline.end(), upper.rbegin(), upper.rend());
  const std::size_t m = part.outline.size();
  for (std::size_t i = 0; i < m; ++i) part.outline_names.push_back(std::to_string(i));
  const auto space = [&](int i, double y) {
    const double phi = phis[static_cast<std::size_t>(i)];
    return Point3{rn * std::cos(phi), rn * std::sin(phi), y};
  };
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int p0 = i;
    const int p1 = i + 1;
    const int q0 = 2 * n + 1 - i;
    const int q1 = 2 * n - i;
    part.triangles.push_back(
        {{lower[k], lower[k + 1], upper[k + 1]},
         {space(i, lower[k].y), space(i + 1, lower[k + 1].y), space(i + 1, upper[k + 1].y)}});
    part.triangle_corners.push_back({p0, p1, q1});
    part.triangles.push_back(
        {{lower[k], upper[k + 1], upper[k]},
         {space(i, lower[k].y), space(i + 1, upper[k + 1].y), space(i, upper[k].y)}});
    part.triangle_corners.push_back({p0, q1, q0});
  }
  std::vector<double> widths(m, 0);
  for (int i = 0; i < n; ++i) {
    widths[static_cast<std::size_t>(i)] = plan.lower_allowance;
    widths[static_cast<std::size_t>(n + 1 + i)] = plan.upper_allowance;
  }
  widths[static_cast<std::size_t>(n)] = in.seam_allowance[0];
  widths[m - 1] = in.seam_allowance[1];
  Bands bands = AddBands(part.outline, widths);
  if (!bands.clear) {
    const bool joints = plan.lower_allowance > 0 || plan.upper_allowance > 0;
    throw FittingInputError(joints ? "--joint-allowance" : "--seam-allowance",
                            "полосы припусков пересекаются: припуск слишком широк для части");
  }
  part.cut = std::move(bands.cut);
  part.fold_lines = std::move(bands.fold_lines);
  const std::string seam =
      ElbowSeamName(plan.seam_angle < kPi / 4                   ? ElbowSeam::Heel
                    : std::abs(plan.seam_angle - kPi) < kPi / 4 ? ElbowSeam::Throat
                                                                : ElbowSeam::Side);
  part.seam_edges = {{seam, {lower.back(), upper.back()}, in.seam_allowance[0]},
                     {seam, {lower.front(), upper.front()}, in.seam_allowance[1]}};
  for (const FlatTriangle& tri : part.triangles) {
    part.area += std::abs(SignedArea2(tri.flat[0], tri.flat[1], tri.flat[2])) / 2;
  }
  part.cut_area = std::abs(PolygonArea2(part.cut)) / 2;
  part.cut_bounds = BoundsOf(part.cut);
  part.masses = MassesOf(part.area, in.S);
  part.cut_masses = MassesOf(part.cut_area, in.S);
  part.blank_masses = MassesOf(part.blank_area(), in.S);
  return part;
}

FlatPattern PiecePattern(const PiecePlan& plan, const ElbowInput& in, double dn, double t) {
  FlatPatternData data;
  data.input.S = in.S;
  data.input.material = in.material;
  data.input.Dv = in.D;
  data.input.round_reference = in.reference;
  data.input.lower = EndKind::Round;
  data.input.upper = EndKind::Round;
  data.input.seam_allowance = in.seam_allowance;
  data.neutral_diameter = dn;
  data.lower_end = {.kind = EndKind::Round, .D = dn};
  data.upper_end = {.kind = EndKind::Round, .D = dn};
  PatternPart part = StripPart(plan, in, dn / 2, t);
  data.input.seams = {part.seam_edges.front().seam};
  data.outline = part.outline;
  data.outline_names = part.outline_names;
  data.parts.push_back(std::move(part));
  return FlatPattern(std::move(data));
}

}  // namespace

double SeamAngle(ElbowSeam seam) {
  switch (seam) {
    case ElbowSeam::Heel:
      return 0;
    case ElbowSeam::Side:
      return kPi / 2;
    case ElbowSeam::Throat:
      return kPi;
  }
  return 0;
}

FlatPattern StraightPipePattern(const ElbowInput& in, double length) {
  PiecePlan plan{.role = PieceRole::Straight, .seam_angle = SeamAngle(in.seam), .collar = length};
  return PiecePattern(plan, in, NeutralDiameterOf(in.reference, in.S, in.D), 0);
}

Fitting BuildElbow(const ElbowInput& in, char decimal_mark) {
  if (in.shape == ElbowShape::Rect) return BuildRectElbow(in, decimal_mark);
  ValidateElbow(in, decimal_mark);
  const double dn = NeutralDiameterOf(in.reference, in.S, in.D);
  const double gore = in.angle / (in.pieces - 1);
  const double t = std::tan(gore / 2 * kPi / 180);
  // Each piece along the elbow; the distinct ones keep the place of their first.
  std::vector<PiecePlan> distinct;
  std::vector<int> counts;
  for (int i = 0; i < in.pieces; ++i) {
    PiecePlan plan;
    const bool first = i == 0;
    const bool last = i == in.pieces - 1;
    plan.role = first || last ? PieceRole::End : PieceRole::Gore;
    plan.seam_angle = SeamAngle(in.seam);
    if (in.alternate && i % 2 == 1) plan.seam_angle = std::fmod(plan.seam_angle + kPi, 2 * kPi);
    if (first) {
      plan.collar = in.straight_a;
      plan.upper_allowance = in.joint_allowance[0];
    } else if (last) {
      // The last piece is laid out as the first, its square end below: its joint edge is the
      // edge after the joint.
      plan.collar = in.straight_b;
      plan.upper_allowance = in.joint_allowance[1];
    } else {
      plan.lower_allowance = in.joint_allowance[1];
      plan.upper_allowance = in.joint_allowance[0];
    }
    const auto same = std::find(distinct.begin(), distinct.end(), plan);
    if (same == distinct.end()) {
      distinct.push_back(plan);
      counts.push_back(1);
    } else {
      ++counts[static_cast<std::size_t>(same - distinct.begin())];
    }
  }
  Fitting fitting{.kind = "elbow",
                  .input = in,
                  .angle = in.angle,
                  .straight = 0,
                  .neutral_diameter = dn,
                  .gore_angle = gore,
                  .pieces = {}};
  for (std::size_t k = 0; k < distinct.size(); ++k) {
    const PiecePlan& plan = distinct[k];
    const double ends = plan.role == PieceRole::End ? 1 : 2;
    fitting.pieces.push_back({.role = plan.role,
                              .count = counts[k],
                              .pattern = PiecePattern(plan, in, dn, t),
                              .heel_length = plan.collar + ends * (in.radius + dn / 2) * t,
                              .throat_length = plan.collar + ends * (in.radius - dn / 2) * t,
                              .seam_angle = plan.seam_angle * 180 / kPi,
                              .collar = plan.collar});
  }
  return fitting;
}

}  // namespace precise
