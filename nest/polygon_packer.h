// Placing polygons on as few rectangular sheets as it can, through libnest2d (no-fit polygons on
// Clipper, positions optimised by NLopt). Plain C++17 types only: the library's headers do not
// build as C++20, so this header is all the rest of the program sees of it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace nest {

struct PackPoint {
  double x = 0;
  double y = 0;
};

// What one call places: every outline on sheets of width × height, each outline at least `gap`
// from every other and `margin` from the sheet's edges. An outline turns by a whole number of
// `angle_step` turns from its own frame or from its smallest enclosing rectangle's turn, or by that
// turn and a quarter more.
struct PackRequest {
  std::vector<std::vector<PackPoint>> outlines;  // millimetres, closed, first point not repeated
  // One per outline: the turn (radians) that lays its smallest enclosing rectangle along x and y.
  std::vector<double> rectangle_turns;
  double sheet_width = 0;
  double sheet_height = 0;
  double gap = 0;
  double margin = 0;
  double angle_step_degrees = 90;  // 360 keeps each outline at its smallest rectangle's angle
  // The whole call's time: the search stops early enough that what it has not placed goes on
  // further sheets by the quick placer within it.
  double seconds = 60;
  // Told the number placed so far and the number in all; may be empty.
  std::function<void(std::size_t placed, std::size_t total)> progress;
  // Asked now and then; true stops the search, and Pack then returns nothing.
  std::function<bool()> cancelled;
};

// Where one outline went: sheet number from 0, and the placed point of p is R(angle)·p + shift,
// in the sheet's millimetres from its lower left corner.
struct PackPlacement {
  int sheet = 0;
  double angle = 0;  // radians, counter-clockwise
  PackPoint shift;
};

struct PackResult {
  std::vector<PackPlacement> placements;  // one per outline, in the request's order
  int sheets = 0;
  // Some outlines went on by the quick placer: the time ran out, or the search left them out.
  bool quick_placer_used = false;
};

// An outline that cannot go on an empty sheet in any allowed turn: the first such, by index, and
// the smallest sheet (mm, rounded up to 0.1 mm) that takes it in one of those turns.
struct TooLarge {
  std::size_t outline = 0;
  double needed_width = 0;
  double needed_height = 0;
};

struct Cancelled {};

using PackOutcome = std::variant<PackResult, TooLarge, Cancelled>;

PackOutcome Pack(const PackRequest& request);

}  // namespace nest
