// Unrolling the triangulated surface: each new point is the meeting point of two circles round
// points already placed, on the side that keeps every triangle turning counter-clockwise.
#include "unrolling.h"

#include <cmath>
#include <numbers>

#include "circle_meeting.h"
#include "dimension_reference.h"
#include "no_pattern.h"

namespace precise {

const char* const kNamedText[kNamedCount] = {"1", "A", "B", "C", "A1", "B1", "C1"};

std::optional<ConeUnrolling> ConeUnrollingOf(const NeutralPiece& piece) {
  if (piece.lower != EndKind::Round || piece.upper != EndKind::Round || piece.lower_F != 0 ||
      piece.F != 0 || piece.offset_x != 0 || piece.offset_y != 0 || piece.tilt_x != 0 ||
      piece.tilt_y != 0 || piece.lower_D == piece.Dn) {
    return std::nullopt;
  }
  // The slant height, and along it the apex where the two ends' circles would shrink to a point:
  // similar triangles put each end at slant·D/(D_lower − D_upper) from it.
  const double drop = (piece.lower_D - piece.Dn) / 2;
  const double slant = std::hypot(piece.H, drop);
  const double spread = piece.lower_D - piece.Dn;
  return ConeUnrolling{.lower = slant * piece.lower_D / spread,
                       .upper = slant * piece.Dn / spread,
                       .k = drop / slant};
}

NeutralPiece NeutralPieceOf(const PieceInput& piece) {
  const NeutralRectangle rect =
      NeutralRectangleOf(piece.rect_reference, piece.S, piece.L1, piece.L2, piece.corner_radius);
  NeutralPiece neutral{.S = piece.S,
                       .H = piece.H,
                       .Dn = NeutralDiameterOf(piece.round_reference, piece.S, piece.Dv),
                       .L1 = rect.L1,
                       .L2 = rect.L2,
                       .offset_x = piece.offset_x,
                       .offset_y = piece.offset_y,
                       .r = rect.r,
                       .F = NeutralFlatOf(piece.round_reference, piece.flat),
                       .tilt_x = piece.tilt_x,
                       .tilt_y = piece.tilt_y,
                       .lower = piece.lower,
                       .upper = piece.upper};
  if (piece.lower == EndKind::Round) {
    neutral.lower_D = NeutralDiameterOf(piece.round_reference, piece.S, piece.lower_D);
    neutral.lower_F = NeutralFlatOf(piece.round_reference, piece.lower_flat);
  }
  if (piece.upper == EndKind::Rect) {
    const NeutralRectangle upper = NeutralRectangleOf(piece.rect_reference, piece.S, piece.upper_L1,
                                                      piece.upper_L2, piece.upper_corner_radius);
    neutral.upper_L1 = upper.L1;
    neutral.upper_L2 = upper.L2;
    neutral.upper_r = upper.r;
  }
  return neutral;
}

namespace {

// Arc points k and −k of n divisions, at plan angles ±k·step: the cosine and sine of k·step
// worked once, those of −k·step the same with the sine's sign turned, exactly.
void SetArcPoints(const NeutralPiece& piece, int n, int k, double step, Point3* points) {
  const double radius = piece.Dn / 2;
  const double angle = k * step;
  const double cos_a = std::cos(angle);
  const double sin_a = std::sin(angle);
  points[2 * n + k] = {piece.offset_x + radius * cos_a, piece.offset_y + radius * sin_a, piece.H};
  points[2 * n - k] = {piece.offset_x + radius * cos_a, piece.offset_y + radius * -sin_a, piece.H};
}

// FillArcPoints for n divisions (n even) beside the same piece's construction with n / 2: the
// angle of arc point 2j is that of the coarser's point j to the last bit, as the step of n
// divisions is exactly half the coarser's, so only the odd points are worked.
void FillArcPointsBetween(const NeutralPiece& piece, int n, const Construction& coarser,
                          Point3* points) {
  const double step = std::numbers::pi / 2 / n;
  for (int k = 0; k <= 2 * n; ++k) {
    if (k % 2 != 0) {
      SetArcPoints(piece, n, k, step, points);
      continue;
    }
    points[2 * n + k] = coarser.space[static_cast<std::size_t>(coarser.Arc(k / 2))];
    points[2 * n - k] = coarser.space[static_cast<std::size_t>(coarser.Arc(-k / 2))];
  }
}

}  // namespace

void FillArcPoints(const NeutralPiece& piece, int n, Point3* points) {
  const double step = std::numbers::pi / 2 / n;
  for (int k = 0; k <= 2 * n; ++k) SetArcPoints(piece, n, k, step, points);
}

namespace {

// The unrolling's triangles and where each new point comes from. The right half (face 0-1-A, the
// fan at A, face A-B, the fan at B, half face B-C) and the left half, its mirror, both start from
// point 0 and point 1 and share no other point: two independent chains of steps, worked side by
// side so that the processor overlaps them. Each step reads only points placed before it in its
// own half, so the points are those of the two halves worked one after the other.
class Unroller {
 public:
  // `coarser`, when given, is the same piece unrolled with n / 2 divisions: its arc points are
  // this one's even arc points, the same angles to the last bit (the step halves exactly).
  Unroller(const NeutralPiece& piece, int n, const Construction* coarser = nullptr) {
    c_.n = n;
    const std::size_t count = static_cast<std::size_t>(4 * n + 1 + kNamedCount);
    c_.space.resize(count);
    c_.flat.resize(count);

    if (coarser != nullptr) {
      FillArcPointsBetween(piece, n, *coarser, &Space(c_.Arc(-2 * n)));
    } else {
      FillArcPoints(piece, n, &Space(c_.Arc(-2 * n)));
    }
    const double x = piece.L1 / 2;
    const double y = piece.L2 / 2;
    Space(At(Named::P1)) = {x, 0, 0};
    Space(At(Named::A)) = {x, y, 0};
    Space(At(Named::B)) = {-x, y, 0};
    Space(At(Named::C)) = {-x, 0, 0};
    Space(At(Named::A1)) = {x, -y, 0};
    Space(At(Named::B1)) = {-x, -y, 0};
    Space(At(Named::C1)) = {-x, 0, 0};

    // The right half, each triangle's new point its second vertex.
    std::vector<TriangleIndices>& t = c_.triangles;
    t.reserve(static_cast<std::size_t>(4 * n + 6));
    t.push_back({c_.Arc(0), At(Named::A), At(Named::P1)});
    for (int k = 0; k < n; ++k) t.push_back({c_.Arc(k), c_.Arc(k + 1), At(Named::A)});
    t.push_back({c_.Arc(n), At(Named::B), At(Named::A)});
    for (int k = n; k < 2 * n; ++k) t.push_back({c_.Arc(k), c_.Arc(k + 1), At(Named::B)});
    t.push_back({c_.Arc(2 * n), At(Named::C), At(Named::B)});
    // The left half, its mirror in the plan: the same triangles listed the other way round, the
    // new point the third vertex of the first and the first vertex of the rest.
    t.push_back({c_.Arc(0), At(Named::P1), At(Named::A1)});
    for (int k = 0; k < n; ++k) t.push_back({c_.Arc(-k - 1), c_.Arc(-k), At(Named::A1)});
    t.push_back({At(Named::B1), c_.Arc(-n), At(Named::A1)});
    for (int k = n; k < 2 * n; ++k) t.push_back({c_.Arc(-k - 1), c_.Arc(-k), At(Named::B1)});
    t.push_back({At(Named::C1), c_.Arc(-2 * n), At(Named::B1)});

    // Point 0 at the origin, point 1 straight above it.
    Flat(c_.Arc(0)) = {0, 0};
    Flat(At(Named::P1)) = {0, Length(c_.Arc(0), At(Named::P1))};
  }

  // Steps in each half.
  int HalfSteps() const { return static_cast<int>(c_.triangles.size() / 2); }

  // Step i of each half.
  void Place(int i) {
    const auto half = c_.triangles.size() / 2;
    const auto at = static_cast<std::size_t>(i);
    Place(c_.triangles[at], 1);
    Place(c_.triangles[half + at], i == 0 ? 2 : 0);
  }

  const Construction& Peek() const { return c_; }
  Construction Take() { return std::move(c_); }

 private:
  int At(Named name) const { return c_.Index(name); }
  Point3& Space(int i) { return c_.space[static_cast<std::size_t>(i)]; }
  Point2& Flat(int i) { return c_.flat[static_cast<std::size_t>(i)]; }
  double Length(int i, int j) const {
    return Distance(c_.space[static_cast<std::size_t>(i)], c_.space[static_cast<std::size_t>(j)]);
  }

  // Vertex `fresh` of a counter-clockwise triangle is placed from the other two: it lies left of
  // the edge that runs from the vertex after it to the vertex before it.
  void Place(const TriangleIndices& t, int fresh) {
    const int from = t[static_cast<std::size_t>((fresh + 1) % 3)];
    const int to = t[static_cast<std::size_t>((fresh + 2) % 3)];
    const int apex = t[static_cast<std::size_t>(fresh)];
    Flat(apex) = MeetingPointLeftOf(Flat(from), Length(apex, from), Flat(to), Length(apex, to),
                                    c_.degenerate);
  }

  Construction c_;
};

}  // namespace

Construction Unroll(const NeutralPiece& piece, int n) {
  Unroller unroller(piece, n);
  for (int i = 0; i < unroller.HalfSteps(); ++i) unroller.Place(i);
  return unroller.Take();
}

std::pair<Construction, Construction> UnrollWithFiner(const NeutralPiece& piece, int n) {
  try {
    Unroller coarse(piece, n);
    // The finer's arc points need only the coarse's space points, set before any step.
    const Construction* arcs = &coarse.Peek();
    Unroller finer(piece, 2 * n, arcs);
    for (int i = 0; i < finer.HalfSteps(); ++i) {
      finer.Place(i);
      if (i < coarse.HalfSteps()) coarse.Place(i);
    }
    return {coarse.Take(), finer.Take()};
  } catch (const NoPatternError&) {
    // The first failure in the order the two are unrolled one after the other.
    Construction coarse = Unroll(piece, n);
    return {std::move(coarse), Unroll(piece, 2 * n)};
  }
}

}  // namespace precise
