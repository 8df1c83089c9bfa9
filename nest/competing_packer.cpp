// The strategies race on their own threads while the calling thread reports progress and listens
// for a cancel; the search stops early once a layout reaches the lower bound.
#include "competing_packer.h"

#include <algorithm>
#include <map>
#include <thread>

#include "layout_strategy.h"

namespace nest {
namespace {

// The copies' outlines as kinds of equal outlines (copies of one part, or one part's mirror).
NestingProblem ProblemOf(const PackRequest& request) {
  NestingProblem problem;
  // The key is the exact coordinates in their order, so an outline starting at another vertex
  // counts as another kind.
  std::map<std::vector<std::pair<double, double>>, std::size_t> kinds;
  for (const std::vector<PackPoint>& outline : request.outlines) {
    std::vector<std::pair<double, double>> key;
    for (PackPoint p : outline) key.emplace_back(p.x, p.y);
    // The index offered is the one a new kind is about to get; a known outline keeps its first
    // index. Outlines A, B, A give kind_of_copy 0, 1, 0.
    const auto [it, added] = kinds.emplace(std::move(key), problem.kinds.size());
    if (added) {
      std::vector<precise::Point2>& points = problem.kinds.emplace_back();
      for (PackPoint p : outline) points.push_back({p.x, p.y});
      // kind_of_copy grows only at the end of each pass, so its size here is the current copy's
      // index: a kind takes the turn of its first copy.
      problem.rectangle_turn.push_back(request.rectangle_turns[problem.kind_of_copy.size()]);
    }
    problem.kind_of_copy.push_back(it->second);
  }
  problem.sheet_width = request.sheet_width;
  problem.sheet_height = request.sheet_height;
  problem.gap = request.gap;
  problem.margin = request.margin;
  problem.angle_step_degrees = request.angle_step_degrees;
  return problem;
}

Layout LayoutOf(const NestingProblem& problem, const PackResult& result) {
  Layout layout;
  layout.placements = result.placements;
  layout.sheets = result.sheets;
  layout.sheet_cut_area.assign(static_cast<std::size_t>(result.sheets), 0);
  for (std::size_t copy = 0; copy < problem.kind_of_copy.size(); ++copy) {
    const int sheet = result.placements[copy].sheet;
    // A copy without a valid sheet adds no area, and the check keeps the index within
    // sheet_cut_area.
    if (sheet >= 0 && sheet < result.sheets) {
      layout.sheet_cut_area[static_cast<std::size_t>(sheet)] +=
          std::abs(precise::PolygonArea2(problem.kinds[problem.kind_of_copy[copy]])) / 2;
    }
  }
  return layout;
}

bool EveryCopyPlaced(const PackResult& result) {
  return std::all_of(
      result.placements.begin(), result.placements.end(),
      [&](const PackPlacement& p) { return p.sheet >= 0 && p.sheet < result.sheets; });
}

}  // namespace

PackOutcome PackCompeting(const PackRequest& request) {
  const NestingProblem problem = ProblemOf(request);
  const std::size_t total = request.outlines.size();
  const int lower_bound = problem.LowerBound();
  // Set before any strategy runs, so the time RectangleLayout takes counts against the search; 2.5
  // seconds become 2500 ms.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(std::llround(request.seconds * 1000));
  // Either flag stops the packing, but only cancelled discards what was found.
  std::atomic<bool> cancelled = false, enough = false;
  std::atomic<bool> pack_done = false, search_done = false;
  std::atomic<std::size_t> pack_placed = 0;

  std::mutex best_lock;
  // No lock is needed yet, as no other thread has started.
  std::optional<Layout> best = RectangleLayout(problem);
  if (best && best->sheets <= lower_bound) enough = true;

  PackRequest convex = request;
  // Pack calls these on its own thread, so they touch only atomics; the request's own callbacks
  // run in the loop below.
  convex.progress = [&](std::size_t placed, std::size_t) { pack_placed = placed; };
  convex.cancelled = [&] { return cancelled.load() || enough.load(); };
  std::optional<PackOutcome> convex_outcome;
  std::thread convex_thread([&] {
    convex_outcome = Pack(convex);
    pack_done = true;
  });

  // hardware_concurrency may return 0, hence the lower bound. One core is left for the convex
  // thread: 8 cores give 7 search threads, 64 give 15.
  const int cores = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
  const int threads = std::max(1, cores - 1);
  const SearchLimits limits{deadline, &cancelled, &enough, threads};
  std::thread search_thread([&] {
    if (!enough) TrueShapeSearch(problem, limits, best, best_lock);
    search_done = true;
  });

  while (!pack_done || !search_done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    if (request.cancelled && request.cancelled()) cancelled = true;
    {
      std::lock_guard lock(best_lock);
      if (best && best->sheets <= lower_bound) enough = true;
    }
    // Once Pack has ended, the full total is shown while the search goes on.
    if (request.progress) request.progress(pack_done ? total : pack_placed.load(), total);
  }
  // After both joins, best and convex_outcome are read without a lock.
  convex_thread.join();
  search_thread.join();
  if (cancelled) return Cancelled{};

  const PackResult* convex_result =
      convex_outcome ? std::get_if<PackResult>(&*convex_outcome) : nullptr;
  // The convex result must place every copy and beat best; otherwise best is kept.
  if (convex_result && EveryCopyPlaced(*convex_result)) {
    const Layout layout = LayoutOf(problem, *convex_result);
    if (!best || Better(layout, *best)) return *convex_result;
  }
  if (best) {
    PackResult result;
    result.placements = best->placements;
    result.sheets = best->sheets;
    return result;
  }
  // With no layout to compare, Pack's own outcome is passed on, even an incomplete one.
  if (convex_outcome) return *convex_outcome;
  return Cancelled{};
}

}  // namespace nest
