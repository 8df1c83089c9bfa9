// Placing a fitting's pieces along the bend. A round elbow of N pieces turns through A in gores of
// θ = A/(N − 1): piece k's axis is the tangent of the centre line at the angle k·θ, and its joints
// lie in the planes through the bend's axis at (k ∓ 1/2)·θ, so that two neighbours share each
// joint plane exactly and their cut edges meet on one ellipse.
#include "formed_fitting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace precise {
namespace {

constexpr double kPi = std::numbers::pi;
// The chords round a pipe and along an arc leave a sagitta of at most this (mm), and are at most
// kLongestChord long, as the patterns' curved edges are.
constexpr double kChordSagitta = 0.01;
constexpr double kLongestChord = 10;

const Point3 kBendAxis{0, 0, 1};

// Steps along an arc of radius r through the angle a (radians), each chord within the sagitta.
int ArcSteps(double r, double a) {
  const double chord = std::min(kLongestChord, std::sqrt(8 * kChordSagitta * r));
  return std::max(4, static_cast<int>(std::ceil(r * a / chord)));
}

Point3 Radial(double angle) { return {std::cos(angle), std::sin(angle), 0}; }
Point3 Tangent(double angle) { return {-std::sin(angle), std::cos(angle), 0}; }

// A turn about an axis through a point; an offset's second elbow is its first turned so.
struct Turn {
  Point3 centre;
  Point3 axis = kBendAxis;
  double angle = 0;

  Point3 Direction(Point3 v) const {
    // Rodrigues' formula.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return c * v + s * Cross(axis, v) + (1 - c) * Dot(axis, v) * axis;
  }
  Point3 Point(Point3 p) const { return centre + Direction(p - centre); }
};

// Which way each triangle faces: counter-clockwise seen from outside when the mesh encloses a
// positive volume; turned round otherwise.
void FaceOutwards(SolidMesh& mesh) {
  double volume6 = 0;
  for (const auto& t : mesh.triangles) {
    const Point3 a = mesh.points[static_cast<std::size_t>(t[0])];
    const Point3 b = mesh.points[static_cast<std::size_t>(t[1])];
    const Point3 c = mesh.points[static_cast<std::size_t>(t[2])];
    volume6 += Dot(a, Cross(b, c));
  }
  if (volume6 < 0) {
    for (auto& t : mesh.triangles) std::swap(t[1], t[2]);
  }
}

// Where the line through p along the axis meets the plane.
Point3 OnPlane(Point3 p, Point3 axis, const BoundingPlane& plane) {
  return p + Dot(plane.point - p, plane.normal) / Dot(axis, plane.normal) * axis;
}

// The tube's rings on both planes, outer and inner, joined: the outer and inner surfaces and the
// two end faces between their rings.
SolidMesh TubeMesh(const TubeSheet& tube) {
  const double chord = std::min(kLongestChord, std::sqrt(8 * kChordSagitta * tube.outer));
  const int n = std::max(16, static_cast<int>(std::ceil(2 * kPi * tube.outer / chord / 4)) * 4);
  // Any unit vector across the axis starts the turn round it.
  const Point3 across =
      std::abs(tube.axis.z) < 0.9 ? Unit(Cross(tube.axis, kBendAxis)) : Point3{1, 0, 0};
  const Point3 u = Unit(Cross(across, tube.axis));
  const Point3 w = Cross(tube.axis, u);
  SolidMesh mesh;
  // Rings: outer below, outer above, inner below, inner above; n points each.
  for (const double r : {tube.outer, tube.inner}) {
    for (const BoundingPlane& end : tube.ends) {
      for (int i = 0; i < n; ++i) {
        const double phi = 2 * kPi * i / n;
        const Point3 p = tube.axis_point + r * std::cos(phi) * u + r * std::sin(phi) * w;
        mesh.points.push_back(OnPlane(p, tube.axis, end));
      }
    }
  }
  const auto at = [n](int ring, int i) { return ring * n + (i % n); };
  for (int i = 0; i < n; ++i) {
    const int j = i + 1;
    const auto quad = [&](int a, int b, int c, int d) {
      mesh.triangles.push_back({a, b, c});
      mesh.triangles.push_back({a, c, d});
    };
    quad(at(0, i), at(0, j), at(1, j), at(1, i));  // outer
    quad(at(2, i), at(3, i), at(3, j), at(2, j));  // inner
    quad(at(0, i), at(2, i), at(2, j), at(0, j));  // the end below
    quad(at(1, i), at(1, j), at(3, j), at(3, i));  // the end above
  }
  FaceOutwards(mesh);
  return mesh;
}

// The section at each station along the collars and the arc, its sides joined station to station
// and both ends closed.
SolidMesh SweptMesh(const SweptSheet& sheet) {
  double reach = 0;  // the section's farthest corner from the axis
  for (const Point3& c : sheet.section) {
    const Point3 off = c - sheet.centre;
    reach = std::max(reach, Norm(off - Dot(off, sheet.axis) * sheet.axis));
  }
  const int steps = sheet.sweep > 0 ? ArcSteps(reach, sheet.sweep) : 0;
  // The duct's direction where the turn starts: the turn carries the section's points round.
  const Point3 first = sheet.section.front() - sheet.centre;
  const Point3 start = Unit(Cross(sheet.axis, first - Dot(first, sheet.axis) * sheet.axis));
  std::vector<std::array<Point3, 4>> stations;
  const auto turned = [&](double angle, Point3 shift) {
    const Turn turn{sheet.centre, sheet.axis, angle};
    std::array<Point3, 4> station;
    for (std::size_t c = 0; c < 4; ++c) station[c] = turn.Point(sheet.section[c]) + shift;
    return station;
  };
  if (sheet.before > 0) stations.push_back(turned(0, -sheet.before * start));
  for (int k = 0; k <= steps; ++k)
    stations.push_back(turned(sheet.sweep * k / std::max(steps, 1), {}));
  if (sheet.after > 0) {
    const Point3 end = Turn{{}, sheet.axis, sheet.sweep}.Direction(start);
    stations.push_back(turned(sheet.sweep, sheet.after * end));
  }
  SolidMesh mesh;
  for (const auto& station : stations) {
    for (const Point3& p : station) mesh.points.push_back(p);
  }
  const int last = static_cast<int>(stations.size()) - 1;
  for (int s = 0; s < last; ++s) {
    for (int c = 0; c < 4; ++c) {
      const int d = (c + 1) % 4;
      mesh.triangles.push_back({4 * s + c, 4 * (s + 1) + c, 4 * (s + 1) + d});
      mesh.triangles.push_back({4 * s + c, 4 * (s + 1) + d, 4 * s + d});
    }
  }
  // The ends run each side the other way from the side faces beside it.
  mesh.triangles.push_back({0, 1, 2});
  mesh.triangles.push_back({0, 2, 3});
  mesh.triangles.push_back({4 * last, 4 * last + 3, 4 * last + 2});
  mesh.triangles.push_back({4 * last, 4 * last + 2, 4 * last + 1});
  FaceOutwards(mesh);
  return mesh;
}

// The index of the fitting's distinct piece of this role whose count is not yet used up, in the
// order along the duct.
class PatternPicker {
 public:
  explicit PatternPicker(const Fitting& fitting) : fitting_(fitting) {
    for (const FittingPiece& piece : fitting.pieces) left_.push_back(piece.count);
  }
  std::size_t Next(PieceRole role, double collar) {
    std::size_t best = fitting_.pieces.size();
    for (std::size_t k = 0; k < fitting_.pieces.size(); ++k) {
      const FittingPiece& piece = fitting_.pieces[k];
      if (piece.role != role || left_[k] == 0) continue;
      if (best == fitting_.pieces.size() ||
          std::abs(piece.collar - collar) < std::abs(fitting_.pieces[best].collar - collar)) {
        best = k;
      }
    }
    if (best < left_.size()) --left_[best];
    return best < fitting_.pieces.size() ? best : 0;
  }

 private:
  const Fitting& fitting_;
  std::vector<int> left_;
};

struct Placed {
  PieceRole role;
  double collar = 0;
  std::string suffix;  // "cheek 2"; a round elbow's pieces are named by NameRoundPieces
  std::variant<TubeSheet, SweptSheet> sheet;
};

// An elbow's pieces in the order along the duct: "end 1", "gore 1", …, "end 2"; a rectangular
// one's keep their names.
void NameRoundPieces(std::vector<Placed>& elbow, const std::string& before) {
  int gore = 0;
  for (std::size_t k = 0; k < elbow.size(); ++k) {
    if (elbow[k].role == PieceRole::Gore) {
      elbow[k].suffix = before + "gore " + std::to_string(++gore);
    } else if (elbow[k].role == PieceRole::End) {
      elbow[k].suffix = before + (k == 0 ? "end 1" : "end 2");
    } else {
      elbow[k].suffix = before + elbow[k].suffix;
    }
  }
}

// One round elbow's pieces, the first end piece's square end at the start of the bend (less its
// collar), through the last end piece's collar.
std::vector<Placed> RoundElbow(const Fitting& fitting) {
  const ElbowInput& in = fitting.input;
  const double rn = fitting.neutral_diameter / 2;
  const double half = in.S / 2;
  const double a = fitting.angle * kPi / 180;
  const int n = in.pieces;
  const double theta = a / (n - 1);
  std::vector<Placed> placed;
  for (int k = 0; k < n; ++k) {
    const double mid = k * theta;
    TubeSheet tube{.axis_point = in.radius * Radial(mid),
                   .axis = Tangent(mid),
                   .inner = rn - half,
                   .outer = rn + half,
                   .ends = {}};
    const bool first = k == 0;
    const bool last = k == n - 1;
    tube.ends[0] = first ? BoundingPlane{tube.axis_point - in.straight_a * tube.axis, -tube.axis}
                         : BoundingPlane{{}, -Tangent(mid - theta / 2)};
    tube.ends[1] = last ? BoundingPlane{tube.axis_point + in.straight_b * tube.axis, tube.axis}
                        : BoundingPlane{{}, Tangent(mid + theta / 2)};
    const PieceRole role = first || last ? PieceRole::End : PieceRole::Gore;
    placed.push_back({role, first ? in.straight_a : last ? in.straight_b : 0, {}, tube});
  }
  return placed;
}

// The rectangular elbow's cheeks and wrappers, each its section at the start of the bend swept
// through it with the collars.
std::vector<Placed> RectElbow(const Fitting& fitting) {
  const ElbowInput& in = fitting.input;
  const double half = in.S / 2;
  const double w = fitting.neutral_width;
  const double b = fitting.neutral_depth;
  const double ri = in.radius - w / 2;
  const double ro = in.radius + w / 2;
  // The section's corners in the plane y = 0, counter-clockwise seen along +y.
  const auto box = [](double x0, double x1, double z0, double z1) {
    return std::array<Point3, 4>{{{x0, 0, z1}, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}}};
  };
  const auto swept = [&](std::array<Point3, 4> section) {
    return SweptSheet{.centre = {},
                      .axis = kBendAxis,
                      .section = section,
                      .sweep = fitting.angle * kPi / 180,
                      .before = in.straight_a,
                      .after = in.straight_b};
  };
  return {
      {PieceRole::Cheek, 0, "cheek 1", swept(box(ri, ro, -b / 2 - half, -b / 2 + half))},
      {PieceRole::Cheek, 0, "cheek 2", swept(box(ri, ro, b / 2 - half, b / 2 + half))},
      {PieceRole::Throat, 0, "throat", swept(box(ri - half, ri + half, -b / 2, b / 2))},
      {PieceRole::Heel, 0, "heel", swept(box(ro - half, ro + half, -b / 2, b / 2))},
  };
}

// Where one elbow's duct leaves it, and its direction there.
Point3 ElbowExit(const Fitting& fitting) {
  const double a = fitting.angle * kPi / 180;
  return fitting.input.radius * Radial(a) + fitting.input.straight_b * Tangent(a);
}

void TurnSheet(std::variant<TubeSheet, SweptSheet>& sheet, const Turn& turn) {
  if (auto* tube = std::get_if<TubeSheet>(&sheet)) {
    tube->axis_point = turn.Point(tube->axis_point);
    tube->axis = turn.Direction(tube->axis);
    for (BoundingPlane& end : tube->ends) {
      end.point = turn.Point(end.point);
      end.normal = turn.Direction(end.normal);
    }
  } else {
    auto& swept = std::get<SweptSheet>(sheet);
    swept.centre = turn.Point(swept.centre);
    swept.axis = turn.Direction(swept.axis);
    for (Point3& c : swept.section) c = turn.Point(c);
  }
}

// The least thickness the throat leaves a piece's layers: a layer that reaches the bend's axis
// folds there.
std::string Refusal(const Fitting& fitting) {
  const ElbowInput& in = fitting.input;
  const double reach =
      in.shape == ElbowShape::Rect ? fitting.neutral_width / 2 : fitting.neutral_diameter / 2;
  if (in.radius - reach > in.S / 2) return {};
  return "--radius: у горловины внутренний слой листа доходит до оси поворота: радиус колена "
         "по оси должен превышать половину сечения по нейтральному слою больше чем на S/2";
}

}  // namespace

FormedFittingResult FormFitting(const Fitting& fitting, const std::string& caption) {
  FormedFittingResult result;
  if (fitting.kind != "elbow" && fitting.kind != "offset") {
    result.refusal = "согнутое изделие строится для колена и утки";
    return result;
  }
  result.refusal = Refusal(fitting);
  if (!result.refusal.empty()) return result;
  const bool rect = fitting.input.shape == ElbowShape::Rect;
  const std::vector<Placed> elbow = rect ? RectElbow(fitting) : RoundElbow(fitting);
  std::vector<Placed> placed;
  if (fitting.kind != "offset") {
    placed = elbow;
    NameRoundPieces(placed, "");
  } else {
    const double a = fitting.angle * kPi / 180;
    const Point3 exit = ElbowExit(fitting);
    const Point3 along = Tangent(a);
    std::vector<Placed> first = elbow;
    NameRoundPieces(first, "elbow 1 ");
    placed = first;
    const auto straight =
        std::find_if(fitting.pieces.begin(), fitting.pieces.end(),
                     [](const FittingPiece& p) { return p.role == PieceRole::Straight; });
    // The elbows' inner collars are part of the straight M between their joint planes.
    const double between = fitting.straight - 2 * fitting.input.straight_b;
    if (straight != fitting.pieces.end() && rect) {
      result.refusal = "объемная модель прямоугольной утки с прямым участком между коленами "
                       "не строится";
      return result;
    }
    if (straight != fitting.pieces.end()) {
      const ElbowInput& in = fitting.input;
      const double rn = fitting.neutral_diameter / 2;
      TubeSheet tube{.axis_point = exit,
                     .axis = along,
                     .inner = rn - in.S / 2,
                     .outer = rn + in.S / 2,
                     .ends = {BoundingPlane{exit, -along},
                              BoundingPlane{exit + between * along, along}}};
      placed.push_back({PieceRole::Straight, between, "straight", tube});
    }
    // The second elbow is the first turned half a turn about the middle of the straight; along
    // the duct its pieces come in the reverse order.
    const Turn turn{exit + std::max(0.0, between) / 2 * along, kBendAxis, kPi};
    std::vector<Placed> second(elbow.rbegin(), elbow.rend());
    for (Placed& piece : second) TurnSheet(piece.sheet, turn);
    NameRoundPieces(second, "elbow 2 ");
    placed.insert(placed.end(), second.begin(), second.end());
  }
  result.fitting.product = caption;
  PatternPicker picker(fitting);
  for (const Placed& piece : placed) {
    FormedFittingPiece formed{.name = caption + " " + piece.suffix,
                              .role = piece.role,
                              .pattern = picker.Next(piece.role, piece.collar),
                              .sheet = piece.sheet,
                              .mesh = {}};
    formed.mesh = std::holds_alternative<TubeSheet>(piece.sheet)
                      ? TubeMesh(std::get<TubeSheet>(piece.sheet))
                      : SweptMesh(std::get<SweptSheet>(piece.sheet));
    result.fitting.pieces.push_back(std::move(formed));
  }
  return result;
}

}  // namespace precise
