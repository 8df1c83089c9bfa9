// The smooth solid of the formed piece: the ring of rulings grouped into flat faces and curved
// runs, each group thickened along the normal of its rulings (a developable surface keeps one
// normal along each ruling, so the sheet's two surfaces are ruled as well).
#include "smooth_solid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <tuple>

#include "end_curves.h"
#include "pattern_parts.h"
#include "seam_lines.h"
#include "unrolling.h"

namespace exports {
namespace {

using precise::Point3;

// A fitted cubic through rulings θ apart strays about 5/384·R·θ⁴ from an arc of radius R: the
// rulings are sampled so that this stays under a micrometre.
constexpr double kFitError = 1e-3;  // mm
constexpr int kMinSamples = 8;      // per quarter turn
constexpr int kMaxSamples = 512;

// Points nearer than this are one to a reader of the STEP file (its declared uncertainty, mm).
constexpr double kReaderUncertainty = 1e-7;

// A face's corners nearer than this are one corner: the sheet's surfaces are fitted to a
// micrometre anyway, and a face narrower than that (between two ruling ends that a few millionths
// of a radian part) is a sliver a reader's boolean checker finds crossing its neighbours.
constexpr double kCornerMerge = 1e-3;  // mm

// Two rulings whose ends lie this near each other are one line (mm): the triangle between them is
// a sliver that belongs to the face beside it, which departs from it by no more; a face of its own
// as thin as that, along the whole ruling, crosses its neighbours in a reader's boolean checker.
constexpr double kSliver = 5e-3;

// How far beyond the point where the inner surface of a sharp corner's fan folds its knee lies.
constexpr double kKneeMargin = 1.5;

// The ends of a ruling.
constexpr int kRectEnd = 0;
constexpr int kTopEnd = 1;

bool Same(Point3 p, Point3 q) { return p == q; }

int SamplesPerQuarter(const precise::NeutralPiece& piece) {
  // The larger of the ends' arcs: a round end's radius, a rectangle's corner radius.
  const precise::EndCurves ends = precise::EndCurvesOf(piece);
  const double radius = std::max(ends.radius, ends.r);
  const double step = std::pow(kFitError * 384 / (5 * radius), 0.25);
  const double quarters = std::ceil(std::numbers::pi / 2 / step);
  return static_cast<int>(std::clamp(quarters, double{kMinSamples}, double{kMaxSamples}));
}

// The shortest m with n_k·m = value_k for the first three rows (fewer when fewer are given). A
// row that the others already fix (two planes' normals a few millionths of a radian apart, of a
// nearly level piece) is left out: the others' solution holds it as nearly as it is apart.
Point3 ShortestSolution(const std::vector<Point3>& rows, const std::vector<double>& values) {
  const std::size_t count = std::min<std::size_t>(rows.size(), 3);
  // m = Σ c_k n_k with the Gram system G c = value, solved by elimination.
  std::array<std::array<double, 4>, 3> g{};
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) g[i][j] = precise::Dot(rows[i], rows[j]);
    g[i][3] = values[i];
  }
  std::array<bool, 3> dropped{};
  std::size_t next = 0;  // the first row not yet a pivot's
  for (std::size_t col = 0; col < count; ++col) {
    std::size_t pivot = next;
    for (std::size_t row = next + 1; row < count; ++row) {
      if (std::abs(g[row][col]) > std::abs(g[pivot][col])) pivot = row;
    }
    if (next >= count || std::abs(g[pivot][col]) < 1e-12) {
      dropped[col] = true;  // its coefficient stays 0
      continue;
    }
    std::swap(g[next], g[pivot]);
    for (std::size_t row = 0; row < count; ++row) {
      if (row == next) continue;
      const double factor = g[row][col] / g[next][col];
      for (std::size_t k = col; k < 4; ++k) g[row][k] -= factor * g[next][k];
    }
    ++next;
  }
  Point3 m;
  // The pivot rows in order pair with the columns kept, whose coefficients are those of rows[col].
  std::size_t row = 0;
  for (std::size_t col = 0; col < count; ++col) {
    if (dropped[col]) continue;
    m = m + (g[row][3] / g[row][col]) * rows[col];
    ++row;
  }
  return m;
}

// A run of triangles of the ring between two rulings: one flat face, or one curved run.
struct Group {
  int from = 0;  // ring positions of its first and last ruling
  int to = 0;
  bool flat = false;
  Point3 normal;  // a flat face's outward unit normal
};

class SmoothBuilder {
 public:
  explicit SmoothBuilder(const precise::FlatPattern& pattern)
      : neutral_(precise::NeutralPieceOf(pattern.input())),
        ends_(precise::EndCurvesOf(neutral_)),
        ring_(precise::MakeRing(neutral_, SamplesPerQuarter(neutral_),
                                precise::SplitsYFaces(pattern.input().seams))),
        seams_(pattern.input().seams),
        half_(pattern.input().S / 2),
        tolerance_(1e-9 * (1 + neutral_.H + neutral_.Dn + neutral_.L1 + neutral_.L2 +
                           std::abs(neutral_.offset_x) + std::abs(neutral_.offset_y))),
        inside_(0.5 * ends_.centre),
        upper_rect_(pattern.input().upper == precise::EndKind::Rect) {
    Classify();
    FindInnerCorners();
    FindKnees();
    FindCaps();
  }

  std::vector<SmoothSolid> Solids() const {
    const int turn = ring_.Turn();
    std::vector<SmoothSolid> solids;
    if (seams_.size() <= 1) {
      // Closed round its seam: start at a change of group so that no group is cut in two.
      int start = 0;
      for (int j = 0; j < turn; ++j) {
        if (Starts(j)) {
          start = j;
          break;
        }
      }
      solids.push_back(SolidBetween(start, start + turn, true));
      solids.back().revolution = RevolutionBetween(start, start + turn);
      return solids;
    }
    const std::vector<int> positions = precise::OrderedSeamPositions(ring_, seams_);
    for (std::size_t j = 0; j < positions.size(); ++j) {
      const int to = j + 1 < positions.size() ? positions[j + 1] : positions[0] + turn;
      solids.push_back(SolidBetween(positions[j], to, false));
      solids.back().revolution = RevolutionBetween(positions[j], to);
    }
    return solids;
  }

 private:
  Point3 Rect(int position) const {
    return ring_.space[static_cast<std::size_t>(ring_.At(position).rect)];
  }
  Point3 Top(int position) const {
    return ring_.space[static_cast<std::size_t>(ring_.At(position).top)];
  }
  int Wrapped(int position) const { return position % ring_.Turn(); }

  bool Near(double a, double b) const { return std::abs(a - b) <= tolerance_; }

  // Coaxial circles in parallel planes: the sheet is a right cone or a cylinder about z.
  bool OfRevolution() const {
    return ends_.half_x == 0 && ends_.half_y == 0 && ends_.half_flat == 0 && ends_.half_v == 0 &&
           ends_.radius > 0 && ends_.centre.x == 0 && ends_.centre.y == 0 &&
           ends_.normal == Point3{0, 0, 1};
  }

  // The sheet between rulings `from` and `to` (a whole turn when they are one apart) as the
  // section at `from` turned about the axis.
  std::optional<Revolution> RevolutionBetween(int from, int to) const {
    if (!OfRevolution()) return std::nullopt;
    const Group g = GroupsBetween(from, from + 1).front();
    const Offsets o = OffsetsAt(from, RulingNormal(from, g));
    Revolution revolution;
    revolution.section = {o.outer_rect, o.outer_top, o.inner_top, o.inner_rect};
    if (to - from >= ring_.Turn()) {
      revolution.sweep = 2 * std::numbers::pi;
    } else {
      const Point3 a = Rect(from), b = Rect(to);
      revolution.sweep = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
      if (revolution.sweep <= 0) revolution.sweep += 2 * std::numbers::pi;
    }
    return revolution;
  }

  // Both points on one straight side of the lower end (a rectangle's, an oval's).
  bool OnRectStraight(Point3 a, Point3 b) const {
    const double x = ends_.half_x + ends_.r;
    const double y = ends_.half_y + ends_.r;
    for (const double sign : {1.0, -1.0}) {
      if (ends_.half_y > 0 && Near(a.x, sign * x) && Near(b.x, sign * x)) return true;
      if (ends_.half_x > 0 && Near(a.y, sign * y) && Near(b.y, sign * y)) return true;
    }
    return false;
  }

  // Both points on one straight of the upper end: an oval's or a rectangle's along u, a
  // rectangle's along v.
  bool OnTopStraight(Point3 a, Point3 b) const {
    const double ua = precise::Dot(a - ends_.centre, ends_.u);
    const double ub = precise::Dot(b - ends_.centre, ends_.u);
    const double va = precise::Dot(a - ends_.centre, ends_.v);
    const double vb = precise::Dot(b - ends_.centre, ends_.v);
    const double across_u = ends_.radius + ends_.half_v;
    const double across_v = ends_.radius + ends_.half_flat;
    for (const double sign : {1.0, -1.0}) {
      if (ends_.half_flat > 0 && Near(va, sign * across_u) && Near(vb, sign * across_u)) {
        return true;
      }
      if (ends_.half_v > 0 && Near(ua, sign * across_v) && Near(ub, sign * across_v)) return true;
    }
    return false;
  }

  Point3 Outward(Point3 n, Point3 on) const {
    return precise::Dot(n, on - inside_) < 0 ? -1.0 * n : n;
  }

  // The triangle between rulings j and j + 1 is flat when the edge that moves lies on a straight
  // of its end: the sheet's plane there holds a whole straight.
  void Classify() {
    const int turn = ring_.Turn();
    flat_.resize(static_cast<std::size_t>(turn));
    plane_.resize(static_cast<std::size_t>(turn));
    for (int j = 0; j < turn; ++j) {
      const Point3 r0 = Rect(j), r1 = Rect(j + 1), t0 = Top(j), t1 = Top(j + 1);
      const bool flat =
          Same(r0, r1) ? OnTopStraight(t0, t1) : Same(t0, t1) && OnRectStraight(r0, r1);
      flat_[static_cast<std::size_t>(j)] = flat;
      const Point3 third = Same(r0, r1) ? t1 : r1;
      plane_[static_cast<std::size_t>(j)] =
          Outward(precise::UnitByReciprocal(precise::Cross(t0 - r0, third - r0)), r0);
    }
    // A triangle between two rulings that are one line (nearly level, a strip's diagonal a few
    // hundredths of a micrometre from the ruling after it, or a flat triangle's edge along an end
    // a few micrometres long) has no plane of its own: it belongs to the face before it
    // round the ring, and is no face between two others.
    for (int j = 0; j < turn; ++j) {
      if (!Degenerate(j)) continue;
      int from = j;
      for (int k = 1; k < turn && Degenerate(from); ++k) from = Wrapped(j + turn - k);
      if (Degenerate(from)) continue;
      flat_[static_cast<std::size_t>(j)] = flat_[static_cast<std::size_t>(from)];
      plane_[static_cast<std::size_t>(j)] = plane_[static_cast<std::size_t>(from)];
    }
  }

  // Whether the rulings j and j + 1 are one line: their ends each within kSliver.
  bool Degenerate(int j) const {
    return precise::Distance(Rect(j), Rect(j + 1)) <= kSliver &&
           precise::Distance(Top(j), Top(j + 1)) <= kSliver;
  }

  bool SamePlane(int i, int j) const {
    return precise::Norm(plane_[static_cast<std::size_t>(Wrapped(i))] -
                         plane_[static_cast<std::size_t>(Wrapped(j))]) < 1e-9;
  }

  // Whether triangle j begins a new group after triangle j − 1.
  bool Starts(int j) const {
    const int turn = ring_.Turn();
    const int before = (j + turn - 1) % turn;
    const bool a = flat_[static_cast<std::size_t>(before)];
    const bool b = flat_[static_cast<std::size_t>(j % turn)];
    return a != b || (a && !SamePlane(before, j));
  }

  std::vector<Group> GroupsBetween(int from, int to) const {
    std::vector<Group> groups;
    for (int j = from; j < to; ++j) {
      if (groups.empty() || Starts(j)) {
        const bool flat = flat_[static_cast<std::size_t>(Wrapped(j))];
        groups.push_back({j, j + 1, flat, plane_[static_cast<std::size_t>(Wrapped(j))]});
      } else {
        groups.back().to = j + 1;
      }
    }
    return groups;
  }

  bool SharpCorner(Point3 p) const {
    return ends_.r == 0 && Near(std::abs(p.x), ends_.half_x) && Near(std::abs(p.y), ends_.half_y);
  }
  // A sharp corner of a rectangle above.
  bool SharpTopCorner(Point3 p) const {
    if (ends_.radius != 0) return false;
    const Point3 d = p - ends_.centre;
    return Near(std::abs(precise::Dot(d, ends_.u)), ends_.half_flat) &&
           Near(std::abs(precise::Dot(d, ends_.v)), ends_.half_v);
  }
  // The ruling's sharp corner, at either end, that a fan turns about; nothing when neither is one.
  std::optional<Point3> ApexOf(int position) const {
    if (SharpCorner(Rect(position))) return Rect(position);
    if (SharpTopCorner(Top(position))) return Top(position);
    return std::nullopt;
  }

  // Each sharp corner's point of the inner surface, where the inner planes of its flat faces meet.
  void FindInnerCorners() {
    std::map<std::tuple<double, double, double>, std::vector<Point3>> normals;
    for (const Group& g : GroupsBetween(0, ring_.Turn())) {
      if (!g.flat) continue;
      for (const Point3 p : {Rect(g.from), Rect(g.to), Top(g.from), Top(g.to)}) {
        if (!(p.z == 0 ? SharpCorner(p) : SharpTopCorner(p))) continue;
        std::vector<Point3>& list = normals[{p.x, p.y, p.z}];
        const bool known = std::any_of(list.begin(), list.end(), [&g](Point3 n) {
          return precise::Norm(n - g.normal) < 1e-9;
        });
        if (!known) list.push_back(g.normal);
      }
    }
    for (auto& [corner, rows] : normals) {
      std::vector<double> values(rows.size(), -half_);
      const auto [x, y, z] = corner;
      inner_corners_[corner] = Point3{x, y, z} + ShortestSolution(rows, values);
    }
  }

  // The round end's tangent at p, counter-clockwise seen from above its plane.
  Point3 TopTangent(Point3 p) const {
    Point3 arc_centre = ends_.centre;
    if (ends_.half_flat > 0) {
      const double along = precise::Dot(p - ends_.centre, ends_.u);
      arc_centre = arc_centre + (along >= 0 ? ends_.half_flat : -ends_.half_flat) * ends_.u;
    }
    if (ends_.half_v > 0) {
      const double across = precise::Dot(p - ends_.centre, ends_.v);
      arc_centre = arc_centre + (across >= 0 ? ends_.half_v : -ends_.half_v) * ends_.v;
    }
    return precise::Cross(ends_.normal, p - arc_centre);
  }

  // The lower end's tangent at p, counter-clockwise seen from above.
  Point3 RectTangent(Point3 p) const {
    const Point3 arc_centre{std::clamp(p.x, -ends_.half_x, ends_.half_x),
                            std::clamp(p.y, -ends_.half_y, ends_.half_y), 0};
    return precise::Cross(Point3{0, 0, 1}, p - arc_centre);
  }

  // The unit normal of the sheet along the ruling at `position`, out of the piece: square to the
  // ruling and to the tangent of the end that moves along it (the lower one where the upper end's
  // point is a sharp corner).
  Point3 RulingNormal(int position, const Group& g) const {
    if (g.flat) return g.normal;
    const Point3 r = Rect(position), t = Top(position);
    const Point3 tangent = SharpTopCorner(t) ? RectTangent(r) : TopTangent(t);
    return Outward(precise::UnitByReciprocal(precise::Cross(tangent, t - r)), r);
  }

  struct Offsets {
    Point3 outer_rect, outer_top, inner_rect, inner_top;
  };

  Offsets OffsetsAt(int position, Point3 n) const {
    const Point3 r = Rect(position), t = Top(position);
    Offsets o{r + half_ * n, t + half_ * n, r - half_ * n, t - half_ * n};

    const auto corner = inner_corners_.find({r.x, r.y, r.z});
    if (SharpCorner(r) && corner != inner_corners_.end()) o.inner_rect = corner->second;
    const auto top_corner = inner_corners_.find({t.x, t.y, t.z});
    if (SharpTopCorner(t) && top_corner != inner_corners_.end()) o.inner_top = top_corner->second;
    return o;
  }

  // The group's rulings without the diagonals that split a strip into two triangles.
  std::vector<int> TrueRulings(const Group& g) const {
    std::vector<int> rulings{g.from};
    for (int p = g.from + 1; p < g.to; ++p) {
      const bool diagonal = Same(Rect(p - 1), Rect(p)) && Same(Top(p), Top(p + 1)) &&
                            !Same(Top(p - 1), Top(p)) && !Same(Rect(p), Rect(p + 1));
      if (!diagonal && !Degenerate(p - 1)) rulings.push_back(p);
    }
    // The last ruling stands for one that is the same line just before it.
    if (rulings.size() > 1 && rulings.back() == g.to - 1 && Degenerate(g.to - 1)) {
      rulings.pop_back();
    }
    rulings.push_back(g.to);
    return rulings;
  }

  // The ends of a boundary ruling take the normal of the flat face beside it, if any, so that
  // both groups put its offset points in the same place.
  Point3 BoundaryNormal(int position, const Group& g, const Group* other) const {
    if (g.flat) return g.normal;
    if (other != nullptr && other->flat) return other->normal;
    return RulingNormal(position, g);
  }

  static void AddRuled(SmoothSolid& solid, std::vector<Point3> first, std::vector<Point3> second,
                       std::vector<double> parameters = {0, 1}) {
    solid.faces.push_back({false, std::move(first), std::move(second), std::move(parameters)});
  }

  // The loop without the points that fall together with the one before (within kCornerMerge),
  // each merged pair noted for ShareCorners.
  std::vector<Point3> MergedLoop(const std::vector<Point3>& points) const {
    const double merge = std::max(tolerance_, kCornerMerge);
    std::vector<Point3> loop;
    for (const Point3 p : points) {
      if (loop.empty() || precise::Norm(p - loop.back()) > merge) {
        loop.push_back(p);
      } else {
        merged_.emplace_back(loop.back(), p);
      }
    }
    if (loop.size() > 1 && precise::Norm(loop.back() - loop.front()) <= merge) {
      merged_.emplace_back(loop.front(), loop.back());
      loop.pop_back();
    }
    return loop;
  }

  // A face of four corners (or three, two falling together): flat when they lie in one plane.
  void AddQuad(SmoothSolid& solid, Point3 a, Point3 b, Point3 c, Point3 d) const {
    std::vector<Point3> loop = MergedLoop({a, b, c, d});
    if (loop.size() < 3) return;  // no area: nothing to close
    const Point3 n =
        precise::UnitByReciprocal(precise::Cross(loop[1] - loop[0], loop[2] - loop[0]));
    const bool flat =
        loop.size() == 3 || std::abs(precise::Dot(n, loop[3] - loop[0])) <= 1e3 * tolerance_;
    if (flat) {
      solid.faces.push_back({true, std::move(loop), {}, {}});
    } else {
      AddRuled(solid, {a, b}, {d, c});
    }
  }

  // A run's rulings and their offset points.
  struct Rows {
    std::vector<int> rulings;
    std::vector<Point3> normals;
    std::vector<Offsets> offsets;
  };

  Rows RowsOf(const Group& g, const Group* before, const Group* after) const {
    Rows rows;
    rows.rulings = g.flat ? std::vector<int>{g.from, g.to} : TrueRulings(g);
    for (std::size_t i = 0; i < rows.rulings.size(); ++i) {
      const int p = rows.rulings[i];
      const Group* other = i == 0 ? before : i + 1 == rows.rulings.size() ? after : nullptr;
      const Point3 n = other != nullptr ? BoundaryNormal(p, g, other) : RulingNormal(p, g);
      rows.normals.push_back(n);
      rows.offsets.push_back(g.flat && other != nullptr && other->flat
                                 ? EdgeOffsets(p, g.normal, other->normal)
                                 : OffsetsAt(p, n));
      ApplyCaps(rows.offsets.back(), p, g);
    }
    return rows;
  }

  // Two flat faces meeting along a ruling (the edge between two sharp corners, one above the
  // other): the sheet's surfaces are the two faces' planes moved S/2 out and in, and meet where
  // those planes cross, the same points for both faces.
  Offsets EdgeOffsets(int position, Point3 n, Point3 m) const {
    const std::vector<Point3> rows =
        std::tie(n.x, n.y, n.z) < std::tie(m.x, m.y, m.z) ? std::vector{n, m} : std::vector{m, n};
    const Point3 out = ShortestSolution(rows, {half_, half_});
    const Point3 in = ShortestSolution(rows, {-half_, -half_});
    const Point3 r = Rect(position), t = Top(position);
    return {r + out, t + out, r + in, t + in};
  }

  // A fan from a sharp corner: the exact inner surface, the neutral one moved S/2 inwards, folds
  // over itself near the apex (its rulings cross where they are nearer the apex than S/2 times
  // the rate the normal turns against the ruling). It is kept from the knee, a little beyond
  // that, up; below the knee a cone from the inner corner point closes it.
  void FindKnees() {
    const std::vector<Group> groups = GroupsBetween(0, ring_.Turn());
    for (std::size_t k = 0; k < groups.size(); ++k) {
      const Group& g = groups[k];
      if (g.flat) continue;
      // The fan's apex: a sharp corner below, or one above, that all its rulings share.
      const std::optional<Point3> apex_at = ApexOf(g.from);
      if (!apex_at) continue;
      const Point3 apex = *apex_at;
      const bool below = SharpCorner(Rect(g.from));
      if (!(below ? Same(Rect(g.from), Rect(g.to)) : Same(Top(g.from), Top(g.to)))) continue;
      const auto far_end = [this, below](int p) { return below ? Top(p) : Rect(p); };
      const Group& before = groups[(k + groups.size() - 1) % groups.size()];
      const Group& after = groups[(k + 1) % groups.size()];
      const Rows rows = RowsOf(g, &before, &after);
      std::vector<Point3> along;
      double shortest = std::numeric_limits<double>::infinity();
      for (const int p : rows.rulings) {
        along.push_back(precise::UnitByReciprocal(far_end(p) - apex));
        shortest = std::min(shortest, precise::Distance(far_end(p), apex));
      }
      double rate = 1;
      for (std::size_t i = 1; i < along.size(); ++i) {
        const double turn = precise::Norm(along[i] - along[i - 1]);
        if (turn > 0)
          rate = std::max(rate, precise::Norm(rows.normals[i] - rows.normals[i - 1]) / turn);
      }
      double reach = kKneeMargin * half_ * rate;
      // The knee stays beyond the inner corner point, off the end's plane.
      const Point3 plane = below ? Point3{0, 0, 1} : -1.0 * ends_.normal;
      for (std::size_t i = 0; i < along.size(); ++i) {
        const double rise = precise::Dot(along[i], plane);
        if (rise > 0) {
          reach = std::max(
              reach, kKneeMargin * half_ * std::abs(precise::Dot(rows.normals[i], plane)) / rise);
        }
      }
      reach = std::min(reach, shortest / 4);
      for (std::size_t i = 0; i < along.size(); ++i) {
        knees_[below ? kRectEnd : kTopEnd][Wrapped(rows.rulings[i])] =
            apex - half_ * rows.normals[i] + reach * along[i];
      }
    }
  }

  Point3 EndPoint(int end, int position) const {
    return end == kRectEnd ? Rect(position) : Top(position);
  }

  // The unit normal along the ruling at `position` seen from its end at a corner: a flat face's
  // beside it, else the fan's.
  Point3 NormalAtCorner(int position) const {
    const std::size_t before = static_cast<std::size_t>(Wrapped(position + ring_.Turn() - 1));
    const std::size_t after = static_cast<std::size_t>(Wrapped(position));
    if (flat_[before]) return plane_[before];
    if (flat_[after]) return plane_[after];
    return RulingNormal(position, Group{position, position + 1, false, {}});
  }

  // The shortest m with n·m = m'·m = −S/2: the line where two inner planes meet, nearest the
  // point they pass S/2 from (both planes leaning either way alike, the solution is symmetric).
  Point3 InnerMitre(Point3 n, Point3 m) const {
    return (-half_ / (1 + precise::Dot(n, m))) * (n + m);
  }

  // A corner where the inner planes of its flat faces leave no one inner corner point: a flat
  // triangle has its apex there beside another flat face (the two faces' inner planes meet along
  // a line inside the triangle, so that its inner face would cross itself below that line), or,
  // at a sharp corner, four or more flat faces meet (their inner planes share no point; three
  // under a rectangle above, see NeedsCap). Its inner surface is kept from a knee on each ruling
  // up, beyond every point where the inner lines of the rulings cross; below, a cap of triangles
  // from one inner point closes it, as a fan's cone does. The material the cap adds at the tip is
  // of the order of S³.
  void FindCaps() {
    const int turn = ring_.Turn();
    for (const int end : {kRectEnd, kTopEnd}) {
      for (int p0 = 0; p0 < turn; ++p0) {
        const Point3 corner = EndPoint(end, p0);
        if (Same(EndPoint(end, p0 + turn - 1), corner)) continue;
        int p1 = p0;
        while (p1 + 1 < p0 + turn && Same(EndPoint(end, p1 + 1), corner)) ++p1;
        // The rulings between the first and the last change of face among them bound the faces
        // that fan about the corner; the faces on either side reach along the end (or, a face
        // of four corners, the rulings p0..from − 1 lie inside it).
        int from = p0;
        while (from < p1 && !Starts(from)) ++from;
        int to = p1;
        while (to > from && !Starts(to)) --to;
        if (to > from && NeedsCap(end, from, to)) MakeCap(end, from, to, p0 + turn - 1, p1 + 1);
      }
    }
  }

  bool NeedsCap(int end, int from, int to) const {
    std::vector<Point3> normals;
    bool mitre = false;
    for (int j = from - 1; j <= to; ++j) {
      const std::size_t at = static_cast<std::size_t>(Wrapped(j + ring_.Turn()));
      if (!flat_[at]) continue;
      if (j > from - 1 && flat_[static_cast<std::size_t>(Wrapped(j + ring_.Turn() - 1))] &&
          !SamePlane(j + ring_.Turn() - 1, j + ring_.Turn())) {
        mitre = true;
      }
      const bool known = std::any_of(normals.begin(), normals.end(), [&](Point3 n) {
        return precise::Norm(n - plane_[at]) < 1e-9;
      });
      if (!known) normals.push_back(plane_[at]);
    }
    const Point3 corner = EndPoint(end, from);
    const bool sharp = end == kRectEnd ? SharpCorner(corner) : SharpTopCorner(corner);
    // Under a rectangle above, three flat faces meeting at a sharp corner (two along the end and
    // a triangle between them) are capped as well: their one common inner point lies far up the
    // triangle when it is wide, and the inner faces along the end would reach up to it.
    return mitre || (sharp && normals.size() >= (upper_rect_ ? 3 : 4));
  }

  // The cap of the corner whose rulings from..to bound the faces that fan about it (previous
  // and next: the rulings on either side that leave it): its inner point, where the inner planes of
  // the two faces along the end on either side meet nearest the corner (on each of those planes,
  // so that their inner faces stay flat), and a knee on every ruling.
  void MakeCap(int end, int from, int to, int previous, int next) {
    const int turn = ring_.Turn();
    const Point3 corner = EndPoint(end, from);
    const std::size_t first = static_cast<std::size_t>(Wrapped(from + turn - 1));
    const std::size_t last = static_cast<std::size_t>(Wrapped(to));
    Point3 inner;
    if (flat_[first] && flat_[last]) {
      inner = corner + InnerMitre(plane_[first], plane_[last]);
    } else {
      inner = corner - half_ * (flat_[first]  ? plane_[first]
                                : flat_[last] ? plane_[last]
                                              : NormalAtCorner(from));
    }
    // Each ruling's inner line: where the inner planes of two flat faces meet, else S/2 in along
    // the normal.
    std::vector<Point3> offsets, along;
    std::vector<double> length;
    for (int p = from; p <= to; ++p) {
      const std::size_t before = static_cast<std::size_t>(Wrapped(p + turn - 1));
      const std::size_t after = static_cast<std::size_t>(Wrapped(p));
      offsets.push_back(flat_[before] && flat_[after] && !SamePlane(p + turn - 1, p)
                            ? InnerMitre(plane_[before], plane_[after])
                            : -half_ * NormalAtCorner(p));
      const Point3 far = EndPoint(1 - end, p);
      along.push_back(precise::UnitByReciprocal(far - corner));
      length.push_back(precise::Distance(far, corner));
    }
    // How far along each ruling its knee lies: beyond where the inner lines of a flat face's two
    // rulings cross (its inner face does not cross itself above them), beyond where a fan's inner
    // surface folds (the rate its normal turns against the ruling), off the end's plane.
    std::vector<double> reach(along.size(), kKneeMargin * half_);
    std::size_t i = 0;
    while (i + 1 < along.size()) {
      std::size_t j = i + 1;
      while (j + 1 < along.size() && !Starts(from + static_cast<int>(j))) ++j;
      if (flat_[static_cast<std::size_t>(Wrapped(from + static_cast<int>(i)))]) {
        // The face's two rulings, and each two neighbouring ones inside it, where a seam may cut
        // it.
        std::vector<std::pair<std::size_t, std::size_t>> pairs{{i, j}};
        for (std::size_t k = i; k + 1 <= j && j > i + 1; ++k) pairs.emplace_back(k, k + 1);
        for (const auto& [one, other] : pairs) {
          const Point3 across = precise::Cross(along[one], along[other]);
          const double square = precise::Dot(across, across);
          if (square == 0) continue;
          const Point3 gap = offsets[other] - offsets[one];
          const double on_one = precise::Dot(precise::Cross(gap, along[other]), across) / square;
          const double on_other = precise::Dot(precise::Cross(gap, along[one]), across) / square;
          // Lines that cross only beyond the other end (a sliver's nearly parallel rulings)
          // leave the face whole.
          if (on_one < length[one] && on_other < length[other]) {
            reach[one] = std::max(reach[one], kKneeMargin * on_one);
            reach[other] = std::max(reach[other], kKneeMargin * on_other);
          }
        }
      } else {
        double rate = 1;
        for (std::size_t k = i; k < j; ++k) {
          const double turn_along = precise::Norm(along[k + 1] - along[k]);
          if (turn_along > 0) {
            rate = std::max(rate, precise::Norm(offsets[k + 1] - offsets[k]) / half_ / turn_along);
          }
        }
        for (std::size_t k = i; k <= j; ++k) {
          reach[k] = std::max(reach[k], kKneeMargin * half_ * rate);
        }
      }
      i = j;
    }
    const Point3 plane = end == kRectEnd ? Point3{0, 0, 1} : -1.0 * ends_.normal;
    for (int p = from; p <= to; ++p) {
      const std::size_t k = static_cast<std::size_t>(p - from);
      const double rise = precise::Dot(along[k], plane);
      if (rise > 0) {
        reach[k] =
            std::max(reach[k], kKneeMargin * std::abs(precise::Dot(offsets[k], plane)) / rise);
      }
      // A flat face along the end keeps its knee inside its inner edge along the end, the line
      // from the cap's inner point along the end's edge.
      if ((p == from && flat_[first]) || (p == to && flat_[last])) {
        const Point3 edge =
            precise::UnitByReciprocal(EndPoint(end, p == from ? previous : next) - corner);
        const Point3 across_edge = along[k] - precise::Dot(along[k], edge) * edge;
        const double rise_in_face = precise::Norm(across_edge);
        if (rise_in_face > 0) {
          const Point3 inward = (1 / rise_in_face) * across_edge;
          const double from_edge = precise::Dot(corner + offsets[k] - inner, inward);
          reach[k] = std::max(reach[k], kKneeMargin * (std::abs(from_edge) + half_) / rise_in_face);
        }
      }
      reach[k] = std::min(reach[k], length[k] / 4);
      // A curved run that only ends at the corner keeps its inner surface down to the end: the
      // flat face beside it stays whole so long as its other knee lies beyond the crossing.
      if ((p == from && !flat_[first]) || (p == to && !flat_[last])) reach[k] = 0;
      knees_[end][Wrapped(p)] = corner + offsets[k] + reach[k] * along[k];
      caps_[end][Wrapped(p)] = inner;
    }
  }

  const Point3* KneeAt(int position, int end) const {
    const auto at = knees_[end].find(Wrapped(position));
    return at == knees_[end].end() ? nullptr : &at->second;
  }
  const Point3* CapAt(int position, int end) const {
    const auto at = caps_[end].find(Wrapped(position));
    return at == caps_[end].end() ? nullptr : &at->second;
  }
  // Whether all of the group's rulings meet at its end `end` (a fan's apex, a triangle's).
  bool FansAt(const Group& g, int end) const {
    return Same(EndPoint(end, g.from), EndPoint(end, g.to));
  }

  // At a capped corner a ruling's inner point is the cap's inner point for a flat face or a fan
  // about the corner (the face or the cone goes down to it), and the knee for a curved run that
  // only begins or ends there (its inner surface stops at the knee; a cap triangle closes it).
  void ApplyCaps(Offsets& o, int position, const Group& g) const {
    for (const int end : {kRectEnd, kTopEnd}) {
      const Point3* cap = CapAt(position, end);
      if (cap == nullptr) continue;
      const Point3 inner = g.flat || FansAt(g, end) ? *cap : *KneeAt(position, end);
      (end == kRectEnd ? o.inner_rect : o.inner_top) = inner;
    }
  }

  void AddLoop(SmoothSolid& solid, const std::vector<Point3>& points) const {
    std::vector<Point3> loop = MergedLoop(points);
    if (loop.size() >= 3) solid.faces.push_back({true, std::move(loop), {}, {}});
  }

  // The cut across the sheet along a seam's ruling.
  void AddSeamFace(SmoothSolid& solid, int position, const Offsets& o) const {
    const Point3* rect_knee = KneeAt(position, kRectEnd);
    const Point3* top_knee = KneeAt(position, kTopEnd);
    if (rect_knee != nullptr && top_knee != nullptr) {
      AddQuad(solid, o.outer_rect, o.outer_top, *top_knee, *rect_knee);
      AddLoop(solid, {o.outer_top, o.inner_top, *top_knee});
      AddLoop(solid, {o.outer_rect, *rect_knee, o.inner_rect});
    } else if (top_knee != nullptr && CapAt(position, kTopEnd) != nullptr) {
      // The cut between the outer and inner lines of the ruling, and the cap's corner above.
      AddQuad(solid, o.outer_rect, o.outer_top, *top_knee, o.inner_rect);
      AddLoop(solid, {o.outer_top, o.inner_top, *top_knee});
    } else if (const Point3* knee = rect_knee != nullptr ? rect_knee : top_knee) {
      AddQuad(solid, o.outer_rect, o.outer_top, o.inner_top, *knee);
      AddLoop(solid, {o.outer_rect, *knee, o.inner_rect});
    } else {
      AddQuad(solid, o.outer_rect, o.outer_top, o.inner_top, o.inner_rect);
    }
  }

  SmoothSolid SolidBetween(int from, int to, bool closed) const {
    const std::vector<Group> groups = GroupsBetween(from, to);
    SmoothSolid solid;
    for (std::size_t k = 0; k < groups.size(); ++k) {
      const Group& g = groups[k];
      const Group* before = k > 0 ? &groups[k - 1] : closed ? &groups.back() : nullptr;
      const Group* after = k + 1 < groups.size() ? &groups[k + 1]
                           : closed              ? &groups.front()
                                                 : nullptr;
      const Rows rows = RowsOf(g, before, after);
      const Offsets& a = rows.offsets.front();
      const Offsets& b = rows.offsets.back();
      if (g.flat) {
        AddQuad(solid, a.outer_rect, b.outer_rect, b.outer_top, a.outer_top);
        // A triangle whose apex is a capped corner: its inner face ends at the knees, and the
        // cap's triangle from the inner point closes it below.
        const bool rect_cap = FansAt(g, kRectEnd) && CapAt(g.from, kRectEnd) != nullptr;
        const bool top_cap = FansAt(g, kTopEnd) && CapAt(g.from, kTopEnd) != nullptr;
        std::vector<Point3> inner;
        if (!rect_cap) inner.push_back(a.inner_rect);
        for (const int end : {kRectEnd, kTopEnd}) {
          if (const Point3* knee = KneeAt(g.from, end)) inner.push_back(*knee);
        }
        if (!top_cap) {
          inner.push_back(a.inner_top);
          inner.push_back(b.inner_top);
        }
        for (const int end : {kTopEnd, kRectEnd}) {
          if (const Point3* knee = KneeAt(g.to, end)) inner.push_back(*knee);
        }
        if (!rect_cap) inner.push_back(b.inner_rect);
        AddLoop(solid, inner);
        if (rect_cap) {
          AddLoop(solid,
                  {*CapAt(g.from, kRectEnd), *KneeAt(g.to, kRectEnd), *KneeAt(g.from, kRectEnd)});
        }
        if (top_cap) {
          AddLoop(solid,
                  {*CapAt(g.from, kTopEnd), *KneeAt(g.from, kTopEnd), *KneeAt(g.to, kTopEnd)});
        }
        AddQuad(solid, a.outer_rect, a.inner_rect, b.inner_rect, b.outer_rect);
        AddQuad(solid, a.outer_top, b.outer_top, b.inner_top, a.inner_top);
      } else {
        std::array<std::vector<Point3>, 5> row;
        // Along the run as far as its two end curves go, which always moves.
        std::vector<double> parameters{0};
        for (std::size_t i = 1; i < rows.rulings.size(); ++i) {
          parameters.push_back(parameters.back() +
                               precise::Distance(Rect(rows.rulings[i - 1]), Rect(rows.rulings[i])) +
                               precise::Distance(Top(rows.rulings[i - 1]), Top(rows.rulings[i])));
        }
        // A fan's knees, at its apex.
        const int apex = FansAt(g, kRectEnd) ? kRectEnd : kTopEnd;
        bool knees = true;
        for (std::size_t i = 0; i < rows.rulings.size(); ++i) {
          const Offsets& o = rows.offsets[i];
          row[0].push_back(o.outer_rect);
          row[1].push_back(o.outer_top);
          row[2].push_back(o.inner_rect);
          row[3].push_back(o.inner_top);
          const Point3* knee = KneeAt(rows.rulings[i], apex);
          knees = knees && knee != nullptr;
          if (knee != nullptr) row[4].push_back(*knee);
        }
        // A run that begins or ends at a capped corner without fanning about it: the cap's
        // triangle between its inner point, the run's knee there and its outer point.
        for (const bool at_first : {true, false}) {
          if (!closed && (at_first ? k == 0 : k + 1 == groups.size())) continue;  // a seam's cut
          const int p = at_first ? g.from : g.to;
          const Offsets& o = at_first ? a : b;
          for (const int end : {kRectEnd, kTopEnd}) {
            const Point3* cap = CapAt(p, end);
            if (cap == nullptr || FansAt(g, end)) continue;
            AddLoop(solid, {*cap, end == kRectEnd ? o.inner_rect : o.inner_top,
                            end == kRectEnd ? o.outer_rect : o.outer_top});
          }
        }
        AddRuled(solid, row[0], row[1], parameters);
        if (knees) {
          AddRuled(solid, row[4], row[3], parameters);
          AddRuled(solid, row[2], row[4], parameters);
        } else {
          AddRuled(solid, row[2], row[3], parameters);
        }
        AddRuled(solid, row[0], row[2], parameters);
        AddRuled(solid, row[1], row[3], parameters);
      }
      if (!closed && k == 0) AddSeamFace(solid, g.from, a);
      if (!closed && k + 1 == groups.size()) AddSeamFace(solid, g.to, b);
    }
    ShareCorners(solid);
    merged_.clear();
    return solid;
  }

  // One point for each corner that faces meet at. Two offsets of one end point, worked out for
  // neighbouring faces in two ways (S/2 along a plane's normal beside a curved run, where two
  // nearly coplanar planes' offsets meet beside the next face), may lie a micrometre apart, less
  // than the tolerance that a face merges its own corners within: that face keeps one of them,
  // its neighbours the other, and a reader that takes the file's points as they stand finds a gap
  // between the faces (and fills it with an edge that crosses the face's outline). The points a
  // face merged, and through them the others merged with them, take one point wherever they are
  // corners; those nearer to it than a reader's uncertainty are one point to every reader already
  // and stay as they are.
  void ShareCorners(SmoothSolid& solid) const {
    using Key = std::tuple<double, double, double>;
    const auto key = [](Point3 p) { return Key{p.x, p.y, p.z}; };
    std::map<Key, Key> parent;
    const auto find = [&parent](Key k) {
      while (parent.count(k) != 0 && parent.at(k) != k) k = parent.at(k);
      return k;
    };
    for (const auto& [kept, dropped] : merged_) {
      const Key a = find(key(kept)), b = find(key(dropped));
      // The least point of a class stands for it.
      if (a < b) {
        parent[b] = a;
        parent.try_emplace(a, a);
      } else if (b < a) {
        parent[a] = b;
        parent.try_emplace(b, b);
      }
    }
    if (parent.empty()) return;
    const auto standing = [&](Point3 p) -> std::optional<Point3> {
      if (parent.count(key(p)) == 0) return std::nullopt;
      const auto [x, y, z] = find(key(p));
      const Point3 root{x, y, z};
      if (precise::Norm(root - p) <= kReaderUncertainty) return std::nullopt;
      return root;
    };
    for (SmoothFace& face : solid.faces) {
      std::vector<Point3*> corners;
      if (face.plane) {
        for (Point3& p : face.first) corners.push_back(&p);
      } else {
        // A row's ends, and the whole row where it is one point (a cone's apex).
        for (std::vector<Point3>* row : {&face.first, &face.second}) {
          const Point3 front = row->front(), back = row->back();
          for (Point3& p : *row) {
            if (&p == &row->front() || &p == &row->back() || (front == back && p == front)) {
              corners.push_back(&p);
            }
          }
        }
      }
      // A face whose own distinct corners would fall together (a sliver a micrometre wide) keeps
      // them: one point would leave it no area.
      std::map<Key, Point3> moved;
      bool collapses = false;
      for (const Point3* p : corners) {
        const Point3 to = standing(*p).value_or(*p);
        const auto [at, fresh] = moved.try_emplace(key(to), *p);
        if (!fresh && precise::Norm(at->second - *p) > kReaderUncertainty) collapses = true;
      }
      if (collapses) continue;
      for (Point3* p : corners) *p = standing(*p).value_or(*p);
    }
  }

  precise::NeutralPiece neutral_;
  precise::EndCurves ends_;
  precise::Ring ring_;
  std::vector<std::string> seams_;
  double half_;
  double tolerance_;
  Point3 inside_;
  bool upper_rect_;
  std::vector<bool> flat_;
  std::vector<Point3> plane_;
  std::map<std::tuple<double, double, double>, Point3> inner_corners_;
  // By end and ring position within one turn: the knees of fans and capped corners, and the
  // inner points of capped corners.
  std::array<std::map<int, Point3>, 2> knees_;
  std::array<std::map<int, Point3>, 2> caps_;
  // The pairs of points that AddQuad and AddLoop merged into one corner (kept, dropped) while one
  // solid is built, for ShareCorners.
  mutable std::vector<std::pair<Point3, Point3>> merged_;
};

std::string Figure(double value) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text.precision(10);
  text << value;
  return text.str();
}

}  // namespace

std::string ProductName(const precise::PieceInput& piece) {
  std::string name = "Transition ";
  if (piece.lower == precise::EndKind::Rect) {
    name += Figure(piece.L1) + "x" + Figure(piece.L2);
    if (piece.corner_radius != 0) name += " r" + Figure(piece.corner_radius);
  } else {
    name += "D" + Figure(piece.lower_D);
    if (piece.lower_flat != 0) name += " F" + Figure(piece.lower_flat);
  }
  if (piece.upper == precise::EndKind::Round) {
    name += " to D" + Figure(piece.Dv);
    if (piece.flat != 0) name += " F" + Figure(piece.flat);
  } else {
    name += " to " + Figure(piece.upper_L1) + "x" + Figure(piece.upper_L2);
    if (piece.upper_corner_radius != 0) name += " r" + Figure(piece.upper_corner_radius);
  }
  name += " H" + Figure(piece.H) + " S" + Figure(piece.S);
  if (piece.offset_x != 0 || piece.offset_y != 0) {
    name += " offset " + Figure(piece.offset_x) + "/" + Figure(piece.offset_y);
  }
  if (piece.tilt_x != 0 || piece.tilt_y != 0) {
    name += " tilt " + Figure(piece.tilt_x) + "/" + Figure(piece.tilt_y);
  }
  return name;
}

std::vector<std::string> PartNames(const precise::FlatPattern& pattern) {
  const std::string piece = ProductName(pattern.input());
  const std::vector<precise::PatternPart>& parts = pattern.parts();
  if (parts.size() <= 1) return {piece};
  // A part's seam edges are the seam it ends at, then the one it begins at.
  std::vector<std::string> names;
  for (std::size_t j = 0; j < parts.size(); ++j) {
    std::string name = piece + " part " + std::to_string(j + 1);
    if (parts[j].seam_edges.size() == 2) {
      name += " (" + parts[j].seam_edges[1].seam + " to " + parts[j].seam_edges[0].seam + ")";
    }
    names.push_back(std::move(name));
  }
  return names;
}

SmoothModel SmoothModelOf(const precise::FlatPattern& pattern) {
  SmoothModel model{ProductName(pattern.input()), SmoothBuilder(pattern).Solids()};
  // The builder's solids run from seam to seam in the parts' order.
  const std::vector<std::string> names = PartNames(pattern);
  for (std::size_t j = 0; j < model.solids.size() && j < names.size(); ++j) {
    model.solids[j].name = names[j];
  }
  return model;
}

}  // namespace exports
