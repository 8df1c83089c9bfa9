// The sketch's lines from the fitting's closed form: a round elbow's gores are cylinders whose
// axes touch the centre line's circle at their middles, so a joint plane through the bend's axis
// meets the heel and the throat at (R ± rn)/cos(θ/2) from it, and a square end at R ± rn.
#include "fitting_sketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "message_figure.h"

namespace precise {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kArcSteps = 48;  // points along a drawn arc
constexpr int kEllipseSteps = 48;

Point2 Rotated(Point2 v, double angle) {
  return {v.x * std::cos(angle) - v.y * std::sin(angle),
          v.x * std::sin(angle) + v.y * std::cos(angle)};
}

Point2 At(Point2 from, Point2 direction, double length) {
  return {from.x + direction.x * length, from.y + direction.y * length};
}

// A place along the duct where the sketch draws its section edge on: its two sides in the
// elevation (left of the direction of travel first) and whether it is a joint (or an end).
struct Station {
  Point2 left;
  Point2 right;
  bool joint = false;
};

// One elbow from `start`, travelling at `heading` (radians from +x), turning left (turn +1) or
// right (−1) through `angle` about a centre R to that side. Round: a station at each joint
// plane; rectangular: along the arcs, joints at the two ends. Returns the stations; `end` and
// `end_heading` where it leaves the elbow, `centre` its bend's centre.
struct Elbow {
  std::vector<Station> stations;
  Point2 centre;
  Point2 end;
  double end_heading = 0;
};

Elbow LayElbow(Point2 start, double heading, int turn, double radius, double angle, double half,
               int pieces, bool round) {
  Elbow elbow;
  const Point2 left_normal = {-std::sin(heading), std::cos(heading)};
  elbow.centre = At(start, left_normal, turn * radius);
  // From the centre towards the start: the radial direction where the bend begins.
  const Point2 radial = {-turn * left_normal.x, -turn * left_normal.y};
  std::vector<std::pair<double, double>> stops;  // angle from the start, radius factor
  if (round) {
    const double gore = angle / (pieces - 1);
    stops.emplace_back(0, 1);
    for (int j = 1; j < pieces; ++j)
      stops.emplace_back(gore / 2 + (j - 1) * gore, 1 / std::cos(gore / 2));
    stops.emplace_back(angle, 1);
  } else {
    for (int k = 0; k <= kArcSteps; ++k) stops.emplace_back(angle * k / kArcSteps, 1);
  }
  for (std::size_t k = 0; k < stops.size(); ++k) {
    const auto [t, factor] = stops[k];
    const Point2 u = Rotated(radial, turn * t);
    const Point2 inner = At(elbow.centre, u, (radius - half) * factor);
    const Point2 outer = At(elbow.centre, u, (radius + half) * factor);
    // Turning left, the throat is on the left.
    elbow.stations.push_back({turn > 0 ? inner : outer, turn > 0 ? outer : inner,
                              round || k == 0 || k + 1 == stops.size()});
  }
  elbow.end = At(elbow.centre, Rotated(radial, turn * angle), radius);
  elbow.end_heading = heading + turn * angle;
  return elbow;
}

// A station moved `length` along a heading: a collar's or a straight's far end.
Station Moved(const Station& station, double heading, double length) {
  const Point2 d = {std::cos(heading), std::sin(heading)};
  return {At(station.left, d, length), At(station.right, d, length), true};
}

void Extend(Bounds& bounds, Point2 p, bool& first) {
  if (first) {
    bounds = {p.x, p.y, p.x, p.y};
    first = false;
    return;
  }
  bounds.min_x = std::min(bounds.min_x, p.x);
  bounds.min_y = std::min(bounds.min_y, p.y);
  bounds.max_x = std::max(bounds.max_x, p.x);
  bounds.max_y = std::max(bounds.max_y, p.y);
}

void Bound(SketchView& view) {
  bool first = true;
  for (const SketchLine& line : view.lines) {
    for (const Point2& p : line.points) Extend(view.bounds, p, first);
  }
}

std::string Figure(double value, char mark) {
  return MessageFigure(std::round(value * 100) / 100, mark);
}

}  // namespace

FittingSketch SketchOfFitting(const Fitting& fitting, char mark) {
  const ElbowInput& in = fitting.input;
  const bool round = in.shape == ElbowShape::Round;
  const bool offset = fitting.kind == "offset";
  // Half the section across the bend's plane in the elevation, and across it in the plan.
  const double half = round ? fitting.neutral_diameter / 2 : fitting.neutral_width / 2;
  const double across = round ? half : fitting.neutral_depth / 2;
  const double radius = in.radius;
  const double angle = fitting.angle * kDegree;

  std::vector<Station> stations;
  std::vector<Point2> centre_line;
  const auto take = [&](const Elbow& elbow, double heading, int turn) {
    for (const Station& s : elbow.stations) stations.push_back(s);
    const Point2 radial = {std::sin(heading) * turn, -std::cos(heading) * turn};
    for (int k = 0; k <= kArcSteps; ++k) {
      centre_line.push_back(
          At(elbow.centre, Rotated(radial, turn * angle * k / kArcSteps), radius));
    }
  };
  const Elbow first = LayElbow({0, 0}, 0, 1, radius, angle, half, in.pieces, round);
  Elbow second;
  if (!offset) {
    // The collars before and after the bend.
    if (in.straight_a > 0) {
      stations.insert(stations.begin(),
                      Moved(first.stations.front(), std::numbers::pi, in.straight_a));
      centre_line.push_back({-in.straight_a, 0});
    }
    take(first, 0, 1);
    if (in.straight_b > 0) {
      stations.push_back(Moved(first.stations.back(), first.end_heading, in.straight_b));
      centre_line.push_back(
          At(first.end, {std::cos(first.end_heading), std::sin(first.end_heading)}, in.straight_b));
    }
  } else {
    take(first, 0, 1);
    const Point2 start = At(first.end, {std::cos(angle), std::sin(angle)}, fitting.straight);
    second = LayElbow(start, angle, -1, radius, angle, half, in.pieces, round);
    take(second, angle, -1);
  }

  FittingSketch sketch;
  SketchView& elevation = sketch.elevation;
  SketchLine left{.points = {}, .stroke = SketchStroke::Outline};
  SketchLine right{.points = {}, .stroke = SketchStroke::Outline};
  for (const Station& s : stations) {
    left.points.push_back(s.left);
    right.points.push_back(s.right);
    if (s.joint) elevation.lines.push_back({{s.left, s.right}, SketchStroke::Joint, false});
  }
  elevation.lines.push_back(left);
  elevation.lines.push_back(right);
  elevation.lines.push_back({centre_line, SketchStroke::CentreLine, false});

  // The plan: each joint's section projects to an ellipse (a rectangle for a rectangular duct)
  // across the x its two sides span; the duct's sides run at ±across between them.
  SketchView& plan = sketch.plan;
  std::vector<Point2> plus;
  std::vector<Point2> minus;
  for (const Station& s : stations) {
    const double mid = (s.left.x + s.right.x) / 2;
    plus.push_back({mid, across});
    minus.push_back({mid, -across});
    if (!s.joint) continue;
    const double a = std::abs(s.left.x - s.right.x) / 2;
    SketchLine section{.points = {}, .stroke = SketchStroke::Joint, .closed = true};
    if (round) {
      for (int k = 0; k < kEllipseSteps; ++k) {
        const double phi = 2 * std::numbers::pi * k / kEllipseSteps;
        section.points.push_back({mid + a * std::cos(phi), across * std::sin(phi)});
      }
    } else {
      section.points = {
          {mid - a, -across}, {mid + a, -across}, {mid + a, across}, {mid - a, across}};
    }
    plan.lines.push_back(section);
  }
  if (!round) {
    // A rectangular duct's sides in the plan are the heel's and throat's extremes.
    double low = stations.front().left.x;
    double high = low;
    for (const Station& s : stations) {
      low = std::min({low, s.left.x, s.right.x});
      high = std::max({high, s.left.x, s.right.x});
    }
    plus = {{low, across}, {high, across}};
    minus = {{low, -across}, {high, -across}};
  }
  plan.lines.push_back({plus, SketchStroke::Outline, false});
  plan.lines.push_back({minus, SketchStroke::Outline, false});
  plan.lines.push_back(
      {{{centre_line.front().x, 0}, {centre_line.back().x, 0}}, SketchStroke::CentreLine, false});
  Bound(elevation);
  Bound(plan);

  // The labels: R on the radius to the middle of the (first) bend, A by its centre, N under it;
  // an offset's O and L on dimension lines beside it.
  const Point2 middle = At(first.centre, Rotated({0, -1}, angle / 2), radius);
  elevation.lines.push_back({{first.centre, middle}, SketchStroke::Dimension, false});
  elevation.labels.push_back({"R " + Figure(radius, mark),
                              {(first.centre.x + middle.x) / 2, (first.centre.y + middle.y) / 2}});
  elevation.caption =
      "A " + Figure(fitting.angle, mark) + "°" + (round ? ", N " + std::to_string(in.pieces) : "");
  if (offset) {
    const Point2 end = second.end;
    const double gap = half + 0.08 * std::max(end.x, end.y);
    const double x = elevation.bounds.max_x + 0.5 * gap;
    elevation.lines.push_back({{{x, 0}, {x, end.y}}, SketchStroke::Dimension, false});
    elevation.labels.push_back({"O " + Figure(fitting.offset, mark), {x, end.y / 2}});
    const double y = elevation.bounds.min_y - 0.5 * gap;
    elevation.lines.push_back({{{0, y}, {end.x, y}}, SketchStroke::Dimension, false});
    elevation.labels.push_back({"L " + Figure(fitting.length, mark), {end.x / 2, y}});
    Bound(elevation);
  }
  return sketch;
}

}  // namespace precise
