// The packer over libnest2d. Each outline goes in grown by half the gap, simplified to a few dozen
// vertices that still enclose it, as its convex hull: the library keeps the gap by keeping the
// grown hulls from overlapping. Its no-fit polygons on Clipper are exact for convex shapes only;
// exact ones for concave shapes (Minkowski sums) take about ten times as long and, for transition
// parts whose concave side is a shallow arc, save no sheet.
#include "polygon_packer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <libnest2d/libnest2d.hpp>
#include <libnest2d/utils/rotcalipers.hpp>

namespace nest {
namespace {

namespace nl = libnest2d;

// Clipper works in whole numbers: micrometres keep every sheet within reach of 64 bits and every
// rounding far below what a cutting table resolves.
constexpr double kUnitsPerMm = 1000;

// Arcs are cut through the outline's points, and a convex run of them bulges past its chords by
// less than the pattern's 0.05 mm precision: the gap and margin are kept from the outline grown by
// this much.
constexpr double kCurveAllowanceMm = 0.05;

nl::Coord Units(double mm) { return static_cast<nl::Coord>(std::llround(mm * kUnitsPerMm)); }

PackPoint Turned(PackPoint p, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// How far the simplified outline may stray from the grown one: a millimetre more gap here and
// there, for outlines of a few dozen vertices instead of hundreds.
constexpr double kSimplifyMm = 1;

double DistanceToChord(ClipperLib::IntPoint p, ClipperLib::IntPoint a, ClipperLib::IntPoint b) {
  const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
  const double px = static_cast<double>(p.X - a.X), py = static_cast<double>(p.Y - a.Y);
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - t * dx, py - t * dy);
}

// Douglas and Peucker's simplification of points[first..last]: keeps in `keep` the vertices
// without which some point would lie farther than `tolerance` from its chord.
void MarkKept(const ClipperLib::Path& points, std::size_t first, std::size_t last, double tolerance,
              std::vector<bool>& keep) {
  std::vector<std::pair<std::size_t, std::size_t>> spans = {{first, last}};
  while (!spans.empty()) {
    const auto [from, to] = spans.back();
    spans.pop_back();
    double farthest = 0;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
      const double d = DistanceToChord(points[i], points[from], points[to]);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (farthest > tolerance) {
      keep[at] = true;
      spans.push_back({from, at});
      spans.push_back({at, to});
    }
  }
}

// The outline turned by `angle`, grown by `grow` mm and simplified so that it still encloses the
// outline grown by grow − kSimplifyMm: the library's closed clockwise polygon.
nl::PolygonImpl GrownOutline(const std::vector<PackPoint>& outline, double angle, double grow) {
  ClipperLib::Path path;
  for (const PackPoint& p : outline) {
    const PackPoint q = Turned(p, angle);
    path.push_back({Units(q.x), Units(q.y)});
  }
  ClipperLib::ClipperOffset offset;
  offset.ArcTolerance = kSimplifyMm * kUnitsPerMm / 4;
  offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths grown;
  offset.Execute(grown, grow * kUnitsPerMm);
  // A simple outline grows into one outline (and no hole that matters to nesting).
  const auto largest =
      std::max_element(grown.begin(), grown.end(), [](const auto& p, const auto& q) {
        return std::abs(ClipperLib::Area(p)) < std::abs(ClipperLib::Area(q));
      });
  const ClipperLib::Path& ring = *largest;
  // Split the ring at its first point and the point farthest from it, and simplify both halves.
  std::size_t far = 0;
  double farthest = -1;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const double d = std::hypot(static_cast<double>(ring[i].X - ring[0].X),
                                static_cast<double>(ring[i].Y - ring[0].Y));
    if (d > farthest) {
      farthest = d;
      far = i;
    }
  }
  ClipperLib::Path closed = ring;
  closed.push_back(ring.front());
  std::vector<bool> keep(closed.size(), false);
  keep[0] = keep[far] = keep[closed.size() - 1] = true;
  const double tolerance = kSimplifyMm * kUnitsPerMm;
  MarkKept(closed, 0, far, tolerance, keep);
  MarkKept(closed, far, closed.size() - 1, tolerance, keep);
  nl::PolygonImpl polygon;
  for (std::size_t i = 0; i + 1 < closed.size(); ++i) {
    if (keep[i]) polygon.Contour.push_back(closed[i]);
  }
  if (ClipperLib::Orientation(polygon.Contour)) ClipperLib::ReversePath(polygon.Contour);
  polygon.Contour.push_back(polygon.Contour.front());
  return polygon;
}

// Whether the polygon fits an empty bin turned by one of the angles.
bool FitsSomeTurn(const nl::PolygonImpl& polygon, const std::vector<nl::Radians>& turns,
                  const nl::Box& bin) {
  for (const nl::Radians& turn : turns) {
    nl::PolygonImpl turned = polygon;
    nl::shapelike::rotate(turned, turn);
    const nl::Box box = nl::shapelike::boundingBox(turned);
    if (box.width() <= bin.width() && box.height() <= bin.height()) return true;
  }
  return false;
}

std::vector<nl::Radians> TurnsOf(double step_degrees) {
  const int count = std::max(1, static_cast<int>(std::lround(360 / step_degrees)));
  std::vector<nl::Radians> turns;
  for (int k = 0; k < count; ++k) turns.emplace_back(2 * nl::Pi * k / count);
  return turns;
}

}  // namespace

PackOutcome Pack(const PackRequest& request) {
  const std::size_t total = request.outlines.size();
  // Every outline grown by half the gap (and the curves' allowance) and kept from overlapping any
  // other is a gap away from it; the bin then reaches that half gap less far from the sheet's edge.
  const double half_gap = request.gap / 2 + kCurveAllowanceMm;
  const nl::Coord inset = Units(request.margin + kCurveAllowanceMm - half_gap);
  const nl::Box bin({inset, inset},
                    {Units(request.sheet_width) - inset, Units(request.sheet_height) - inset});
  const std::vector<nl::Radians> turns = TurnsOf(request.angle_step_degrees);

  std::vector<double> first_turns(total);
  std::vector<nl::Item> items;
  items.reserve(total);
  for (std::size_t i = 0; i < total; ++i) {
    // The smallest enclosing rectangle's angle: a part then lies along the sheet's sides.
    const nl::PolygonImpl hull =
        nl::shapelike::convexHull(GrownOutline(request.outlines[i], 0, half_gap + kSimplifyMm));
    first_turns[i] = -static_cast<double>(nl::minAreaBoundingBoxRotation(hull));
    items.emplace_back(nl::shapelike::convexHull(
        GrownOutline(request.outlines[i], first_turns[i], half_gap + kSimplifyMm)));
    if (!FitsSomeTurn(items.back().rawShape(), turns, bin)) return TooLarge{i};
  }

  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(std::llround(request.seconds * 1000));
  bool out_of_time = false;
  const auto stop = [&] {
    if (request.cancelled && request.cancelled()) return true;
    out_of_time = out_of_time || std::chrono::steady_clock::now() > deadline;
    return out_of_time;
  };
  const auto progress = [&](unsigned remaining) {
    if (request.progress) request.progress(total - remaining, total);
  };

  nl::NestConfig<nl::NfpPlacer, nl::FirstFitSelection> config;
  config.placer_config.rotations = turns;
  config.placer_config.alignment = nl::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
  config.placer_config.starting_point = nl::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
  config.placer_config.accuracy = 0.5f;
  config.placer_config.parallel = false;
  nl::nest(items, bin, 0, config, nl::NestControl(progress, stop));
  if (request.cancelled && request.cancelled()) return Cancelled{};

  PackResult result;
  for (const nl::Item& item : items) result.sheets = std::max(result.sheets, item.binId() + 1);
  if (out_of_time) {
    // What the search did not reach goes on further sheets, bottom left first, quickly.
    std::vector<nl::Item> rest;
    std::vector<std::size_t> rest_index;
    for (std::size_t i = 0; i < total; ++i) {
      if (items[i].binId() < 0) {
        rest.push_back(items[i]);
        rest_index.push_back(i);
      }
    }
    if (!rest.empty()) {
      result.quick_placer_used = true;
      nl::NestConfig<nl::BottomLeftPlacer, nl::FirstFitSelection> quick;
      quick.placer_config.allow_rotations = true;
      nl::nest(rest, bin, 0, quick,
               nl::NestControl([](unsigned) {},
                               [&] { return request.cancelled && request.cancelled(); }));
      if (request.cancelled && request.cancelled()) return Cancelled{};
      int last = result.sheets;
      for (std::size_t k = 0; k < rest.size(); ++k) {
        rest[k].binId(rest[k].binId() + result.sheets);
        last = std::max(last, rest[k].binId() + 1);
        items[rest_index[k]] = rest[k];
      }
      result.sheets = last;
    }
  }

  result.placements.resize(total);
  for (std::size_t i = 0; i < total; ++i) {
    const nl::Item& item = items[i];
    PackPlacement& placed = result.placements[i];
    placed.sheet = item.binId();
    placed.angle = first_turns[i] + static_cast<double>(item.rotation());
    placed.shift = {static_cast<double>(item.translation().X) / kUnitsPerMm,
                    static_cast<double>(item.translation().Y) / kUnitsPerMm};
  }
  return result;
}

}  // namespace nest
