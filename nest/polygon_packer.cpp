// The packer over libnest2d. Each outline is nested by its convex hull: the library's no-fit
// polygons on Clipper are exact for convex shapes only, so a hull keeps every placement free of
// overlaps whatever the outline's shape.
#include "polygon_packer.h"

#include <libnest2d/libnest2d.hpp>
#include <libnest2d/utils/rotcalipers.hpp>

#include <chrono>
#include <cmath>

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

// The hull of the outline turned by `angle`, as the library's closed clockwise polygon.
nl::PolygonImpl HullOf(const std::vector<PackPoint>& outline, double angle) {
  nl::PolygonImpl polygon;
  for (const PackPoint& p : outline) {
    const PackPoint q = Turned(p, angle);
    polygon.Contour.push_back({Units(q.x), Units(q.y)});
  }
  polygon.Contour.push_back(polygon.Contour.front());
  nl::PolygonImpl hull = nl::shapelike::convexHull(polygon);
  if (ClipperLib::Orientation(hull.Contour)) ClipperLib::ReversePath(hull.Contour);
  return hull;
}

// Whether the hull, grown by `grow` units, fits an empty bin turned by one of the angles.
bool FitsSomeTurn(const nl::PolygonImpl& hull, const std::vector<nl::Radians>& turns,
                  const nl::Box& bin, nl::Coord grow) {
  for (const nl::Radians& turn : turns) {
    nl::PolygonImpl turned = hull;
    nl::shapelike::rotate(turned, turn);
    const nl::Box box = nl::shapelike::boundingBox(turned);
    if (box.width() + 2 * grow <= bin.width() && box.height() + 2 * grow <= bin.height()) {
      return true;
    }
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
  // Distances the library keeps between items it has grown by half of `distance` each.
  const nl::Coord distance = Units(request.gap + 2 * kCurveAllowanceMm);
  const nl::Coord inset = Units(request.margin + kCurveAllowanceMm) - distance / 2;
  const nl::Box bin({inset, inset}, {Units(request.sheet_width) - inset,
                                     Units(request.sheet_height) - inset});
  const std::vector<nl::Radians> turns = TurnsOf(request.angle_step_degrees);

  std::vector<double> first_turns(total);
  std::vector<nl::Item> items;
  items.reserve(total);
  for (std::size_t i = 0; i < total; ++i) {
    // The smallest enclosing rectangle's angle: a part then lies along the sheet's sides.
    const nl::PolygonImpl hull = HullOf(request.outlines[i], 0);
    first_turns[i] = -static_cast<double>(nl::minAreaBoundingBoxRotation(hull));
    items.emplace_back(HullOf(request.outlines[i], first_turns[i]));
    if (!FitsSomeTurn(items.back().rawShape(), turns, bin, distance / 2)) return TooLarge{i};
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
  nl::nest(items, bin, distance, config, nl::NestControl(progress, stop));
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
      nl::nest(rest, bin, distance, quick,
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
