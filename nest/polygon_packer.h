// Placing polygons on as few rectangular sheets as it can, through libnest2d (no-fit polygons on
// Clipper, positions optimised by NLopt). Plain C++17 types only: the library's headers do not
// build as C++20, so this header is all the rest of the program sees of it.
#pragma once

#include <functional>
#include <variant>
#include <string>
#include <vector>

namespace nest {

struct PackPoint {
  double x = 0;
  double y = 0;
};

// What one call places: every outline on sheets of width × height, each outline at least `gap`
// from every other and `margin` from the sheet's edges, turned by whatever angle its smallest
// enclosing rectangle needs plus a whole number of `angle_step` turns.
struct PackRequest {
  std::vector<std::vector<PackPoint>> outlines;  // millimetres, closed, first point not repeated
  double sheet_width = 0;
  double sheet_height = 0;
  double gap = 0;
  double margin = 0;
  double angle_step_degrees = 90;  // 360 keeps each outline at its smallest rectangle's angle
  double seconds = 60;             // past this, what is left goes on by the quick placer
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
  bool quick_placer_used = false;  // the time ran out and the rest went on by the quick placer
};

// An outline that cannot go on an empty sheet in any allowed turn: the first such, by index.
struct TooLarge {
  std::size_t outline = 0;
};

struct Cancelled {};

using PackOutcome = std::variant<PackResult, TooLarge, Cancelled>;

PackOutcome Pack(const PackRequest& request);

}  // namespace nest
