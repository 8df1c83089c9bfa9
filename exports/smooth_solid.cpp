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

// How far beyond the point where the inner surface of a sharp corner's fan folds its knee lies.
constexpr double kKneeMargin = 1.5;

bool Same(Point3 p, Point3 q) { return p == q; }

int SamplesPerQuarter(const precise::NeutralPiece& piece) {
  // The larger of the ends' arcs: a round end's radius, a rectangle's corner radius.
  const precise::EndCurves ends = precise::EndCurvesOf(piece);
  const double radius = std::max(ends.radius, ends.r);
  const double step = std::pow(kFitError * 384 / (5 * radius), 0.25);
  const double quarters = std::ceil(std::numbers::pi / 2 / step);
  return static_cast<int>(std::clamp(quarters, double{kMinSamples}, double{kMaxSamples}));
}

// The shortest m with n_k·m = value_k for the first three rows (fewer when fewer are given).
Point3 ShortestSolution(const std::vector<Point3>& rows, const std::vector<double>& values) {
  const std::size_t count = std::min<std::size_t>(rows.size(), 3);
  // m = Σ c_k n_k with the Gram system G c = value, solved by elimination.
  std::array<std::array<double, 4>, 3> g{};
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) g[i][j] = precise::Dot(rows[i], rows[j]);
    g[i][3] = values[i];
  }
  for (std::size_t col = 0; col < count; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < count; ++row) {
      if (std::abs(g[row][col]) > std::abs(g[pivot][col])) pivot = row;
    }
    std::swap(g[col], g[pivot]);
    if (std::abs(g[col][col]) < 1e-12) return {};
    for (std::size_t row = 0; row < count; ++row) {
      if (row == col) continue;
      const double factor = g[row][col] / g[col][col];
      for (std::size_t k = col; k < 4; ++k) g[row][k] -= factor * g[col][k];
    }
  }
  Point3 m;
  // After the row swaps row i still pairs with column i, whose coefficient is that of rows[i].
  for (std::size_t i = 0; i < count; ++i) m = m + (g[i][3] / g[i][i]) * rows[i];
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
        inside_(0.5 * ends_.centre) {
    Classify();
    FindInnerCorners();
    FindKnees();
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
      return solids;
    }
    const std::vector<int> positions = precise::OrderedSeamPositions(ring_, seams_);
    for (std::size_t j = 0; j < positions.size(); ++j) {
      const int to = j + 1 < positions.size() ? positions[j + 1] : positions[0] + turn;
      solids.push_back(SolidBetween(positions[j], to, false));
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
      if (!diagonal) rulings.push_back(p);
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

  // A face of four corners (or three, two falling together): flat when they lie in one plane.
  void AddQuad(SmoothSolid& solid, Point3 a, Point3 b, Point3 c, Point3 d) const {
    std::vector<Point3> loop;
    for (const Point3 p : {a, b, c, d}) {
      if (loop.empty() || precise::Norm(p - loop.back()) > tolerance_) loop.push_back(p);
    }
    if (loop.size() > 1 && precise::Norm(loop.back() - loop.front()) <= tolerance_) loop.pop_back();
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
        knees_[Wrapped(rows.rulings[i])] = apex - half_ * rows.normals[i] + reach * along[i];
      }
    }
  }

  const Point3* KneeAt(int position) const {
    const auto at = knees_.find(Wrapped(position));
    return at == knees_.end() ? nullptr : &at->second;
  }

  void AddLoop(SmoothSolid& solid, const std::vector<Point3>& points) const {
    std::vector<Point3> loop;
    for (const Point3 p : points) {
      if (loop.empty() || precise::Norm(p - loop.back()) > tolerance_) loop.push_back(p);
    }
    if (loop.size() > 1 && precise::Norm(loop.back() - loop.front()) <= tolerance_) loop.pop_back();
    if (loop.size() >= 3) solid.faces.push_back({true, std::move(loop), {}, {}});
  }

  // The cut across the sheet along a seam's ruling.
  void AddSeamFace(SmoothSolid& solid, int position, const Offsets& o) const {
    if (const Point3* knee = KneeAt(position)) {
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
        std::vector<Point3> inner{a.inner_rect};
        if (const Point3* knee = KneeAt(g.from)) inner.push_back(*knee);
        inner.push_back(a.inner_top);
        inner.push_back(b.inner_top);
        if (const Point3* knee = KneeAt(g.to)) inner.push_back(*knee);
        inner.push_back(b.inner_rect);
        AddLoop(solid, inner);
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
        bool knees = true;
        for (std::size_t i = 0; i < rows.rulings.size(); ++i) {
          const Offsets& o = rows.offsets[i];
          row[0].push_back(o.outer_rect);
          row[1].push_back(o.outer_top);
          row[2].push_back(o.inner_rect);
          row[3].push_back(o.inner_top);
          const Point3* knee = KneeAt(rows.rulings[i]);
          knees = knees && knee != nullptr;
          if (knee != nullptr) row[4].push_back(*knee);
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
    return solid;
  }

  precise::NeutralPiece neutral_;
  precise::EndCurves ends_;
  precise::Ring ring_;
  std::vector<std::string> seams_;
  double half_;
  double tolerance_;
  Point3 inside_;
  std::vector<bool> flat_;
  std::vector<Point3> plane_;
  std::map<std::tuple<double, double, double>, Point3> inner_corners_;
  std::map<int, Point3> knees_;  // by ring position within one turn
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

SmoothModel SmoothModelOf(const precise::FlatPattern& pattern) {
  return {ProductName(pattern.input()), SmoothBuilder(pattern).Solids()};
}

}  // namespace exports
