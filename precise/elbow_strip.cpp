// The strip laid out from the pieces' own cuts: each piece's cut moved to its place (the last end
// piece turned over, its square end on top), the edges two pieces share kept once as the joints'
// cut lines and the others chained into the strip's outline.
#include "elbow_strip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace precise {
namespace {

// Points this close (mm) are one: the neighbours' shared points agree to a few 1e-12 mm.
constexpr double kSame = 1e-6;

using Key = std::pair<long long, long long>;

Key KeyOf(Point2 p) { return {std::llround(p.x / kSame), std::llround(p.y / kSame)}; }

// The piece of the fitting that is the elbow's piece i (its role, where it opens, its collar).
const FittingPiece* PieceAt(const Fitting& fitting, int i) {
  const ElbowInput& in = fitting.input;
  const bool first = i == 0;
  const bool last = i == in.pieces - 1;
  const PieceRole role = first || last ? PieceRole::End : PieceRole::Gore;
  const double seam = std::fmod(fitting.pieces.front().seam_angle + (i % 2 == 1 ? 180 : 0), 360.0);
  const double collar = first ? in.straight_a : last ? in.straight_b : 0;
  for (const FittingPiece& piece : fitting.pieces) {
    if (piece.role == role && std::abs(piece.seam_angle - seam) < 1e-9 &&
        std::abs(piece.collar - collar) < 1e-9) {
      return &piece;
    }
  }
  return nullptr;
}

// Chains the segments (each from → to) end to start; each chain closes on itself or runs open.
std::vector<std::vector<Point2>> Chains(const std::vector<std::pair<Point2, Point2>>& segments) {
  std::map<Key, std::vector<std::size_t>> starting;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    starting[KeyOf(segments[i].first)].push_back(i);
  }
  std::map<Key, int> ending;
  for (const auto& [from, to] : segments) ++ending[KeyOf(to)];
  std::vector<bool> used(segments.size(), false);
  std::vector<std::vector<Point2>> chains;
  // Open chains first, from the points no segment ends at; then whatever closes on itself.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (ending.find(KeyOf(segments[i].first)) == ending.end()) order.push_back(i);
  }
  for (std::size_t i = 0; i < segments.size(); ++i) order.push_back(i);
  for (const std::size_t start : order) {
    if (used[start]) continue;
    std::vector<Point2> chain = {segments[start].first};
    std::size_t at = start;
    while (true) {
      used[at] = true;
      chain.push_back(segments[at].second);
      const auto next = starting.find(KeyOf(segments[at].second));
      if (next == starting.end()) break;
      std::size_t found = segments.size();
      for (const std::size_t j : next->second) {
        if (!used[j]) {
          found = j;
          break;
        }
      }
      if (found == segments.size()) break;
      at = found;
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

}  // namespace

std::optional<ElbowStrip> StripOf(const Fitting& fitting) {
  const ElbowInput& in = fitting.input;
  if ((fitting.kind != "elbow" && fitting.kind != "offset") || in.shape != ElbowShape::Round ||
      !in.alternate || in.joint_allowance[0] > 0 || in.joint_allowance[1] > 0 ||
      fitting.pieces.empty()) {
    return std::nullopt;
  }
  const double t = std::tan(fitting.gore_angle / 2 * std::numbers::pi / 180);
  const double rise = 2 * in.radius * t;  // from one gore's middle line to the next
  const int n = in.pieces;
  const double height = in.straight_a + in.straight_b + rise * (n - 1);
  // Every piece's cut in its place, its edges counted both ways.
  std::vector<std::pair<Point2, Point2>> edges;
  std::vector<Segment2> fold_lines;
  for (int i = 0; i < n; ++i) {
    const FittingPiece* piece = PieceAt(fitting, i);
    if (piece == nullptr) return std::nullopt;
    const PatternPart& part = piece->pattern.parts().front();
    const auto place = [&](Point2 p) -> Point2 {
      if (i == n - 1) return {p.x, height - p.y};  // turned over: its square end on top
      if (i == 0) return p;
      return {p.x, p.y + in.straight_a + rise * i};
    };
    std::vector<Point2> placed;
    for (const Point2 p : part.cut) placed.push_back(place(p));
    for (const Segment2& fold : part.fold_lines) {
      // Each runs up the strip, so that one side's folds join into one line.
      const Point2 from = place(fold.from);
      const Point2 to = place(fold.to);
      fold_lines.push_back(from.y <= to.y ? Segment2{from, to} : Segment2{to, from});
    }
    // Turned over, the outline runs clockwise: the strip's run the other way.
    if (i == n - 1) std::reverse(placed.begin(), placed.end());
    for (std::size_t k = 0; k < placed.size(); ++k) {
      edges.emplace_back(placed[k], placed[(k + 1) % placed.size()]);
    }
  }
  std::map<std::pair<Key, Key>, int> count;
  for (const auto& [from, to] : edges) ++count[{KeyOf(from), KeyOf(to)}];
  std::vector<std::pair<Point2, Point2>> outer;
  std::vector<std::pair<Point2, Point2>> shared;
  for (const auto& [from, to] : edges) {
    if (count.count({KeyOf(to), KeyOf(from)}) == 0) {
      outer.emplace_back(from, to);
    } else if (from.x > to.x) {
      // Each shared edge once, as the piece below runs it (right to left along its top), turned
      // to read left to right.
      shared.emplace_back(to, from);
    }
  }
  std::vector<std::vector<Point2>> rings = Chains(outer);
  if (rings.size() != 1) return std::nullopt;
  ElbowStrip strip;
  strip.cut = rings.front();
  if (strip.cut.size() > 1 && KeyOf(strip.cut.front()) == KeyOf(strip.cut.back())) {
    strip.cut.pop_back();
  }
  strip.joints = Chains(shared);
  std::sort(strip.joints.begin(), strip.joints.end(),
            [](const std::vector<Point2>& a, const std::vector<Point2>& b) {
              return a.front().y < b.front().y;
            });
  std::sort(fold_lines.begin(), fold_lines.end(), [](const Segment2& a, const Segment2& b) {
    return a.from.x != b.from.x ? a.from.x < b.from.x : a.from.y < b.from.y;
  });
  strip.fold_lines = std::move(fold_lines);
  strip.pieces = n;
  strip.count = fitting.kind == "offset" ? 2 : 1;
  const Bounds bounds = BoundsOf(strip.cut);
  strip.width = bounds.max_x - bounds.min_x;
  strip.height = bounds.max_y - bounds.min_y;
  return strip;
}

}  // namespace precise
