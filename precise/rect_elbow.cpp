// The rectangular radius elbow in closed form on the neutral layer: each cheek an annular sector
// of radii R ∓ W/2 and angle A, the throat and heel wrappers strips (R ∓ W/2)·A long and B wide;
// a collar lengthens each piece at both ends, the cheek along the tangents of its radial edges.
#include "rect_elbow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "allowance_bands.h"
#include "elbow_fields.h"

namespace precise {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kChordSagitta = 0.01;  // mm, as the round elbow's curved edges
constexpr double kLongestChord = 10;    // mm

// Steps along an arc of radius r through the angle a (radians), each chord's sagitta within
// kChordSagitta.
int ArcSteps(double r, double a) {
  const double chord = std::min(kLongestChord, std::sqrt(8 * kChordSagitta * r));
  return std::max(4, static_cast<int>(std::ceil(r * a / chord)));
}

Point2 OnCircle(double r, double alpha) { return {r * std::cos(alpha), r * std::sin(alpha)}; }

// The part's cut, folds, areas and masses from its outline, triangles and edge allowances.
void Finish(PatternPart& part, const std::vector<double>& widths, double s) {
  for (std::size_t i = 0; i < part.outline.size(); ++i)
    part.outline_names.push_back(std::to_string(i));
  Bands bands = AddBands(part.outline, widths);
  if (!bands.clear) {
    throw FittingInputError("--seam-allowance",
                            "полосы припусков пересекаются: припуск слишком широк для части");
  }
  part.cut = std::move(bands.cut);
  part.fold_lines = std::move(bands.fold_lines);
  for (const FlatTriangle& tri : part.triangles) {
    part.area += std::abs(SignedArea2(tri.flat[0], tri.flat[1], tri.flat[2])) / 2;
  }
  part.cut_area = std::abs(PolygonArea2(part.cut)) / 2;
  part.cut_bounds = BoundsOf(part.cut);
  part.masses = MassesOf(part.area, s);
  part.cut_masses = MassesOf(part.cut_area, s);
  part.blank_masses = MassesOf(part.blank_area(), s);
}

// Index of the outline point, adding it when new.
int Add(PatternPart& part, Point2 p) {
  part.outline.push_back(p);
  return static_cast<int>(part.outline.size()) - 1;
}

// A cheek lying in z = z0: the sector between radii ri and ro from angle 0 to a, the collar ca
// below its first radial edge and cb beyond its last; B on both arcs.
PatternPart Cheek(double ri, double ro, double a, double ca, double cb, double z0, double band,
                  double s) {
  PatternPart part;
  const int n = ArcSteps(ro, a);
  const Point2 tangent_b{-std::sin(a), std::cos(a)};
  // Counter-clockwise: the first collar's outer side, the outer arc, the last collar, the inner
  // arc back, the first collar's inner side.
  std::vector<int> outer;
  std::vector<int> inner;
  std::vector<double> widths;
  // The collars' sides join the wrappers' collars: they are seams as the arcs are; the collars'
  // ends and the radial edges are the duct's open ends.
  const int first_outer = ca > 0 ? Add(part, {ro, -ca}) : -1;
  if (ca > 0) widths.push_back(band);
  for (int i = 0; i <= n; ++i) {
    outer.push_back(Add(part, OnCircle(ro, a * i / n)));
    widths.push_back(i < n || cb > 0 ? band : 0);
  }
  int last_outer = -1;
  int last_inner = -1;
  if (cb > 0) {
    last_outer = Add(part, OnCircle(ro, a) + cb * tangent_b);
    widths.push_back(0);
    last_inner = Add(part, OnCircle(ri, a) + cb * tangent_b);
    widths.push_back(band);
  }
  for (int i = n; i >= 0; --i) {
    inner.push_back(Add(part, OnCircle(ri, a * i / n)));
    widths.push_back(i > 0 || ca > 0 ? band : 0);
  }
  std::reverse(inner.begin(), inner.end());
  const int first_inner = ca > 0 ? Add(part, {ri, -ca}) : -1;
  if (ca > 0) widths.push_back(0);
  const auto at = [&](int k) { return part.outline[static_cast<std::size_t>(k)]; };
  const auto quad = [&](int p, int q, int r, int t) {
    for (const std::array<int, 3> c : {std::array{p, q, r}, std::array{p, r, t}}) {
      FlatTriangle tri;
      for (std::size_t j = 0; j < 3; ++j) {
        tri.flat[j] = at(c[j]);
        tri.space[j] = {at(c[j]).x, at(c[j]).y, z0};
      }
      part.triangles.push_back(tri);
      part.triangle_corners.push_back(c);
    }
  };
  // Inner, outer, outer, inner: counter-clockwise.
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    quad(inner[k], outer[k], outer[k + 1], inner[k + 1]);
  }
  if (ca > 0) quad(first_inner, first_outer, outer.front(), inner.front());
  if (cb > 0) quad(inner.back(), outer.back(), last_outer, last_inner);
  part.cone_apex = Point2{0, 0};
  Finish(part, widths, s);
  return part;
}

// A wrapper of radius r through the angle a, width b across the bend, with its collars: in the
// flat its length runs along x, ca from 0, the bend, cb to the end; its seam allowance on both
// long edges.
PatternPart Wrapper(double r, double a, double b, double ca, double cb, double band, double s) {
  PatternPart part;
  const int n = ArcSteps(r, a);
  std::vector<double> xs;
  if (ca > 0) xs.push_back(0);
  for (int i = 0; i <= n; ++i) xs.push_back(ca + r * a * i / n);
  if (cb > 0) xs.push_back(ca + r * a + cb);
  const auto formed = [&](double x, double y) {
    // The collars run along the tangents of the bend's ends; the bend wraps the cylinder of r.
    const double along = x - ca;
    if (along < 0) return Point3{r, along, y};
    if (along > r * a) {
      const Point2 end = OnCircle(r, a);
      const double past = along - r * a;
      return Point3{end.x - past * std::sin(a), end.y + past * std::cos(a), y};
    }
    const Point2 p = OnCircle(r, along / r);
    return Point3{p.x, p.y, y};
  };
  const std::size_t m = xs.size();
  std::vector<double> widths;
  for (std::size_t i = 0; i < m; ++i) {
    Add(part, {xs[i], 0});
    widths.push_back(i + 1 < m ? band : 0);
  }
  for (std::size_t i = m; i-- > 0;) {
    Add(part, {xs[i], b});
    widths.push_back(i > 0 ? band : 0);
  }
  for (std::size_t i = 0; i + 1 < m; ++i) {
    const int p = static_cast<int>(i);
    const int q = static_cast<int>(i + 1);
    const int u = static_cast<int>(2 * m - 2 - i);
    const int t = static_cast<int>(2 * m - 1 - i);
    for (const std::array<int, 3> c : {std::array{p, q, u}, std::array{p, u, t}}) {
      FlatTriangle tri;
      for (std::size_t j = 0; j < 3; ++j) {
        const Point2 f = part.outline[static_cast<std::size_t>(c[j])];
        tri.flat[j] = f;
        tri.space[j] = formed(f.x, f.y);
      }
      part.triangles.push_back(tri);
      part.triangle_corners.push_back(c);
    }
  }
  Finish(part, widths, s);
  return part;
}

// A flat plate `length` long along x and `width` across, its seam allowance on both long edges
// and none on its ends, which are the duct's open ends or its joints with the elbows.
PatternPart Plate(double length, double width, double band, double s) {
  PatternPart part;
  for (const Point2 p :
       {Point2{0, 0}, Point2{length, 0}, Point2{length, width}, Point2{0, width}}) {
    Add(part, p);
  }
  for (const std::array<int, 3> c : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
    FlatTriangle tri;
    for (std::size_t j = 0; j < 3; ++j) {
      const Point2 f = part.outline[static_cast<std::size_t>(c[j])];
      tri.flat[j] = f;
      tri.space[j] = {f.x, f.y, 0};
    }
    part.triangles.push_back(tri);
    part.triangle_corners.push_back(c);
  }
  Finish(part, {band, 0, band, 0}, s);
  return part;
}

FlatPattern PiecePattern(PatternPart part, const ElbowInput& in) {
  FlatPatternData data;
  data.input.S = in.S;
  data.input.material = in.material;
  data.input.L1 = in.W;
  data.input.L2 = in.B;
  data.input.rect_reference = in.reference;
  data.input.seam_allowance = in.seam_allowance;
  data.outline = part.outline;
  data.outline_names = part.outline_names;
  data.parts.push_back(std::move(part));
  return FlatPattern(std::move(data));
}

}  // namespace

Fitting BuildRectElbow(const ElbowInput& in, char decimal_mark) {
  ValidateElbow(in, decimal_mark);
  const double w = NeutralSideOf(in.reference, in.S, in.W);
  const double b = NeutralSideOf(in.reference, in.S, in.B);
  const double a = in.angle * kPi / 180;
  const double ri = in.radius - w / 2;
  const double ro = in.radius + w / 2;
  const double ca = in.straight_a;
  const double cb = in.straight_b;
  const double on_wrapper = in.seam_allowance[0];
  const double on_cheek = in.seam_allowance[1];
  Fitting fitting{.kind = "elbow",
                  .input = in,
                  .angle = in.angle,
                  .straight = 0,
                  .neutral_diameter = 0,
                  .gore_angle = in.angle,
                  .pieces = {}};
  const auto piece = [&](PieceRole role, int count, PatternPart part, double heel, double throat) {
    fitting.pieces.push_back({.role = role,
                              .count = count,
                              .pattern = PiecePattern(std::move(part), in),
                              .heel_length = heel,
                              .throat_length = throat,
                              .seam_angle = 0,
                              .collar = 0});
  };
  const double heel = ca + ro * a + cb;
  const double throat = ca + ri * a + cb;
  piece(PieceRole::Cheek, 2, Cheek(ri, ro, a, ca, cb, 0, on_cheek, in.S), heel, throat);
  piece(PieceRole::Throat, 1, Wrapper(ri, a, b, ca, cb, on_wrapper, in.S), throat, throat);
  piece(PieceRole::Heel, 1, Wrapper(ro, a, b, ca, cb, on_wrapper, in.S), heel, heel);
  fitting.neutral_width = w;
  fitting.neutral_depth = b;
  return fitting;
}

std::vector<FittingPiece> RectStraightPieces(const ElbowInput& in, double length) {
  const double w = NeutralSideOf(in.reference, in.S, in.W);
  const double b = NeutralSideOf(in.reference, in.S, in.B);
  std::vector<FittingPiece> pieces;
  // The sides continue the cheeks, the top and bottom the wrappers, each seam the lock it is on
  // the elbows.
  for (const auto& [width, band] :
       {std::pair{w, in.seam_allowance[1]}, std::pair{b, in.seam_allowance[0]}}) {
    pieces.push_back({.role = PieceRole::Straight,
                      .count = 2,
                      .pattern = PiecePattern(Plate(length, width, band, in.S), in),
                      .heel_length = length,
                      .throat_length = length,
                      .seam_angle = 0,
                      .collar = length});
  }
  return pieces;
}

}  // namespace precise
