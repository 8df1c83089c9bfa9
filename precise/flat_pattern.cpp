// The figures of a pattern, derived once from its shape.
#include "flat_pattern.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "densities.h"

namespace precise {
namespace {

// The classic report's densities, rounded to double; each is the double nearest its decimal.
constexpr double kSteel = static_cast<double>(kSteelDensity);
constexpr double kAluminium = static_cast<double>(kAluminiumDensity);
constexpr double kCopper = static_cast<double>(kCopperDensity);
// Exact comparison is meant: a change to a density in densities.h that alters its double stops the
// build here.
static_assert(kSteel == 0.00785 && kAluminium == 0.00271 && kCopper == 0.0088);

double PolylineLength(const std::vector<Point2>& points) {
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

// The edge through the points as arcs about `centre`, each from one point to the next.
double ArcsLength(const std::vector<Point2>& points, Point2 centre) {
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point2 from = points[i - 1] - centre;
    const Point2 to = points[i] - centre;
    // atan2 gives the signed angle between the two radii and abs drops its direction, so each step
    // counts as the shorter way round, at most half a turn. The radius is taken from the step's
    // first point. At radius 100 a quarter turn adds 157.08, where its chord would add 141.42.
    length += Norm(from) * std::abs(std::atan2(Cross(from, to), Dot(from, to)));
  }
  return length;
}

}  // namespace

Bounds BoundsOf(const std::vector<Point2>& points) {
  assert(!points.empty());
  // Seeded from the first point, because a box starting at zeros would stretch to the origin.
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point2& p : points) {
    b.min_x = std::min(b.min_x, p.x);
    b.min_y = std::min(b.min_y, p.y);
    b.max_x = std::max(b.max_x, p.x);
    b.max_y = std::max(b.max_y, p.y);
  }
  return b;
}

Masses MassesOf(double area, double thickness) {
  const double volume = area * thickness;
  // Grams per mm³ times mm³, divided by 1000 for kilograms: 1,000,000 mm² of steel 1 mm thick
  // gives 7.85.
  return {volume * kSteel / 1000, volume * kAluminium / 1000, volume * kCopper / 1000};
}

bool FlatPattern::single_plain_part() const {
  // A pattern with no parts counts as plain; one with several does not.
  if (data_.parts.size() != 1) return data_.parts.empty();
  return data_.parts[0].fold_lines.empty();
}

std::optional<bool> FlatPattern::fits_sheet() const {
  if (!data_.input.sheet) return std::nullopt;
  for (const PatternPart& part : data_.parts) {
    // A part whose own answer is unset counts as not fitting.
    if (!part.fits_sheet.value_or(false)) return false;
  }
  return true;
}

FlatPattern::FlatPattern(FlatPatternData data) : data_(std::move(data)) {
  // The bounds come first, since blank_area() below reads them; the outline must not be empty.
  bounds_ = BoundsOf(data_.outline);
  if (data_.tables_in_part) {
    // The one part is the pattern's surface, and its area the same sum of the same triangles.
    area_ = data_.parts[0].area;
  } else {
    for (const FlatTriangle& t : triangles()) {
      // Taken absolute one by one, so a reversed triangle adds its area instead of cancelling
      // another's.
      area_ += std::abs(SignedArea2(t.flat[0], t.flat[1], t.flat[2])) / 2;
    }
  }
  masses_ = MassesOf(area_, data_.input.S);
  blank_masses_ = MassesOf(blank_area(), data_.input.S);
  if (data_.cone_apex) {
    round_edge_length_ = ArcsLength(data_.round_edge, *data_.cone_apex);
    rect_edge_length_ = ArcsLength(data_.rect_edge, *data_.cone_apex);
  } else {
    round_edge_length_ = PolylineLength(data_.round_edge);
    rect_edge_length_ = PolylineLength(data_.rect_edge);
  }
}

const std::vector<FlatTriangle>& FlatPattern::triangles() const {
  return data_.triangles.empty() && data_.parts.size() == 1 ? data_.parts[0].triangles
                                                            : data_.triangles;
}

std::optional<Point2> FlatPattern::named_point(std::string_view name) const {
  for (const NamedPoint& point : data_.named_points) {
    if (point.name == name) return point.at;
  }
  return std::nullopt;
}

double NeutralEnd::Perimeter() const {
  if (kind == EndKind::Round) return std::numbers::pi * D + 2 * F;
  // Each corner swaps 2r of straight side for an arc of πr/2, so four take off (8 − 2π)r. For 400
  // × 300 with r = 50 that is 1400 − 85.84 = 1314.16.
  return 2 * (L1 + L2) - (8 - 2 * std::numbers::pi) * r;
}

double FlatPattern::neutral_circumference() const {
  return std::numbers::pi * data_.neutral_diameter + 2 * data_.neutral_flat;
}

double FlatPattern::rect_perimeter() const {
  return 2 * (data_.developed_L1 + data_.developed_L2) -
         (8 - 2 * std::numbers::pi) * data_.neutral_corner_radius;
}

}  // namespace precise
