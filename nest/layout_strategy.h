// What every nesting strategy takes and gives: the copies' outlines grouped into kinds of equal
// outlines, the sheet's rules, and a layout of every copy. Strategies compete; the fewest sheets
// win.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "geometry.h"
#include "polygon_packer.h"

namespace nest {

// The cutting files draw a curved edge as arcs through the outline's points, within 0.02 mm of its
// sides: every strategy keeps the gap and the margin from the outline grown by the pattern's
// 0.05 mm precision.
inline constexpr double kCurveAllowanceMm = 0.05;

struct NestingProblem {
  std::vector<std::vector<precise::Point2>> kinds;  // distinct outlines, mm, closed
  std::vector<std::size_t> kind_of_copy;            // one per copy, in the request's order
  std::vector<double> rectangle_turn;               // per kind: its smallest rectangle's, radians
  double sheet_width = 0;
  double sheet_height = 0;
  double gap = 0;
  double margin = 0;
  double angle_step_degrees = 90;

  // The turns a kind may take: its smallest enclosing rectangle's, then whole steps on.
  std::vector<double> TurnsOf(std::size_t kind) const;
  double CutArea() const;  // mm², every copy
  int LowerBound() const;  // the cut area over a sheet's, rounded up
};

// Every copy placed (in the problem's copy order) on `sheets` sheets, and how full each sheet is.
struct Layout {
  std::vector<PackPlacement> placements;
  int sheets = 0;
  std::vector<double> sheet_cut_area;  // mm²
};

// Fewer sheets first; of equal sheets, the one whose emptiest sheet holds least (a sheet nearly
// emptied is a sheet nearly saved, and its remainder goes back to stock).
bool Better(const Layout& a, const Layout& b);

// When a strategy must stop: the time's end, or a flag any thread may raise.
struct SearchLimits {
  std::chrono::steady_clock::time_point deadline;
  const std::atomic<bool>* stop = nullptr;
  const std::atomic<bool>* stop_too = nullptr;
  int threads = 1;

  bool Over() const {
    return (stop != nullptr && stop->load(std::memory_order_relaxed)) ||
           (stop_too != nullptr && stop_too->load(std::memory_order_relaxed)) ||
           std::chrono::steady_clock::now() > deadline;
  }
};

// The outline's box turned by `angle`: lower left and upper right corners.
std::pair<precise::Point2, precise::Point2> TurnedBox(const std::vector<precise::Point2>& outline,
                                                      double angle);

// Rows, grids and shelves of the copies' enclosing rectangles (fast, and the bound the true
// shapes must beat on many equal parts); nothing when some copy fits no turn.
std::optional<Layout> RectangleLayout(const NestingProblem& problem);

// True shapes (no-fit polygons of the grown outlines, pairs head to tail among them) placed bottom
// left first, then improved by a local search on every thread until the limits stop it or the
// lower bound is reached. `best` holds the best layout found by any strategy; the search replaces
// it whenever it finds a better one, under `best_lock`.
void TrueShapeSearch(const NestingProblem& problem, const SearchLimits& limits,
                     std::optional<Layout>& best, std::mutex& best_lock);

}  // namespace nest
