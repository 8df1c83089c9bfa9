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
#include <map>

#include "outline_simplification.h"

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

// How far the chords of the round joins of a grown outline may lie inside it.
constexpr double kArcToleranceMm = kSimplifyMm / 4;

// The outline turned by `angle`, grown by `grow` mm and simplified so that it still encloses the
// outline grown by grow − kSimplifyMm − kArcToleranceMm: the library's closed clockwise polygon.
nl::PolygonImpl GrownOutline(const std::vector<PackPoint>& outline, double angle, double grow) {
  ClipperLib::Path path;
  for (const PackPoint& p : outline) {
    const PackPoint q = Turned(p, angle);
    path.push_back({Units(q.x), Units(q.y)});
  }
  ClipperLib::ClipperOffset offset;
  offset.ArcTolerance = kArcToleranceMm * kUnitsPerMm;
  offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths grown;
  offset.Execute(grown, grow * kUnitsPerMm);
  // A simple outline grows into one outline (and no hole that matters to nesting).
  const auto largest =
      std::max_element(grown.begin(), grown.end(), [](const auto& p, const auto& q) {
        return std::abs(ClipperLib::Area(p)) < std::abs(ClipperLib::Area(q));
      });
  nl::PolygonImpl polygon;
  polygon.Contour =
      SimplifiedOutline(*largest, kSimplifyMm * kUnitsPerMm, [](ClipperLib::IntPoint p) {
        return std::pair{static_cast<double>(p.X), static_cast<double>(p.Y)};
      });
  if (ClipperLib::Orientation(polygon.Contour)) ClipperLib::ReversePath(polygon.Contour);
  polygon.Contour.push_back(polygon.Contour.front());
  return polygon;
}

struct Box {
  double min_x, min_y, max_x, max_y;
  double width() const { return max_x - min_x; }
  double height() const { return max_y - min_y; }
};

Box TurnedBox(const std::vector<PackPoint>& outline, double angle) {
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const PackPoint& p : outline) {
    const PackPoint q = Turned(p, angle);
    box = {std::min(box.min_x, q.x), std::min(box.min_y, q.y), std::max(box.max_x, q.x),
           std::max(box.max_y, q.y)};
  }
  return box;
}

std::vector<nl::Radians> TurnsOf(double step_degrees) {
  const int count = std::max(1, static_cast<int>(std::lround(360 / step_degrees)));
  std::vector<nl::Radians> turns;
  for (int k = 0; k < count; ++k) turns.emplace_back(2 * nl::Pi * k / count);
  return turns;
}

// The turns an outline may start from, the packer turning it from there by whole steps: its
// smallest rectangle's first, the long side along the sheet's width, then across it, then the
// steps from either that turn or the outline's own frame.
std::vector<double> StartingTurns(const std::vector<PackPoint>& outline, double rectangle_turn,
                                  const std::vector<nl::Radians>& steps) {
  const Box box = TurnedBox(outline, rectangle_turn);
  const double along = box.width() >= box.height() ? rectangle_turn : rectangle_turn + nl::Pi / 2;
  std::vector<double> turns = {along, along + nl::Pi / 2};
  for (const nl::Radians& step : steps) turns.push_back(rectangle_turn + step);
  for (const nl::Radians& step : steps) turns.push_back(step);
  return turns;
}

// An outline as the library places it: turned to its starting turn, grown by `grow` (half the gap
// and the curves' allowance), as a convex polygon that encloses the grown outline and lies in the
// grown outline's box, so that it fits a bin exactly when the outline itself fits.
nl::PolygonImpl PackedShape(const std::vector<PackPoint>& outline, double turn, double grow) {
  // Round joins are drawn through points on the grown outline, their chords up to the arc
  // tolerance inside it; the simplification's chords stray up to kSimplifyMm further in.
  const nl::PolygonImpl hull =
      nl::shapelike::convexHull(GrownOutline(outline, turn, grow + kSimplifyMm + kArcToleranceMm));
  const Box box = TurnedBox(outline, turn);
  const ClipperLib::Path frame = {{Units(box.min_x - grow), Units(box.min_y - grow)},
                                  {Units(box.max_x + grow), Units(box.min_y - grow)},
                                  {Units(box.max_x + grow), Units(box.max_y + grow)},
                                  {Units(box.min_x - grow), Units(box.max_y + grow)}};
  ClipperLib::Clipper clipper;
  clipper.AddPath(hull.Contour, ClipperLib::ptSubject, true);
  clipper.AddPath(frame, ClipperLib::ptClip, true);
  ClipperLib::Paths clipped;
  clipper.Execute(ClipperLib::ctIntersection, clipped, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  nl::PolygonImpl shape;
  shape.Contour = clipped.empty() ? frame : clipped.front();
  if (ClipperLib::Orientation(shape.Contour)) ClipperLib::ReversePath(shape.Contour);
  shape.Contour.push_back(shape.Contour.front());
  return shape;
}

nl::Box BoxOf(const nl::PolygonImpl& shape) { return nl::shapelike::boundingBox(shape); }

bool FitsBin(const nl::Box& box, const nl::Box& bin) {
  return box.width() <= bin.width() && box.height() <= bin.height();
}

// One outline of the request (copies share it): its starting turn and its shape there, or the
// smallest sheet it needs when no allowed turn fits.
struct Shape {
  double turn = 0;
  nl::PolygonImpl polygon;
  bool fits = false;
  double needed_width = 0;
  double needed_height = 0;
};

double RoundUpToTenth(double mm) { return std::ceil(mm * 10 - 1e-6) / 10; }

Shape ShapeOf(const std::vector<PackPoint>& outline, double rectangle_turn,
              const std::vector<nl::Radians>& steps, const PackRequest& request, double grow,
              const nl::Box& bin) {
  Shape shape;
  const double free_width = request.sheet_width - 2 * request.margin - 2 * kCurveAllowanceMm;
  const double free_height = request.sheet_height - 2 * request.margin - 2 * kCurveAllowanceMm;
  double needed_area = INFINITY;
  for (double turn : StartingTurns(outline, rectangle_turn, steps)) {
    const Box box = TurnedBox(outline, turn);
    if (box.width() <= free_width && box.height() <= free_height) {
      nl::PolygonImpl polygon = PackedShape(outline, turn, grow);
      // Whole micrometres may round a part that fits to the last micrometre a little over.
      if (!FitsBin(BoxOf(polygon), bin)) continue;
      shape.turn = turn;
      shape.polygon = std::move(polygon);
      shape.fits = true;
      return shape;
    }
    const double w = box.width() + 2 * request.margin + 2 * kCurveAllowanceMm;
    const double h = box.height() + 2 * request.margin + 2 * kCurveAllowanceMm;
    if (w * h < needed_area) {
      needed_area = w * h;
      shape.needed_width = RoundUpToTenth(w);
      shape.needed_height = RoundUpToTenth(h);
    }
  }
  return shape;
}

// The quick placer: each item at its starting turn, its box on shelves across the bins from the
// bottom left, the tallest first. Boxes apart keep the grown shapes apart, so the gap and the
// margin hold as they do for the search.
int PlaceOnShelves(std::vector<nl::Item*>& items, const nl::Box& bin, int first_sheet) {
  std::stable_sort(items.begin(), items.end(), [](const nl::Item* a, const nl::Item* b) {
    return BoxOf(a->rawShape()).height() > BoxOf(b->rawShape()).height();
  });
  int sheet = first_sheet;
  nl::Coord x = bin.minCorner().X, shelf_y = bin.minCorner().Y, shelf_height = 0;
  bool sheet_used = false;
  for (nl::Item* item : items) {
    const nl::Box box = BoxOf(item->rawShape());
    if (x + box.width() > bin.maxCorner().X) {  // a new shelf
      x = bin.minCorner().X;
      shelf_y += shelf_height;
      shelf_height = 0;
    }
    if (shelf_y + box.height() > bin.maxCorner().Y) {  // a new sheet
      ++sheet;
      x = bin.minCorner().X;
      shelf_y = bin.minCorner().Y;
      shelf_height = 0;
    }
    item->rotation(0);
    item->translation({x - box.minCorner().X, shelf_y - box.minCorner().Y});
    item->binId(sheet);
    sheet_used = true;
    x += box.width();
    shelf_height = std::max(shelf_height, box.height());
  }
  return sheet_used ? sheet + 1 : first_sheet;
}

using OutlineKey = std::pair<std::vector<std::pair<double, double>>, double>;

}  // namespace

PackOutcome Pack(const PackRequest& request) {
  const auto started = std::chrono::steady_clock::now();
  const std::size_t total = request.outlines.size();
  // Every outline grown by half the gap (and the curves' allowance) and kept from overlapping any
  // other is a gap away from it; the bin then reaches that half gap less far from the sheet's edge.
  const double half_gap = request.gap / 2 + kCurveAllowanceMm;
  const nl::Coord inset = Units(request.margin + kCurveAllowanceMm - half_gap);
  const nl::Box bin({inset, inset},
                    {Units(request.sheet_width) - inset, Units(request.sheet_height) - inset});
  const std::vector<nl::Radians> steps = TurnsOf(request.angle_step_degrees);

  // Copies share their outline's shape, made once.
  std::map<OutlineKey, std::size_t> known;
  std::vector<Shape> shapes;
  std::vector<std::size_t> shape_of(total);
  for (std::size_t i = 0; i < total; ++i) {
    if (request.cancelled && request.cancelled()) return Cancelled{};
    OutlineKey key;
    for (const PackPoint& p : request.outlines[i]) key.first.emplace_back(p.x, p.y);
    key.second = request.rectangle_turns[i];
    const auto [at, inserted] = known.emplace(std::move(key), shapes.size());
    if (inserted) {
      shapes.push_back(
          ShapeOf(request.outlines[i], request.rectangle_turns[i], steps, request, half_gap, bin));
    }
    shape_of[i] = at->second;
    const Shape& shape = shapes[at->second];
    if (!shape.fits) return TooLarge{i, shape.needed_width, shape.needed_height};
  }
  std::vector<nl::Item> items;
  items.reserve(total);
  for (std::size_t i = 0; i < total; ++i) items.emplace_back(shapes[shape_of[i]].polygon);

  // The search stops a little before the call's time is up: it checks the time between two
  // placements, one of which can take a while on a crowded sheet, and the quick placer needs a
  // moment for what is left.
  const double reserve = std::min(0.05 * request.seconds, 0.5);
  const auto deadline =
      started + std::chrono::microseconds(std::llround((request.seconds - reserve) * 1e6));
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
  config.placer_config.rotations = steps;
  config.placer_config.alignment = nl::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
  config.placer_config.starting_point = nl::NfpPlacer::Config::Alignment::BOTTOM_LEFT;
  config.placer_config.accuracy = 0.5f;
  config.placer_config.parallel = false;
  if (!stop()) nl::nest(items, bin, 0, config, nl::NestControl(progress, stop));
  if (request.cancelled && request.cancelled()) return Cancelled{};

  PackResult result;
  for (const nl::Item& item : items) result.sheets = std::max(result.sheets, item.binId() + 1);
  // What the search did not reach, or left out, goes on further sheets quickly.
  std::vector<nl::Item*> rest;
  for (nl::Item& item : items) {
    if (item.binId() < 0) rest.push_back(&item);
  }
  if (!rest.empty()) {
    result.quick_placer_used = true;
    result.sheets = PlaceOnShelves(rest, bin, result.sheets);
  }

  result.placements.resize(total);
  for (std::size_t i = 0; i < total; ++i) {
    const nl::Item& item = items[i];
    PackPlacement& placed = result.placements[i];
    placed.sheet = item.binId();
    placed.angle = shapes[shape_of[i]].turn + static_cast<double>(item.rotation());
    placed.shift = {static_cast<double>(item.translation().X) / kUnitsPerMm,
                    static_cast<double>(item.translation().Y) / kUnitsPerMm};
  }
  if (request.progress) request.progress(total, total);
  return result;
}

}  // namespace nest
