// The seam names on the ring of rulings, and the plain piece's ring.
#include "seam_lines.h"

#include <algorithm>
#include <cassert>

#include "general_ring.h"

namespace precise {

// The order is load-bearing: seams half a turn apart sit six places apart, which OppositeSeam
// relies on.
const std::vector<std::string>& SeamNames() {
  static const std::vector<std::string> names = {"x-",      "x-y-/x-", "x-y-/y-", "y-",
                                                 "x+y-/y-", "x+y-/x+", "x+",      "x+y+/x+",
                                                 "x+y+/y+", "y+",      "x-y+/y+", "x-y+/x-"};
  return names;
}

bool IsSeamName(std::string_view name) {
  const auto& names = SeamNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Entries are judged in list order, and the first fault found is the one reported. An empty list
// is refused too.
std::string SeamListProblem(const std::vector<std::string>& seams) {
  if (seams.empty()) return "нужна хотя бы одна линия шва";
  for (std::size_t i = 0; i < seams.size(); ++i) {
    if (!IsSeamName(seams[i])) {
      return "«" + seams[i] + "» — нет такой линии шва (есть " + JoinSeamList(SeamNames()) + ")";
    }
    // Only the entries before i are searched, so a name never matches itself and the second
    // occurrence is the one that trips.
    if (std::find(seams.begin(), seams.begin() + static_cast<std::ptrdiff_t>(i), seams[i]) !=
        seams.begin() + static_cast<std::ptrdiff_t>(i)) {
      return "линия шва «" + seams[i] + "» названа дважды";
    }
  }
  return {};
}

// Blank items between commas stay as empty names: "x-,,x+" gives three, and SeamListProblem then
// refuses the middle one.
std::vector<std::string> SplitSeamList(const std::string& text) {
  std::vector<std::string> names;
  // Without this, blank text would come out as one empty name instead of an empty list.
  if (text.find_first_not_of(' ') == std::string::npos) return names;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    std::string name = text.substr(start, comma == std::string::npos ? comma : comma - start);
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string()
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
    names.push_back(name);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

std::string JoinSeamList(const std::vector<std::string>& seams) {
  std::string text;
  for (const std::string& seam : seams) text += (text.empty() ? "" : ",") + seam;
  return text;
}

// Adding half the divisor before dividing rounds to the nearest, halves upward. With 5 steps and 2
// bends, step 3 gives nearest (12+5)/10 = 1 and back (10+2)/4 = 3, a bend; step 2 also gives 1,
// whose step is 3, so it is none. The bends fall on steps 0, 3 and 5.
bool IsBendStep(int step, int steps, int bends) {
  // A corner of one ruling (two sharp corners facing each other) is itself the bend.
  if (steps <= 0) return step == 0;
  // The nearest bend to the step, then the step nearest that bend; in int where every product
  // fits it (any divisions and bends a piece accepts), a quicker division with the same quotient.
  constexpr int kFits = 1 << 14;
  // With factors below 2^14 the doubled products stay near 2^29, within a 32-bit int.
  if (step >= 0 && step < kFits && steps < kFits && bends > 0 && bends < kFits) {
    const int nearest = (2 * step * bends + steps) / (2 * steps);
    return (2 * nearest * steps + bends) / (2 * bends) == step;
  }
  const long long nearest = (2LL * step * bends + steps) / (2LL * steps);
  return (2 * nearest * steps + bends) / (2LL * bends) == step;
}

namespace {

Ring MakePlainRing(const NeutralPiece& piece, int n, bool split_y, const Construction* made) {
  Ring ring;
  ring.n = n;
  ring.space.resize(static_cast<std::size_t>(4 * n + 1 + kRectPointCount));
  // The unrolling's own points, so that the default pattern's points are its points.
  if (made != nullptr) {
    // Only the 4n + 1 arc points are copied, as the named points after them follow a different
    // order in Construction.
    std::copy(made->space.begin(), made->space.begin() + made->Arc(2 * n) + 1, ring.space.begin());
  } else {
    FillArcPoints(piece, n, &ring.space[static_cast<std::size_t>(ring.ArcIndex(-2 * n))]);
  }
  const double x = piece.L1 / 2;
  const double y = piece.L2 / 2;
  // Listed in RectPoint's order, which RectIndex and kRectPointText also follow; all three must
  // change together.
  const Point3 rect[kRectPointCount] = {{x, 0, 0},  {x, y, 0},   {0, y, 0},  {-x, y, 0},
                                        {-x, 0, 0}, {-x, -y, 0}, {0, -y, 0}, {x, -y, 0}};
  for (int i = 0; i < kRectPointCount; ++i) {
    ring.space[static_cast<std::size_t>(4 * n + 1 + i)] = rect[i];
  }

  ring.names.resize(ring.space.size());
  ring.rulings.reserve(static_cast<std::size_t>(4 * n + 12));
  ring.seam_positions.reserve(SeamNames().size());
  for (int i = 0; i < kRectPointCount; ++i) {
    ring.names[static_cast<std::size_t>(4 * n + 1 + i)] = kRectPointText[i];
  }
  ring.zero_top = ring.ArcIndex(0);

  // The plain ring's bend lines: every n / bends arc steps of each corner's quarter, listed corner
  // by corner (A, B, A1, B1) from the corner's first arc point of the quarter.
  const struct {
    RectPoint point;
    int sign;
    // The step counts up counter-clockwise, while the order grows away from arc point 0 on both
    // sides. With n = 4, B1's ruling at k = −6 has step −6 + 8 = 2 and order 6.
    int first;  // the arc step at the side before it, counter-clockwise
  } kCorners[] = {{RectPoint::A, 1, 0},
                  {RectPoint::B, 1, n},
                  {RectPoint::A1, -1, -n},
                  {RectPoint::B1, -1, -2 * n}};
  const auto add = [&ring, &kCorners, n](RectPoint p, int k, const char* seam = nullptr) {
    // Taken before the push, the size is the index this ruling is about to get.
    if (seam != nullptr) ring.seam_positions.emplace_back(seam, ring.rulings.size());
    Ruling ruling{ring.RectIndex(p), ring.ArcIndex(k)};
    for (int c = 0; c < 4; ++c) {
      if (kCorners[c].point != p) continue;
      ruling.corner = c;
      ruling.step = k - kCorners[c].first;
      ruling.steps = n;
      ruling.order = kCorners[c].sign * k;
    }
    ring.rulings.push_back(ruling);
  };
  // Each call changes either the rectangle point or the arc point, never both, so neighbours
  // always span one triangle. The fan loops start one step in because the call before them has
  // already added the fan's first ruling.
  add(RectPoint::C, -2 * n, "x-");
  add(RectPoint::B1, -2 * n, "x-y-/x-");
  for (int k = -2 * n + 1; k <= -n; ++k) add(RectPoint::B1, k, k == -n ? "x-y-/y-" : nullptr);
  // Left out, the face stays one triangle from B1 to A1, and "y-" has no position on the ring.
  if (split_y) add(RectPoint::D1, -n, "y-");
  add(RectPoint::A1, -n, "x+y-/y-");
  for (int k = -n + 1; k <= 0; ++k) add(RectPoint::A1, k, k == 0 ? "x+y-/x+" : nullptr);
  add(RectPoint::P1, 0, "x+");
  add(RectPoint::A, 0, "x+y+/x+");
  for (int k = 1; k <= n; ++k) add(RectPoint::A, k, k == n ? "x+y+/y+" : nullptr);
  if (split_y) add(RectPoint::D, n, "y+");
  add(RectPoint::B, n, "x-y+/y+");
  for (int k = n + 1; k <= 2 * n; ++k) add(RectPoint::B, k, k == 2 * n ? "x-y+/x-" : nullptr);
  // The closing ruling gets no seam name, so "x-" stands at position 0 alone.
  add(RectPoint::C, 2 * n);
  return ring;
}

}  // namespace

// Both split_y and `made` affect the plain ring only. The kinds of the ends are set here for
// either ring.
Ring MakeRing(const NeutralPiece& piece, int n, bool split_y, const Construction* made) {
  Ring ring = piece.Plain() ? MakePlainRing(piece, n, split_y, made) : MakeGeneralRing(piece, n);
  ring.lower = piece.lower;
  ring.upper = piece.upper;
  return ring;
}

// The seam must be one of SeamNames(). For example, "x+y-/y-" at index 4 gives index 10,
// "x-y+/y+".
const std::string& OppositeSeam(const std::string& seam) {
  const auto& names = SeamNames();
  const auto at = std::find(names.begin(), names.end(), seam) - names.begin();
  return names[static_cast<std::size_t>((at + 6) % 12)];
}

// The list must not be empty, since its first seam sets the start. With n = 2 and split y faces a
// turn is 16: "x+,x-" lie at 8 and 0, so "x-" moves to 16 and the result is 8, 16. Positions past
// the turn are meant for Ring::At, which wraps them.
std::vector<int> OrderedSeamPositions(const Ring& ring, const std::vector<std::string>& seams) {
  const int first = ring.PositionOf(seams.front());
  std::vector<int> positions;
  for (const std::string& seam : seams) {
    const int position = ring.PositionOf(seam);
    positions.push_back(position < first ? position + ring.Turn() : position);
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

}  // namespace precise
