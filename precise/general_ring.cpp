// Building the general ring: the stations where either end's touching set is a straight, and the
// rulings between them.
#include "general_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "end_curves.h"
#include "unrolling.h"

namespace precise {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kQuarter = kPi / 2;

// Two normal angles this close are one station (a straight of the oval parallel to a side).
constexpr double kSameAngle = 1e-9;

// The rulings between two stations keep this far inside their normal angles (radians), so that a
// sharp corner's fan never reaches the next corner by rounding.
constexpr double kStationMargin = 1e-9;

// The sign change of f between lo and hi (f(lo) and f(hi) of opposite signs), by halving.
template <typename F>
double RootBetween(F f, double lo, double hi) {
  const bool rising = f(lo) < 0;
  for (int i = 0; i < 64; ++i) {
    const double mid = (lo + hi) / 2;
    if (mid <= lo || mid >= hi) break;
    ((f(mid) < 0) == rising ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The corners counter-clockwise from x- (B1, A1, A, B) as the drawing numbers them (A 0, B 1,
// A1 2, B1 3), and the sides' names and middles' names.
constexpr int kCornerAfterSide[4] = {3, 2, 0, 1};
const char* const kSideMiddle[4] = {"C", "D1", "1", "D"};
const char* const kCornerName[4] = {"B1", "A1", "A", "B"};

// Where the two ends' touching sets are found for one plane of the sheet.
struct Station {
  double phi = 0;             // the rectangle's outward normal angle, π..3π from x-
  double theta = 0;           // the round end's, unwrapped to follow phi
  int side = -1;              // 0..3 (x-, y-, x+, y+) when the lower end touches along a side
  int face = -1;              // the same when the upper end touches along a straight
  Point3 rect_from, rect_to;  // the rectangle's touching set, counter-clockwise
  Point3 top_from, top_to;    // the round end's
};

class GeneralRingBuilder {
 public:
  GeneralRingBuilder(const NeutralPiece& piece, int n)
      : ends_(EndCurvesOf(piece)),
        parallel_(piece.tilt_x == 0 && piece.tilt_y == 0),
        seams_on_upper_(piece.lower == EndKind::Round && piece.upper == EndKind::Rect &&
                        ends_.half_flat > 0 && ends_.half_v > 0),
        upper_rect_(piece.upper == EndKind::Rect),
        n_(n) {
    ring_.n = n;
    ring_.general = true;
    ring_.cone = ConeUnrollingOf(piece);
    // About 4n rulings round the round end and as many round rounded corners, with diagonals.
    const std::size_t expected = static_cast<std::size_t>(16 * n + 32);
    ring_.space.reserve(expected);
    ring_.names.reserve(expected);
    ring_.rulings.reserve(expected);
  }

  Ring Run() {
    std::vector<Station> stations = Stations();
    // One turn from the middle of x- back to it: the x- station is there twice.
    Station closing = stations.front();
    closing.phi += 2 * kPi;
    closing.theta += 2 * kPi;
    stations.push_back(closing);
    for (std::size_t i = 0; i < stations.size(); ++i) {
      if (i > 0) Between(stations[i - 1], stations[i]);
      Visit(stations[i], i == 0 ? 1 : i + 1 == stations.size() ? -1 : 0);
    }
    // The end of the turn is its start: the same points (the ruling before it too, where the x-
    // side has no length and its middle is that ruling's rectangle point).
    Ruling& last = ring_.rulings.back();
    Ruling& before = ring_.rulings[ring_.rulings.size() - 2];
    if (Same(ring_.space[static_cast<std::size_t>(before.rect)],
             ring_.space[static_cast<std::size_t>(ring_.rulings.front().rect)])) {
      before.rect = ring_.rulings.front().rect;
    }
    last = ring_.rulings.front();
    if (upper_rect_) NameUpperRectangle(stations);
    return std::move(ring_);
  }

 private:
  // The plane of the sheet through the rectangle's tangent line at normal angle phi (touching at
  // rect_point): its unit normal, turned up from the outward normal until it touches the round end.
  Point3 PlaneOfRect(double phi, Point3 rect_point) const {
    // Along the normals out + t·up the gap RoundSupport − N·rect_point is convex in t, rises at
    // the rate of the round end's touching point's height (above z = 0), and changes sign once:
    // Newton's steps from above it come down on the root without passing it.
    const Point3 out{std::cos(phi), std::sin(phi), 0};
    const Point3 up{0, 0, 1};
    const auto gap = [&](double t) {
      const Point3 n = out + t * up;
      return ends_.RoundSupport(n) - Dot(n, rect_point);
    };
    double t = 1;
    for (int i = 0; i < 64 && gap(t) < 0; ++i) t *= 2;
    for (int i = 0; i < 100; ++i) {
      const Point3 n = out + t * up;
      const double step = gap(t) / ends_.RoundTouch(n).z;
      if (!(step > 1e-15 * (1 + std::abs(t)))) break;
      t -= step;
    }
    return out + t * up;
  }

  // The plane of the sheet through the upper end's straight whose outward normal in its plane is
  // `out`, `reach` from the centre.
  Point3 PlaneOfStraight(Point3 out, double reach) const {
    const Point3 on = ends_.centre + reach * out;
    const auto normal = [&](double chi) {
      return std::cos(chi) * out + std::sin(chi) * ends_.normal;
    };
    const auto gap = [&](double chi) {
      const Point3 n = normal(chi);
      return ends_.RectSupport(n) - Dot(n, on);
    };
    return normal(RootBetween(gap, -kQuarter, kQuarter));
  }

  double ThetaOf(Point3 plane) const {
    return std::atan2(Dot(plane, ends_.v), Dot(plane, ends_.u));
  }

  // The round end's normal angle on the plane through the rectangle's tangent at phi.
  double ThetaAt(double phi) const {
    if (parallel_) return phi;  // parallel tangents
    return ThetaOf(PlaneOfRect(phi, ends_.RectPoint(phi)));
  }

  // The corner centres either side of a straight whose normal angle is `angle`.
  Point3 RectEnd(double angle, double towards) const {
    const double corner = angle + towards * kQuarter / 2;
    const Point3 centre{std::cos(corner) > 0 ? ends_.half_x : -ends_.half_x,
                        std::sin(corner) > 0 ? ends_.half_y : -ends_.half_y, 0};
    return centre + ends_.r * Point3{std::cos(angle), std::sin(angle), 0};
  }
  Point3 TopEnd(double theta, double towards) const {
    const double corner = theta + towards * kQuarter / 2;
    const double end = std::cos(corner) > 0 ? 1 : -1;
    double across = ends_.radius * std::sin(theta);
    if (ends_.half_v != 0) across += (std::sin(corner) > 0 ? 1 : -1) * ends_.half_v;
    return ends_.centre + (ends_.radius * std::cos(theta) + end * ends_.half_flat) * ends_.u +
           across * ends_.v;
  }

  static double Unwrapped(double angle, double near) {
    while (angle < near - kPi) angle += 2 * kPi;
    while (angle > near + kPi) angle -= 2 * kPi;
    return angle;
  }

  std::vector<Station> Stations() const {
    std::vector<Station> stations;
    for (int side = 0; side < 4; ++side) {
      Station s;
      s.phi = kPi + side * kQuarter;
      s.side = side;
      s.rect_from = RectEnd(s.phi, -1);
      s.rect_to = RectEnd(s.phi, 1);
      s.theta = parallel_ ? s.phi : Unwrapped(ThetaOf(PlaneOfRect(s.phi, s.rect_from)), s.phi);
      s.top_from = s.top_to = ends_.RoundPoint(s.theta);
      stations.push_back(s);
    }
    // The upper end's straights: along u facing ±v (an oval's, a rectangle's), along v facing ±u
    // (a rectangle's), as faces x-, y-, x+, y+.
    const struct {
      int face;
      double theta;
      Point3 out;
      double reach;
      double length;
    } straights[] = {
        {3, kQuarter, ends_.v, ends_.radius + ends_.half_v, ends_.half_flat},
        {1, -kQuarter, -1 * ends_.v, ends_.radius + ends_.half_v, ends_.half_flat},
        {2, 0, ends_.u, ends_.radius + ends_.half_flat, ends_.half_v},
        {0, kPi, -1 * ends_.u, ends_.radius + ends_.half_flat, ends_.half_v},
    };
    for (const auto& straight : straights) {
      if (straight.length > 0) {
        const double theta = straight.theta;
        double phi = theta;  // parallel planes: the lower end's sides facing the same way
        if (!parallel_) {
          const Point3 plane = PlaneOfStraight(straight.out, straight.reach);
          phi = std::atan2(plane.y, plane.x);
        }
        while (phi < kPi - kSameAngle) phi += 2 * kPi;
        while (phi >= 3 * kPi - kSameAngle) phi -= 2 * kPi;
        auto at = std::find_if(stations.begin(), stations.end(), [phi](const Station& s) {
          return std::abs(s.phi - phi) <= kSameAngle;
        });
        if (at == stations.end()) {
          Station s;
          s.phi = phi;
          s.rect_from = s.rect_to = ends_.RectPoint(phi);
          at = stations.insert(
              std::upper_bound(stations.begin(), stations.end(), phi,
                               [](double p, const Station& t) { return p < t.phi; }),
              s);
        }
        at->face = straight.face;
        at->theta = Unwrapped(theta, at->phi);
        at->top_from = TopEnd(theta, -1);
        at->top_to = TopEnd(theta, 1);
      }
    }
    if (seams_on_upper_) {
      // The turn starts at the upper end's x- face, where its x- seam lies.
      const auto start = std::find_if(stations.begin(), stations.end(),
                                      [](const Station& s) { return s.face == 0; });
      for (auto at = stations.begin(); at != start; ++at) {
        at->phi += 2 * kPi;
        at->theta += 2 * kPi;
      }
      std::rotate(stations.begin(), start, stations.end());
    }
    return stations;
  }

  int AddPoint(Point3 p, const char* name = "") {
    ring_.space.push_back(p);
    ring_.names.emplace_back(name);
    return static_cast<int>(ring_.space.size()) - 1;
  }

  static bool Same(Point3 p, Point3 q) { return p == q; }

  // Adds the ruling from p to q; a strip where both ends move is split by its diagonal. Returns
  // the ruling's position, or nothing when neither end moved.
  std::optional<int> Push(Point3 p, Point3 q, const char* rect_name = "") {
    const bool rect_moves = rect_ < 0 || !Same(p, ring_.space[static_cast<std::size_t>(rect_)]);
    const bool top_moves = top_ < 0 || !Same(q, ring_.space[static_cast<std::size_t>(top_)]);
    // A side of no length: its middle is the point already there.
    if (!rect_moves && *rect_name != '\0') ring_.names[static_cast<std::size_t>(rect_)] = rect_name;
    if (!rect_moves && !top_moves) return std::nullopt;
    if (top_moves) top_ = AddPoint(q);
    if (rect_moves && !ring_.rulings.empty() && top_moves) {
      ring_.rulings.push_back({rect_, top_});  // the diagonal
    }
    if (rect_moves) rect_ = AddPoint(p, rect_name);
    ring_.rulings.push_back({rect_, top_});
    return static_cast<int>(ring_.rulings.size()) - 1;
  }

  // A ruling of the current corner's fan: counted for its bend lines.
  void Counted(std::optional<int> position) {
    if (!position) return;
    Ruling& ruling = ring_.rulings[static_cast<std::size_t>(*position)];
    ruling.corner = corner_;
    ruling.step = step_++;
    corner_rulings_.push_back(*position);
  }

  void Seam(const std::string& name) {
    ring_.seam_positions.emplace_back(name, static_cast<int>(ring_.rulings.size()) - 1);
  }

  // The corner's fan is over: every counted ruling learns how many steps it has.
  void CloseCorner() {
    for (const int position : corner_rulings_) {
      Ruling& ruling = ring_.rulings[static_cast<std::size_t>(position)];
      ruling.steps = step_ - 1;
      ruling.order = ruling.step;
    }
    corner_rulings_.clear();
    step_ = 0;
  }

  // The rulings of a station: part = 1 from the middle of x- on, −1 up to it, 0 all.
  // The seams lie on the lower end's sides, or on the upper end's straights when only it has
  // corners.
  void Visit(const Station& s, int part) {
    const int named = seams_on_upper_ ? s.face : s.side;
    const char* middle_name = s.side >= 0 ? kSideMiddle[s.side] : "";
    if (named < 0) {
      Counted(Push(s.rect_from, s.top_from));
      if (s.side >= 0) Push(0.5 * (s.rect_from + s.rect_to), s.top_from, middle_name);
      Counted(Push(s.rect_to, s.top_to));
      return;
    }
    const Side at = kSides[static_cast<std::size_t>(named)];
    const std::string side = SideName(at);
    const std::string before = SideName(SideAfter(at, -1));
    const std::string after = SideName(SideAfter(at, 1));
    const std::string corner_before = CornerText(before, side);
    const std::string corner_after = CornerText(side, after);
    const Point3 middle = 0.5 * (s.rect_from + s.rect_to);
    const Point3 top_middle = 0.5 * (s.top_from + s.top_to);
    const bool top_straight = !Same(s.top_from, s.top_to);
    if (part <= 0) {
      // The side's first ruling closes the corner before it.
      Counted(Push(s.rect_from, s.top_from, ends_.r == 0 ? kCornerName[(named + 3) % 4] : ""));
      Seam(corner_before + "/" + side);
      CloseCorner();
      if (top_straight) Push(middle, s.top_from, middle_name);
      if (part < 0) {
        // The ring closes on its first ruling, the same line.
        Push(middle, top_middle, middle_name);
        return;
      }
    }
    Push(middle, top_middle, middle_name);
    Seam(side);
    if (named == 2) ring_.zero_top = top_;  // the upper end's point 0 faces x+
    if (top_straight) Push(s.rect_to, top_middle);
    // The side's last ruling opens the corner after it; where neither end has a straight here,
    // the station's one ruling is that ruling, and the fan before ends on it without owning it.
    corner_ = kCornerAfterSide[named];
    const std::optional<int> opening =
        Push(s.rect_to, s.top_to, ends_.r == 0 ? kCornerName[named] : "");
    Counted(opening ? opening : static_cast<int>(ring_.rulings.size()) - 1);
    Seam(corner_after + "/" + side);
  }

  // A rectangular upper end's points take the lower rectangle's names: its sharp corners and the
  // middles of its straights by their letters, every point round a rounded corner by its corner
  // and its step there counter-clockwise ("A.3").
  void NameUpperRectangle(const std::vector<Station>& stations) {
    const auto name_at = [this](Point3 p, const char* name) {
      for (const Ruling& r : ring_.rulings) {
        if (Same(ring_.space[static_cast<std::size_t>(r.top)], p)) {
          ring_.names[static_cast<std::size_t>(r.top)] = name;
          return;
        }
      }
    };
    for (const Station& s : stations) {
      if (s.face < 0) continue;
      if (ends_.radius == 0) {
        name_at(s.top_from, kCornerName[(s.face + 3) % 4]);
        name_at(s.top_to, kCornerName[s.face]);
      }
      name_at(0.5 * (s.top_from + s.top_to), kSideMiddle[s.face]);
    }
    int steps[4] = {0, 0, 0, 0};
    int previous = -1;
    for (std::size_t i = 0; i + 1 < ring_.rulings.size(); ++i) {
      const int top = ring_.rulings[i].top;
      if (top == previous) continue;
      previous = top;
      std::string& name = ring_.names[static_cast<std::size_t>(top)];
      if (!name.empty()) continue;
      const Point3 from_centre = ring_.space[static_cast<std::size_t>(top)] - ends_.centre;
      const bool right = Dot(from_centre, ends_.u) > 0;
      const bool far = Dot(from_centre, ends_.v) > 0;
      // A (+u, +v), B (−u, +v), A1 (+u, −v), B1 (−u, −v), as kCornerName counts them.
      const int corner = far ? (right ? 2 : 3) : (right ? 1 : 0);
      name = std::string(kCornerName[corner]) + "." + std::to_string(steps[corner]++);
    }
  }

  static std::string CornerText(const std::string& p, const std::string& q) {
    // "x+y+": the x side's name first.
    return p[0] == 'x' ? p + q : q + p;
  }

  // The plane of the sheet through the round end's tangent at normal angle theta: its unit
  // normal, turned down from the round end's outward normal until it touches the rectangle.
  Point3 PlaneOfRound(double theta) const {
    // As in PlaneOfRect with the ends' parts swapped: along out − t·normal the gap is convex in
    // t and rises at the rate of the round point's height above the rectangle's touching point.
    const Point3 out = std::cos(theta) * ends_.u + std::sin(theta) * ends_.v;
    const Point3 round_point = ends_.RoundPoint(theta);
    const auto plane = [&](double t) { return out - t * ends_.normal; };
    const auto gap = [&](double t) {
      const Point3 n = plane(t);
      return ends_.RectSupport(n) - Dot(n, round_point);
    };
    double t = 1;
    for (int i = 0; i < 64 && gap(t) < 0; ++i) t *= 2;
    for (int i = 0; i < 100; ++i) {
      const Point3 n = plane(t);
      const Point3 touch = ends_.RectPoint(std::atan2(n.y, n.x));
      const double step = gap(t) / Dot(ends_.normal, round_point - touch);
      if (!(step > 1e-15 * (1 + std::abs(t)))) break;
      t -= step;
    }
    return plane(t);
  }

  // The rulings strictly between two stations: evenly in the rectangle's normal angle, and between
  // those, where the round end's normal angle runs faster (a steep tilt sweeps a long arc of it in
  // a short turn of the rectangle's), more evenly in the round end's, so that neither end's step
  // is long.
  void Between(const Station& a, const Station& b) {
    const auto steps_over = [this](double span) {
      return std::max(1, static_cast<int>(std::ceil(n_ * span / kQuarter - 1e-9)));
    };
    // The rulings' angles run one way on both ends; rounding must neither turn one back, which
    // would fold a triangle, nor carry a sharp corner's fan onto the next corner.
    const double lowest = a.phi + kStationMargin;
    const double highest = b.phi - kStationMargin;
    // Each end's steps by arc length: the end of the larger corner radius takes about n a quarter
    // turn, the other as many as its arcs' length asks (none where its corners are sharp), so that
    // no step is a sliver that rounding would flatten.
    const double larger = std::max(ends_.r, ends_.radius);
    const double rect_share = larger > 0 ? ends_.r / larger : 1;
    const double round_share = larger > 0 ? ends_.radius / larger : 1;
    const int steps = steps_over(rect_share * (b.phi - a.phi));
    double phi_before = lowest;
    double theta_before = a.theta;
    for (int j = 1; j <= steps; ++j) {
      const double phi = j < steps ? a.phi + (b.phi - a.phi) * j / steps : highest;
      const double theta =
          j < steps ? std::clamp(Unwrapped(ThetaAt(phi), theta_before), theta_before, b.theta)
                    : b.theta;
      const int round_steps = steps_over(round_share * (theta - theta_before));
      for (int i = 1; i < round_steps; ++i) {
        const double between = theta_before + (theta - theta_before) * i / round_steps;
        const Point3 plane = PlaneOfRound(between);
        const double at = std::clamp(Unwrapped(std::atan2(plane.y, plane.x), phi), phi_before, phi);
        phi_before = at;
        Counted(Push(ends_.RectPoint(at), ends_.RoundPoint(between)));
      }
      if (j < steps) Counted(Push(ends_.RectPoint(phi), ends_.RoundPoint(theta)));
      phi_before = phi;
      theta_before = theta;
    }
  }

  EndCurves ends_;
  bool parallel_;
  bool seams_on_upper_;
  bool upper_rect_;
  int n_;
  Ring ring_;
  int rect_ = -1;
  int top_ = -1;
  int corner_ = -1;
  int step_ = 0;
  std::vector<int> corner_rulings_;
};

}  // namespace

Ring MakeGeneralRing(const NeutralPiece& piece, int n) {
  return GeneralRingBuilder(piece, n).Run();
}

}  // namespace precise
