// True-shape nesting: each outline simplified within half a millimetre, grown by half the gap (and
// that half millimetre and its curve allowance) with mitred corners, which enclose the round ones;
// two grown outlines that do not overlap keep their parts a gap apart. Where a part may go beside
// the parts on a sheet is the sheet's inner rectangle less the no-fit polygons (Minkowski sums,
// concave sides and hollows included) of every part there; a part goes to the lowest-scoring vertex
// of what is left, on the first sheet that takes it. Pairs of equal parts laid head to tail go in
// as one. Then, on every thread, local searches empty the emptiest sheet (each step fills one sheet
// afresh from its own parts and an emptier sheet's until it holds more, or puts a part into a hole
// of another sheet) and change the order of the parts.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <polyclipping/clipper.hpp>
#include <random>
#include <shared_mutex>
#include <thread>
#include <unordered_map>

#include "layout_strategy.h"
#include "outline_simplification.h"

namespace nest {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using precise::Point2;

// Clipper works in whole numbers: micrometres keep every sheet within reach of 64 bits and every
// rounding far below what a cutting table resolves (and far below the curve allowance).
constexpr double kUnitsPerMm = 1000;
// How far the simplified outline strays from the outline: a few dozen vertices instead of hundreds,
// for at most this much more gap on each side.
constexpr double kSimplifyMm = 0.5;
// The no-fit polygons kept for reuse, in points (16 bytes each): about 400 MB.
constexpr std::size_t kCachedPointsLimit = 25'000'000;

// Hollows of a no-fit polygon smaller than this (µm², 100 mm²) are taken as filled.
constexpr double kSmallestHollow = 100e6;

cInt Floor(double mm) { return static_cast<cInt>(std::floor(mm * kUnitsPerMm)); }
cInt Ceil(double mm) { return static_cast<cInt>(std::ceil(mm * kUnitsPerMm)); }

Path Translated(const Path& path, IntPoint by) {
  Path moved = path;
  for (IntPoint& p : moved) p = {p.X + by.X, p.Y + by.Y};
  return moved;
}

// A point turned by `quarters` quarter turns counter-clockwise: exact in whole numbers.
IntPoint Quartered(IntPoint p, int quarters) {
  switch (((quarters % 4) + 4) % 4) {
    case 1:
      return {-p.Y, p.X};
    case 2:
      return {-p.X, -p.Y};
    case 3:
      return {p.Y, -p.X};
    default:
      return p;
  }
}

// The path turned by `quarters` quarter turns, then moved by `by`.
Path QuarteredMoved(const Path& path, int quarters, IntPoint by) {
  Path moved;
  moved.reserve(path.size());
  for (IntPoint p : path) {
    const IntPoint q = Quartered(p, quarters);
    moved.push_back({q.X + by.X, q.Y + by.Y});
  }
  return moved;
}

// The largest ring of an offset or a union, counter-clockwise; holes and specks are dropped.
Path OuterRing(Paths rings) {
  const auto largest =
      std::max_element(rings.begin(), rings.end(), [](const Path& a, const Path& b) {
        return std::abs(ClipperLib::Area(a)) < std::abs(ClipperLib::Area(b));
      });
  Path ring = *largest;
  if (!ClipperLib::Orientation(ring)) ClipperLib::ReversePath(ring);
  return ring;
}

// The simplified outline turned and grown by `grow` mm (its mitred corners enclose the round ones).
Path GrownTurned(const std::vector<Point2>& simplified, double angle, double grow) {
  const double c = std::cos(angle), s = std::sin(angle);
  Path path;
  for (Point2 p : simplified) {
    path.push_back({std::llround((c * p.x - s * p.y) * kUnitsPerMm),
                    std::llround((s * p.x + c * p.y) * kUnitsPerMm)});
  }
  ClipperLib::ClipperOffset offset(2);
  offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  Paths grown;
  offset.Execute(grown, grow * kUnitsPerMm);
  return OuterRing(grown);
}

struct Box {
  cInt low_x = std::numeric_limits<cInt>::max(), low_y = std::numeric_limits<cInt>::max();
  cInt high_x = std::numeric_limits<cInt>::min(), high_y = std::numeric_limits<cInt>::min();

  void Add(IntPoint p) {
    low_x = std::min(low_x, p.X);
    low_y = std::min(low_y, p.Y);
    high_x = std::max(high_x, p.X);
    high_y = std::max(high_y, p.Y);
  }
  void Add(const Box& b, IntPoint by) {
    Add({b.low_x + by.X, b.low_y + by.Y});
    Add({b.high_x + by.X, b.high_y + by.Y});
  }
  bool Meets(const Box& b, IntPoint by) const {
    return low_x <= b.high_x + by.X && b.low_x + by.X <= high_x && low_y <= b.high_y + by.Y &&
           b.low_y + by.Y <= high_y;
  }
};

Box Quartered(const Box& box, int quarters) {
  Box turned;
  turned.Add(Quartered(IntPoint{box.low_x, box.low_y}, quarters));
  turned.Add(Quartered(IntPoint{box.high_x, box.high_y}, quarters));
  return turned;
}

Box BoxOf(const Paths& paths) {
  Box box;
  for (const Path& path : paths) {
    for (IntPoint p : path) box.Add(p);
  }
  return box;
}

// One copy of a kind inside an item: the kind's turn and where its reference point lies.
struct Member {
  std::size_t kind;
  std::size_t turn;
  IntPoint offset;
};

// An item (one copy, or a pair laid head to tail) at one of its turns.
struct ItemTurn {
  Path grown;
  Box outline_box;  // the outlines' own box, grown by the curve allowance: the margin's measure
  std::vector<Member> members;
};

struct ItemKind {
  std::vector<ItemTurn> turns;
  double cut_area = 0;  // mm²
  std::size_t kind = 0;
  std::size_t copies = 1;
};

struct Nfp {
  Paths paths;
  Box box;
};

// The no-fit polygon of the grown outline b about a: where b's reference point may not go when
// a's is at the origin. The Minkowski sum of a and −b: the sum of their outlines, filled with a
// moved by a point of −b and −b moved by a point of a (so that one inside the other is covered).
Nfp NoFitPolygon(const Path& a, const Path& b) {
  Path minus_b = b;
  for (IntPoint& p : minus_b) p = {-p.X, -p.Y};
  Paths sum;
  ClipperLib::MinkowskiSum(minus_b, a, sum, true);
  ClipperLib::Clipper clipper;
  clipper.AddPaths(sum, ClipperLib::ptSubject, true);
  clipper.AddPath(Translated(a, minus_b.front()), ClipperLib::ptSubject, true);
  clipper.AddPath(Translated(minus_b, a.front()), ClipperLib::ptSubject, true);
  Paths united;
  clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  // The rounding of the union leaves slivers of a hollow where the fill meets the sum's rim: a
  // hollow that small is no place for a part, and a part there would overlap.
  Nfp nfp;
  for (Path& path : united) {
    if (ClipperLib::Orientation(path) || -ClipperLib::Area(path) > kSmallestHollow) {
      nfp.paths.push_back(std::move(path));
    }
  }
  nfp.box = BoxOf(nfp.paths);
  return nfp;
}

// The no-fit polygons met so far. When every item's turns come in quarters (a quarter turn on
// from each turn is a turn too, its grown outline turned exactly), the polygon of two items turned
// a quarter further is the polygon turned a quarter: one is kept for every four.
class NfpCache {
 public:
  NfpCache(const std::vector<ItemKind>& items, std::size_t max_turns)
      : items_(items), max_turns_(max_turns), quarter_(QuarterOf(items)) {}

  // The no-fit polygon of b at turn tb about a at turn ta: the kept one turned by `quarters`.
  struct Turned {
    std::shared_ptr<const Nfp> nfp;
    int quarters = 0;
  };

  Turned Get(std::size_t a, std::size_t ta, std::size_t b, std::size_t tb) {
    int quarters = 0;
    if (quarter_ > 0) {
      quarters = static_cast<int>(ta / quarter_);
      ta %= quarter_;
      tb = (tb + max_turns_ - static_cast<std::size_t>(quarters) * quarter_) % max_turns_;
    }
    const std::uint64_t key = ((a * max_turns_ + ta) * items_.size() + b) * max_turns_ + tb;
    {
      std::shared_lock lock(mutex_);
      if (auto it = map_.find(key); it != map_.end()) return {it->second, quarters};
    }
    auto nfp = std::make_shared<const Nfp>(
        NoFitPolygon(items_[a].turns[ta].grown, items_[b].turns[tb].grown));
    std::size_t points = 0;
    for (const Path& path : nfp->paths) points += path.size();
    std::unique_lock lock(mutex_);
    if (points_ + points <= kCachedPointsLimit && map_.emplace(key, nfp).second) points_ += points;
    return {nfp, quarters};
  }

  // The turns a quarter turn apart (every item has the same turns), or 0 when not all in quarters.
  static std::size_t QuarterOf(const std::vector<ItemKind>& items) {
    const std::size_t count = items.empty() ? 0 : items.front().turns.size();
    if (count % 4 != 0) return 0;
    for (const ItemKind& item : items) {
      if (item.turns.size() != count) return 0;
    }
    return count / 4;
  }

 private:
  const std::vector<ItemKind>& items_;
  std::size_t max_turns_;
  std::size_t quarter_;
  std::shared_mutex mutex_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const Nfp>> map_;
  std::size_t points_ = 0;
};

struct PlacedItem {
  std::size_t item;
  std::size_t turn;
  IntPoint at;
  double score = 0;  // where the placer found it: lower is further left and down
};

struct SheetState {
  std::vector<PlacedItem> items;
  double cut_area = 0;
  // The smallest part the sheet refused since its last part went on: a larger one is not tried
  // there (mostly it would not fit either, and trying costs a boolean over every part there).
  double smallest_refused = INFINITY;
  cInt used_length = 0;  // the rightmost point of its parts' boxes
  cInt used_height = 0;  // the topmost
};

// What one run of the placer gives: where each item of the order went, and the layout.
struct Placing {
  std::vector<int> sheet_of;                      // per entry of the order
  std::vector<std::pair<int, PlacedItem>> where;  // per entry: its sheet and place
  Layout layout;
};

// Threads that run the tasks of one call side by side and wait for the next call: the first
// placing, while no no-fit polygon is known yet, spreads each part's tries over every core.
class TaskPool {
 public:
  explicit TaskPool(int threads) {
    for (int i = 1; i < threads; ++i) threads_.emplace_back([this] { Serve(); });
  }
  ~TaskPool() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Runs task(0) … task(count − 1), on this thread and the pool's.
  void Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    {
      std::lock_guard lock(mutex_);
      task_ = &task;
      count_ = count;
      next_ = 0;
      busy_ = threads_.size();
      ++round_;
    }
    wake_.notify_all();
    Work(task, count);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    task_ = nullptr;
  }

 private:
  void Work(const std::function<void(std::size_t)>& task, std::size_t count) {
    for (std::size_t i = next_++; i < count; i = next_++) task(i);
  }
  void Serve() {
    std::size_t seen = 0;
    for (;;) {
      const std::function<void(std::size_t)>* task;
      std::size_t count;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return closing_ || round_ != seen; });
        if (closing_) return;
        seen = round_;
        task = task_;
        count = count_;
      }
      Work(*task, count);
      std::lock_guard lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* task_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_ = 0;
  std::size_t busy_ = 0;
  std::size_t round_ = 0;
  bool closing_ = false;
};

class TrueShapePlacer {
 public:
  TrueShapePlacer(const NestingProblem& problem, std::vector<std::vector<double>> angles,
                  std::vector<ItemKind> items)
      : problem_(problem),
        angles_of_kind_(std::move(angles)),
        items_(std::move(items)),
        cache_(items_, MaxTurns()) {
    room_.low_x = Ceil(problem.margin);
    room_.low_y = room_.low_x;
    room_.high_x = Floor(problem.sheet_width - problem.margin);
    room_.high_y = Floor(problem.sheet_height - problem.margin);
    room_area_ =
        (problem.sheet_width - 2 * problem.margin) * (problem.sheet_height - 2 * problem.margin);
  }

  const std::vector<ItemKind>& items() const { return items_; }

  // Places the items of `order` (indices into `entries`, each an item kind) bottom left first;
  // nothing when the limits stop it, when it would take more than `most_sheets`, or when an item
  // fits no empty sheet. BestSpot only reads the sheets, so the pool's threads share them.
  // Sheet by sheet: each sheet is filled many times over from what is left, in orders shaken
  // at random (by `seed`), and the fullest filling is kept; so the emptiest sheet comes last.
  std::optional<Placing> PlaceSheetBySheet(const std::vector<std::size_t>& entries, unsigned seed,
                                           int most_sheets, const SearchLimits& limits,
                                           TaskPool& pool, int attempts) {
    std::vector<std::size_t> left = LargestFirstOf(entries);
    std::vector<std::pair<int, PlacedItem>> where(entries.size());
    int sheets = 0;
    while (!left.empty()) {
      if (limits.Over() || sheets >= most_sheets) return std::nullopt;
      std::vector<Filling> fillings(static_cast<std::size_t>(attempts));
      pool.Run(fillings.size(), [&](std::size_t a) {
        std::mt19937 random(seed * 7919u + static_cast<unsigned>(sheets * 131 + a));
        std::vector<std::size_t> order = left;
        if (a > 0) {
          std::vector<double> key(entries.size(), 0);
          std::uniform_real_distribution<double> shake(0.6, 1.4);
          for (std::size_t e : order) key[e] = items_[entries[e]].cut_area * shake(random);
          std::stable_sort(order.begin(), order.end(),
                           [&](std::size_t x, std::size_t y) { return key[x] > key[y]; });
        }
        constexpr double kWeights[] = {0.1, 0.5, 2.0, 0.02, -1};
        fillings[a] = FillSheet(entries, order, kWeights[a % 5], limits);
      });
      const auto fullest = std::max_element(
          fillings.begin(), fillings.end(),
          [](const Filling& x, const Filling& y) { return x.cut_area < y.cut_area; });
      if (fullest->taken.empty()) return std::nullopt;  // fits no empty sheet, or out of time
      for (std::size_t i = 0; i < fullest->taken.size(); ++i) {
        where[fullest->taken[i]] = {sheets, fullest->at[i]};
      }
      std::vector<bool> gone(entries.size(), false);
      for (std::size_t e : fullest->taken) gone[e] = true;
      std::erase_if(left, [&](std::size_t e) { return gone[e]; });
      ++sheets;
    }
    return Finished(entries, where, sheets);
  }

  std::optional<Placing> Place(const std::vector<std::size_t>& entries,
                               const std::vector<std::size_t>& order, double weight,
                               int most_sheets, const SearchLimits& limits,
                               TaskPool* pool = nullptr) {
    std::vector<SheetState> sheets;
    std::vector<std::pair<int, PlacedItem>> where(entries.size());
    for (std::size_t e : order) {
      if (limits.Over()) return std::nullopt;
      const std::size_t k = entries[e];
      bool placed = false;
      const auto worth_trying = [&](const SheetState& sheet) {
        return room_area_ - sheet.cut_area >= items_[k].cut_area &&
               items_[k].cut_area < sheet.smallest_refused;
      };
      // With a pool, every sheet and turn is tried at once, and the first sheet that takes the
      // part wins.
      std::vector<std::optional<std::optional<PlacedItem>>> tried(sheets.size());
      if (pool != nullptr) {
        const std::size_t turns = items_[k].turns.size();
        std::vector<std::optional<PlacedItem>> spots(sheets.size() * turns);
        pool->Run(spots.size(), [&](std::size_t i) {
          if (worth_trying(sheets[i / turns])) {
            spots[i] = BestSpot(sheets[i / turns], k, weight, i % turns, 1);
          }
        });
        for (std::size_t s = 0; s < sheets.size(); ++s) {
          if (!worth_trying(sheets[s])) continue;
          std::optional<PlacedItem>& best = tried[s].emplace();
          for (std::size_t t = 0; t < turns; ++t) {
            const auto& spot = spots[s * turns + t];
            if (spot && (!best || spot->score < best->score)) best = spot;
          }
        }
      }
      for (std::size_t s = 0; s < sheets.size() && !placed; ++s) {
        SheetState& sheet = sheets[s];
        if (pool == nullptr && worth_trying(sheet)) tried[s] = BestSpot(sheet, k, weight);
        if (!tried[s]) continue;
        if (auto at = *tried[s]) {
          sheet.items.push_back(*at);
          sheet.cut_area += items_[k].cut_area;
          sheet.used_length = std::max(sheet.used_length, RightOf(*at));
          sheet.used_height = std::max(sheet.used_height, TopOf(*at));
          where[e] = {static_cast<int>(s), *at};
          placed = true;
        } else {
          sheet.smallest_refused = std::min(sheet.smallest_refused, items_[k].cut_area);
        }
      }
      if (placed) continue;
      if (static_cast<int>(sheets.size()) >= most_sheets) return std::nullopt;
      SheetState& sheet = sheets.emplace_back();
      const auto at = BestSpot(sheet, k, weight);
      if (!at) return std::nullopt;
      sheet.items.push_back(*at);
      sheet.cut_area += items_[k].cut_area;
      sheet.used_length = RightOf(*at);
      sheet.used_height = TopOf(*at);
      where[e] = {static_cast<int>(sheets.size() - 1), *at};
    }
    return Finished(entries, where, static_cast<int>(sheets.size()));
  }

  // One step of the local search that empties a sheet: sheet `b` filled afresh from its own parts
  // and those of the emptier sheet `a` (in an order shaken by `random`) until it holds more than
  // it did; what it leaves stays on `a`, where it lay when it is all from there, or else laid
  // afresh there. Nothing when `b` holds no more, or `a` does not take the rest. A sheet emptied
  // is a sheet saved.
  std::optional<Placing> EmptyingMove(const std::vector<std::size_t>& entries, const Placing& from,
                                      int a, int b, double weight, std::mt19937& random,
                                      const SearchLimits& limits) {
    std::vector<std::size_t> both;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (from.sheet_of[e] == a || from.sheet_of[e] == b) both.push_back(e);
    }
    std::vector<double> key(entries.size(), 0);
    std::uniform_real_distribution<double> shake(0.5, 1.5);
    for (std::size_t e : both) key[e] = items_[entries[e]].cut_area * shake(random);
    std::sort(both.begin(), both.end(),
              [&](std::size_t x, std::size_t y) { return key[x] > key[y]; });
    const double held = from.layout.sheet_cut_area[static_cast<std::size_t>(b)];
    const Filling filled = FillSheet(entries, both, weight, limits, held + 1);
    if (filled.cut_area <= held + 1) return std::nullopt;
    std::vector<std::pair<int, PlacedItem>> where = from.where;
    std::vector<bool> taken(entries.size(), false);
    for (std::size_t i = 0; i < filled.taken.size(); ++i) {
      taken[filled.taken[i]] = true;
      where[filled.taken[i]] = {b, filled.at[i]};
    }
    std::vector<std::size_t> rest;
    bool all_from_a = true;
    for (std::size_t e : both) {
      if (taken[e]) continue;
      rest.push_back(e);
      all_from_a = all_from_a && from.sheet_of[e] == a;
    }
    if (!all_from_a) {
      const Filling left = FillSheet(entries, LargestFirstOf(entries, rest), weight, limits);
      if (left.taken.size() != rest.size()) return std::nullopt;
      for (std::size_t i = 0; i < left.taken.size(); ++i) where[left.taken[i]] = {a, left.at[i]};
    }
    int sheets = from.layout.sheets;
    if (rest.empty()) {
      for (auto& [sheet, item] : where) {
        if (sheet > a) --sheet;
      }
      --sheets;
    }
    return Finished(entries, where, sheets);
  }

  // The cheaper step: one part of sheet `a` (in an order shaken by `random`) put into a hole of
  // another sheet as it lies; nothing when none goes in.
  std::optional<Placing> InsertionMove(const std::vector<std::size_t>& entries, const Placing& from,
                                       int a, double weight, std::mt19937& random,
                                       const SearchLimits& limits) {
    std::vector<std::size_t> on_a;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (from.sheet_of[e] == a) on_a.push_back(e);
    }
    std::vector<int> others;
    for (int s = 0; s < from.layout.sheets; ++s) {
      if (s != a) others.push_back(s);
    }
    std::shuffle(on_a.begin(), on_a.end(), random);
    std::shuffle(others.begin(), others.end(), random);
    for (std::size_t e : on_a) {
      const std::size_t k = entries[e];
      for (int b : others) {
        if (limits.Over()) return std::nullopt;
        if (room_area_ - from.layout.sheet_cut_area[static_cast<std::size_t>(b)] <
            items_[k].cut_area) {
          continue;
        }
        SheetState sheet;
        for (std::size_t f = 0; f < entries.size(); ++f) {
          if (from.sheet_of[f] != b) continue;
          sheet.items.push_back(from.where[f].second);
          sheet.used_length = std::max(sheet.used_length, RightOf(from.where[f].second));
          sheet.used_height = std::max(sheet.used_height, TopOf(from.where[f].second));
        }
        if (const auto at = BestSpot(sheet, k, weight)) {
          std::vector<std::pair<int, PlacedItem>> where = from.where;
          where[e] = {b, *at};
          int sheets = from.layout.sheets;
          if (on_a.size() == 1) {
            for (auto& [sheet_of, item] : where) {
              if (sheet_of > a) --sheet_of;
            }
            --sheets;
          }
          return Finished(entries, where, sheets);
        }
      }
      return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  struct Filling {
    std::vector<std::size_t> taken;  // entries
    std::vector<PlacedItem> at;
    double cut_area = 0;
  };

  // One empty sheet filled from the entries of `order` that still go on it. With `need`, the
  // filling stops as soon as what is left of the order cannot bring it above
  // that area, and every entry is tried (not only those smaller than the smallest refused).
  Filling FillSheet(const std::vector<std::size_t>& entries, const std::vector<std::size_t>& order,
                    double weight, const SearchLimits& limits,
                    std::optional<double> need = std::nullopt) {
    SheetState sheet;
    Filling filling;
    double left = 0;
    for (std::size_t e : order) left += items_[entries[e]].cut_area;
    for (std::size_t e : order) {
      if (limits.Over()) return {};
      const std::size_t k = entries[e];
      if (need && sheet.cut_area + left <= *need) break;
      left -= items_[k].cut_area;
      if (room_area_ - sheet.cut_area < items_[k].cut_area ||
          (!need && items_[k].cut_area >= sheet.smallest_refused)) {
        continue;
      }
      if (const auto at = BestSpot(sheet, k, weight)) {
        sheet.items.push_back(*at);
        sheet.cut_area += items_[k].cut_area;
        sheet.used_length = std::max(sheet.used_length, RightOf(*at));
        sheet.used_height = std::max(sheet.used_height, TopOf(*at));
        filling.taken.push_back(e);
        filling.at.push_back(*at);
      } else {
        sheet.smallest_refused = items_[k].cut_area;
      }
    }
    filling.cut_area = sheet.cut_area;
    return filling;
  }

  std::vector<std::size_t> LargestFirstOf(const std::vector<std::size_t>& entries) const {
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    return LargestFirstOf(entries, std::move(order));
  }
  // The entries of `order` (indices into `entries`), largest first.
  std::vector<std::size_t> LargestFirstOf(const std::vector<std::size_t>& entries,
                                          std::vector<std::size_t> order) const {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return items_[entries[a]].cut_area > items_[entries[b]].cut_area;
    });
    return order;
  }

  cInt RightOf(const PlacedItem& placed) const {
    return placed.at.X + items_[placed.item].turns[placed.turn].outline_box.high_x;
  }
  cInt TopOf(const PlacedItem& placed) const {
    return placed.at.Y + items_[placed.item].turns[placed.turn].outline_box.high_y;
  }

  std::size_t MaxTurns() const {
    std::size_t turns = 1;
    for (const ItemKind& item : items_) turns = std::max(turns, item.turns.size());
    return turns;
  }

  // The lowest-scoring place for item k on the sheet, over all its turns.
  std::optional<PlacedItem> BestSpot(
      const SheetState& sheet, std::size_t k, double weight, std::size_t first_turn = 0,
      std::size_t turn_count = std::numeric_limits<std::size_t>::max()) {
    std::optional<PlacedItem> best;
    double best_score = INFINITY;
    const std::size_t end_turn =
        std::min(items_[k].turns.size(), first_turn + std::min(turn_count, items_[k].turns.size()));
    for (std::size_t t = first_turn; t < end_turn; ++t) {
      const ItemTurn& turn = items_[k].turns[t];
      Box inner;  // where the reference point keeps the outlines inside the margin
      inner.low_x = room_.low_x - turn.outline_box.low_x;
      inner.low_y = room_.low_y - turn.outline_box.low_y;
      inner.high_x = room_.high_x - turn.outline_box.high_x;
      inner.high_y = room_.high_y - turn.outline_box.high_y;
      if (inner.low_x > inner.high_x || inner.low_y > inner.high_y) continue;
      // Left first, and within the length the sheet already uses, low first: hollows and the
      // room beside parts fill before the used length grows. A weight below 0: the smallest box
      // round the sheet's parts first.
      const auto score = [&](IntPoint p) {
        const cInt right = p.X + turn.outline_box.high_x;
        if (weight < 0) {
          const cInt top = p.Y + turn.outline_box.high_y;
          return static_cast<double>(std::max(right, sheet.used_length)) *
                     static_cast<double>(std::max(top, sheet.used_height)) * 1e-3 +
                 0.01 * static_cast<double>(right + top);
        }
        return static_cast<double>(std::max(right, sheet.used_length)) +
               weight * static_cast<double>(p.Y + turn.outline_box.high_y) +
               0.01 * static_cast<double>(right);
      };
      const auto consider = [&](IntPoint p) {
        const double s = score(p);
        if (s < best_score) {
          best_score = s;
          best = PlacedItem{k, t, p, s};
        }
      };
      ClipperLib::Clipper clipper;
      std::vector<std::pair<NfpCache::Turned, IntPoint>> near;
      for (const PlacedItem& other : sheet.items) {
        NfpCache::Turned nfp = cache_.Get(other.item, other.turn, k, t);
        if (!inner.Meets(Quartered(nfp.nfp->box, nfp.quarters), other.at)) continue;
        for (const Path& path : nfp.nfp->paths) {
          clipper.AddPath(QuarteredMoved(path, nfp.quarters, other.at), ClipperLib::ptClip, true);
        }
        near.emplace_back(std::move(nfp), other.at);
      }
      if (near.empty()) {
        consider({inner.low_x, inner.low_y});
        continue;
      }
      // A spot strictly inside some no-fit polygon (the boolean's rounding) is passed over.
      const auto overlaps = [&](IntPoint p) {
        for (const auto& [nfp, at] : near) {
          int winding = 0;
          const IntPoint q = Quartered(IntPoint{p.X - at.X, p.Y - at.Y}, -nfp.quarters);
          for (const Path& path : nfp.nfp->paths) {
            if (ClipperLib::PointInPolygon(q, path) == 1) {
              winding += ClipperLib::Orientation(path) ? 1 : -1;
            }
          }
          if (winding > 0) return true;
        }
        return false;
      };
      const Path rectangle = {{inner.low_x, inner.low_y},
                              {inner.high_x, inner.low_y},
                              {inner.high_x, inner.high_y},
                              {inner.low_x, inner.high_y}};
      clipper.AddPath(rectangle, ClipperLib::ptSubject, true);
      Paths free;
      clipper.Execute(ClipperLib::ctDifference, free, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
      std::vector<std::pair<double, IntPoint>> spots;
      for (const Path& path : free) {
        for (IntPoint p : path) {
          if (score(p) < best_score) spots.emplace_back(score(p), p);
        }
      }
      std::sort(spots.begin(), spots.end(),
                [](const auto& x, const auto& y) { return x.first < y.first; });
      for (const auto& [spot_score, p] : spots) {
        if (!overlaps(p)) {
          consider(p);
          break;
        }
      }
    }
    return best;
  }

  Placing Finished(const std::vector<std::size_t>& entries,
                   const std::vector<std::pair<int, PlacedItem>>& where, int sheets) const {
    // Each item's members take the next copies of their kinds.
    std::vector<std::vector<std::size_t>> copies_of(problem_.kinds.size());
    for (std::size_t c = problem_.kind_of_copy.size(); c-- > 0;) {
      copies_of[problem_.kind_of_copy[c]].push_back(c);
    }
    Placing placing;
    placing.where = where;
    Layout& layout = placing.layout;
    layout.sheets = sheets;
    layout.placements.resize(problem_.kind_of_copy.size());
    layout.sheet_cut_area.assign(static_cast<std::size_t>(sheets), 0);
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const auto& [sheet, item] = where[e];
      placing.sheet_of.push_back(sheet);
      layout.sheet_cut_area[static_cast<std::size_t>(sheet)] += items_[item.item].cut_area;
      for (const Member& m : items_[item.item].turns[item.turn].members) {
        const std::size_t copy = copies_of[m.kind].back();
        copies_of[m.kind].pop_back();
        PackPlacement& at = layout.placements[copy];
        at.sheet = sheet;
        at.angle = angles_of_kind_[m.kind][m.turn];
        at.shift = {static_cast<double>(item.at.X + m.offset.X) / kUnitsPerMm,
                    static_cast<double>(item.at.Y + m.offset.Y) / kUnitsPerMm};
      }
    }
    return placing;
  }

  const NestingProblem& problem_;
  std::vector<std::vector<double>> angles_of_kind_;  // radians, per kind and turn
  std::vector<ItemKind> items_;
  NfpCache cache_;
  Box room_;
  double room_area_ = 0;
};

// Each kind as an item of one copy at each of its turns.
struct KindShapes {
  std::vector<std::vector<double>> angles;
  std::vector<ItemKind> singles;
};

KindShapes ShapesOf(const NestingProblem& problem) {
  KindShapes shapes;
  for (std::size_t k = 0; k < problem.kinds.size(); ++k) {
    const double allowance = kCurveAllowanceMm;
    const double grow = problem.gap / 2 + allowance + kSimplifyMm;
    const std::vector<Point2> simplified =
        SimplifiedOutline(problem.kinds[k], kSimplifyMm, [](Point2 p) {
          return std::pair{p.x, p.y};
        });
    shapes.angles.push_back(problem.TurnsOf(k));
    ItemKind item;
    item.kind = k;
    item.cut_area = std::abs(precise::PolygonArea2(problem.kinds[k])) / 2;
    const std::size_t count = shapes.angles[k].size();
    const std::size_t quarter = count % 4 == 0 ? count / 4 : 0;
    for (std::size_t t = 0; t < count; ++t) {
      const double angle = shapes.angles[k][t];
      ItemTurn turn;
      // A quarter turn on is the grown outline turned exactly (NfpCache keeps one of four).
      turn.grown = quarter > 0 && t >= quarter
                       ? QuarteredMoved(item.turns[t - quarter].grown, 1, {0, 0})
                       : GrownTurned(simplified, angle, grow);
      const auto [low, high] = TurnedBox(problem.kinds[k], angle);
      turn.outline_box.Add({Floor(low.x - allowance), Floor(low.y - allowance)});
      turn.outline_box.Add({Ceil(high.x + allowance), Ceil(high.y + allowance)});
      turn.members = {{k, t, {0, 0}}};
      item.turns.push_back(std::move(turn));
    }
    shapes.singles.push_back(std::move(item));
  }
  return shapes;
}

// Two copies of a kind, the second a half turn from the first, touching where their common box
// is smallest: fans and cones lie head to tail. Nothing when the step allows no half turn.
std::optional<ItemKind> PairOf(const ItemKind& single) {
  const std::size_t count = single.turns.size();
  if (count % 2 != 0) return std::nullopt;
  const std::size_t half = count / 2;
  const Nfp touching = NoFitPolygon(single.turns[0].grown, single.turns[half].grown);
  const Box a = BoxOf({single.turns[0].grown});
  const Box b = BoxOf({single.turns[half].grown});
  std::vector<std::pair<double, IntPoint>> spots;
  for (const Path& path : touching.paths) {
    if (!ClipperLib::Orientation(path)) continue;  // the rim of a hollow: the pair interlocked
    for (IntPoint p : path) {
      Box both = a;
      both.Add(b, p);
      spots.emplace_back(static_cast<double>(both.high_x - both.low_x) *
                             static_cast<double>(both.high_y - both.low_y),
                         p);
    }
  }
  std::sort(spots.begin(), spots.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t tries = 0; tries < std::min<std::size_t>(spots.size(), 8); ++tries) {
    const IntPoint d = spots[tries].second;
    ItemKind pair;
    pair.kind = single.kind;
    pair.copies = 2;
    pair.cut_area = 2 * single.cut_area;
    bool whole = true;
    const std::size_t quarter = count % 4 == 0 ? count / 4 : 0;
    for (std::size_t c = 0; c < count && whole; ++c) {
      if (quarter > 0 && c >= quarter) {
        // A quarter turn on, the pair turned exactly (NfpCache keeps one of four).
        const ItemTurn& before = pair.turns[c - quarter];
        ItemTurn turned;
        turned.grown = QuarteredMoved(before.grown, 1, {0, 0});
        const IntPoint offset = Quartered(before.members[1].offset, 1);
        turned.outline_box = single.turns[c].outline_box;
        turned.outline_box.Add(single.turns[(c + half) % count].outline_box, offset);
        turned.members = {single.turns[c].members[0], {single.kind, (c + half) % count, offset}};
        pair.turns.push_back(std::move(turned));
        continue;
      }
      // Turned by c steps, the pair's second copy moves with it.
      const double turn = 2 * M_PI * static_cast<double>(c) / static_cast<double>(count);
      const IntPoint offset = {std::llround(std::cos(turn) * static_cast<double>(d.X) -
                                            std::sin(turn) * static_cast<double>(d.Y)),
                               std::llround(std::sin(turn) * static_cast<double>(d.X) +
                                            std::cos(turn) * static_cast<double>(d.Y))};
      const ItemTurn& first = single.turns[c];
      const ItemTurn& second = single.turns[(c + half) % count];
      ClipperLib::Clipper clipper;
      clipper.AddPath(first.grown, ClipperLib::ptSubject, true);
      clipper.AddPath(Translated(second.grown, offset), ClipperLib::ptSubject, true);
      Paths united;
      clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      std::size_t outers = 0;
      for (const Path& path : united) outers += ClipperLib::Orientation(path) ? 1 : 0;
      if (outers != 1) {
        whole = false;  // touching at a point only: two shapes, not one
        break;
      }
      ItemTurn turned;
      turned.grown = OuterRing(united);
      turned.outline_box = first.outline_box;
      turned.outline_box.Add(second.outline_box, offset);
      turned.members = {first.members[0], {single.kind, (c + half) % count, offset}};
      pair.turns.push_back(std::move(turned));
    }
    if (whole) return pair;
  }
  return std::nullopt;
}

std::vector<std::size_t> LargestFirst(const std::vector<ItemKind>& items,
                                      const std::vector<std::size_t>& entries) {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return items[entries[a]].cut_area > items[entries[b]].cut_area;
  });
  return order;
}

// The order's entries (item kinds) with pairs or without.
std::vector<std::size_t> EntriesOf(const NestingProblem& problem,
                                   const std::vector<std::optional<std::size_t>>& pair_item) {
  std::vector<std::size_t> count(problem.kinds.size(), 0);
  for (std::size_t k : problem.kind_of_copy) ++count[k];
  std::vector<std::size_t> entries;
  for (std::size_t k = 0; k < count.size(); ++k) {
    std::size_t left = count[k];
    if (pair_item[k]) {
      for (; left >= 2; left -= 2) entries.push_back(*pair_item[k]);
    }
    for (; left > 0; --left) entries.push_back(k);
  }
  return entries;
}

// Many copies of one part: rows and columns of its head-to-tail pairs' boxes, a gap apart, the
// pairs lying or standing, whichever holds more on a sheet (a last odd copy takes a pair's place).
std::optional<Layout> PairGrid(const NestingProblem& problem, const ItemKind& pair,
                               const std::vector<double>& angles) {
  const double gap = problem.gap * kUnitsPerMm;
  const double room_w = (problem.sheet_width - 2 * problem.margin) * kUnitsPerMm;
  const double room_h = (problem.sheet_height - 2 * problem.margin) * kUnitsPerMm;
  const auto fit = [gap](double room, double size) {
    return room < size ? 0.0 : std::floor((room + gap) / (size + gap));
  };
  std::optional<std::size_t> best_turn;
  double best_count = 0;
  for (std::size_t c = 0; c < pair.turns.size(); ++c) {
    const Box& box = pair.turns[c].outline_box;
    const double w = static_cast<double>(box.high_x - box.low_x) + 2;  // whole micrometres
    const double h = static_cast<double>(box.high_y - box.low_y) + 2;
    const double count = fit(room_w, w) * fit(room_h, h);
    if (count > best_count) {
      best_count = count;
      best_turn = c;
    }
  }
  if (!best_turn) return std::nullopt;
  const ItemTurn& turn = pair.turns[*best_turn];
  const double w = static_cast<double>(turn.outline_box.high_x - turn.outline_box.low_x) + 2;
  const double h = static_cast<double>(turn.outline_box.high_y - turn.outline_box.low_y) + 2;
  const auto columns = static_cast<std::size_t>(fit(room_w, w));
  const auto per_sheet = static_cast<std::size_t>(best_count);
  Layout layout;
  const std::size_t copies = problem.kind_of_copy.size();
  layout.placements.resize(copies);
  for (std::size_t copy = 0; copy < copies; ++copy) {
    const std::size_t slot = copy / 2;
    const std::size_t on_sheet = slot % per_sheet;
    const Member& m = turn.members[copy % 2];
    const double x = std::ceil(problem.margin * kUnitsPerMm) + 1 +
                     static_cast<double>(on_sheet % columns) * (w + gap) -
                     static_cast<double>(turn.outline_box.low_x);
    const double y = std::ceil(problem.margin * kUnitsPerMm) + 1 +
                     static_cast<double>(on_sheet / columns) * (h + gap) -
                     static_cast<double>(turn.outline_box.low_y);
    PackPlacement& at = layout.placements[copy];
    at.sheet = static_cast<int>(slot / per_sheet);
    at.angle = angles[m.turn];
    at.shift = {(std::round(x) + static_cast<double>(m.offset.X)) / kUnitsPerMm,
                (std::round(y) + static_cast<double>(m.offset.Y)) / kUnitsPerMm};
    layout.sheets = at.sheet + 1;
  }
  layout.sheet_cut_area.assign(static_cast<std::size_t>(layout.sheets), 0);
  for (const PackPlacement& at : layout.placements) {
    layout.sheet_cut_area[static_cast<std::size_t>(at.sheet)] += pair.cut_area / 2;
  }
  return layout;
}

}  // namespace

void TrueShapeSearch(const NestingProblem& problem, const SearchLimits& limits,
                     std::optional<Layout>& best, std::mutex& best_lock) {
  KindShapes shapes = ShapesOf(problem);
  std::vector<ItemKind> items = shapes.singles;
  std::vector<std::optional<std::size_t>> pair_item(problem.kinds.size());
  std::vector<std::size_t> count(problem.kinds.size(), 0);
  for (std::size_t k : problem.kind_of_copy) ++count[k];
  for (std::size_t k = 0; k < problem.kinds.size() && !limits.Over(); ++k) {
    if (count[k] < 2) continue;
    if (std::optional<ItemKind> pair = PairOf(shapes.singles[k])) {
      pair_item[k] = items.size();
      items.push_back(std::move(*pair));
    }
  }
  TrueShapePlacer placer(problem, shapes.angles, std::move(items));

  std::vector<std::vector<std::size_t>> variants = {
      EntriesOf(problem, std::vector<std::optional<std::size_t>>(problem.kinds.size()))};
  if (std::any_of(pair_item.begin(), pair_item.end(),
                  [](const auto& p) { return p.has_value(); })) {
    variants.push_back(EntriesOf(problem, pair_item));
  }
  const int lower_bound = problem.LowerBound();
  std::atomic<bool> done = false;
  const SearchLimits inner{limits.deadline, &done, limits.stop, 1};
  const auto over = [&] { return done.load() || limits.Over(); };
  const auto start = std::chrono::steady_clock::now();
  std::mutex progress_lock;
  auto last_better = start;
  double longest_run = 0;  // seconds of one placing

  const auto publish = [&](const Layout& layout) {
    std::lock_guard lock(best_lock);
    if (!best || Better(layout, *best)) {
      best = layout;
      std::lock_guard progress(progress_lock);
      last_better = std::chrono::steady_clock::now();
    }
    if (best->sheets <= lower_bound) done = true;
  };
  // The best placing of the true shapes, and which variant of the entries it places: where the
  // search that empties sheets starts.
  std::mutex placing_lock;
  std::optional<std::pair<std::size_t, Placing>> best_placing;
  const auto publish_placing = [&](std::size_t v, const Placing& placing) {
    publish(placing.layout);
    std::lock_guard lock(placing_lock);
    if (!best_placing || Better(placing.layout, best_placing->second.layout)) {
      best_placing.emplace(v, placing);
    }
  };

  if (problem.kinds.size() == 1 && pair_item[0]) {
    if (std::optional<Layout> grid =
            PairGrid(problem, placer.items()[*pair_item[0]], shapes.angles[0])) {
      publish(*grid);
    }
  }

  std::vector<std::optional<Placing>> first(variants.size());
  const auto worker = [&](int id) {
    std::mt19937 random(static_cast<unsigned>(2027 + id));
    const std::vector<std::size_t>& entries =
        variants[static_cast<std::size_t>(id) % variants.size()];
    const auto& item_kinds = placer.items();
    std::vector<std::size_t> order = LargestFirst(item_kinds, entries);
    const double weights[] = {0.1, 0.5, 2.0, 0.02};
    double weight = 0.1;
    std::optional<Placing> current = first[static_cast<std::size_t>(id) % variants.size()];
    if (!current) return;
    while (!over()) {
      std::vector<std::size_t> tried = order;
      double tried_weight = weight;
      if (current) {
        const int move = std::uniform_int_distribution<int>(0, 9)(random);
        std::uniform_int_distribution<std::size_t> any(0, tried.size() - 1);
        if (move < 4) {
          std::swap(tried[any(random)], tried[any(random)]);
        } else if (move < 7) {
          const std::size_t from = any(random), to = any(random);
          const std::size_t e = tried[from];
          tried.erase(tried.begin() + static_cast<std::ptrdiff_t>(from));
          tried.insert(tried.begin() + static_cast<std::ptrdiff_t>(to), e);
        } else if (move < 9) {
          // The emptiest sheet's parts go earlier, among the parts of the sheets before it.
          const auto& area = current->layout.sheet_cut_area;
          const int emptiest =
              static_cast<int>(std::min_element(area.begin(), area.end()) - area.begin());
          std::vector<std::size_t> moved, kept;
          for (std::size_t e : tried) {
            (current->sheet_of[e] == emptiest && random() % 2 == 0 ? moved : kept).push_back(e);
          }
          tried.clear();
          for (std::size_t e : kept) {
            if (!moved.empty() && random() % 4 == 0) {
              tried.push_back(moved.back());
              moved.pop_back();
            }
            tried.push_back(e);
          }
          tried.insert(tried.end(), moved.begin(), moved.end());
        } else {
          tried_weight = weights[random() % 4];
        }
      }
      const int most = current ? current->layout.sheets : std::numeric_limits<int>::max();
      const auto began = std::chrono::steady_clock::now();
      std::optional<Placing> placing = placer.Place(entries, tried, tried_weight, most, inner);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      if (placing) {
        {
          std::lock_guard progress(progress_lock);
          longest_run = std::max(longest_run, seconds);
        }
        if (!current || !Better(current->layout, placing->layout)) {
          order = tried;
          weight = tried_weight;
          current = std::move(placing);
          publish(current->layout);
        }
      } else if (!current) {
        return;  // an item fits no empty sheet, or the time ran out before one layout
      }
      // The search ends when it has long stopped finding better layouts.
      std::lock_guard progress(progress_lock);
      const double quiet =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - last_better).count();
      if (quiet > std::max(1.0, 40 * longest_run)) done = true;
    }
  };

  // The first placing of each variant on every core, so that the no-fit polygons the search needs
  // most are known before the threads part ways.
  {
    TaskPool pool(limits.threads);
    for (std::size_t v = 0; v < variants.size() && !over(); ++v) {
      const auto began = std::chrono::steady_clock::now();
      first[v] = placer.Place(variants[v], LargestFirst(placer.items(), variants[v]), 0.1,
                              std::numeric_limits<int>::max(), inner, &pool);
      if (first[v]) {
        publish_placing(v, *first[v]);
        std::lock_guard progress(progress_lock);
        longest_run = std::max(
            longest_run,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() /
                limits.threads);
      }
    }
    // Then sheet by sheet, for half the time that is left or until a few rounds find nothing
    // better; the local search has the rest.
    const auto half_time =
        std::chrono::steady_clock::now() + (limits.deadline - std::chrono::steady_clock::now()) / 4;
    double longest_round = 0;
    for (unsigned round = 0; !over() && std::chrono::steady_clock::now() < half_time; ++round) {
      int most = std::numeric_limits<int>::max();
      {
        std::lock_guard lock(best_lock);
        if (best) most = best->sheets;
      }
      const auto began = std::chrono::steady_clock::now();
      const std::size_t v = round % variants.size();
      std::optional<Placing> placing =
          placer.PlaceSheetBySheet(variants[v], round, most, inner, pool, limits.threads);
      if (placing) publish_placing(v, *placing);
      const auto now = std::chrono::steady_clock::now();
      longest_round = std::max(longest_round, std::chrono::duration<double>(now - began).count());
      std::lock_guard progress(progress_lock);
      if (std::chrono::duration<double>(now - last_better).count() >
          std::max(1.0, 2 * longest_round))
        break;
    }
  }
  // Sheets emptied: the emptiest sheet's parts moved into the others, each step filling one
  // sheet afresh from its own parts and an emptier one's until it holds more.
  const auto emptier = [&](int id) {
    std::mt19937 random(static_cast<unsigned>(3001 + id));
    std::size_t v = 0;
    std::optional<Placing> current;
    const double weights[] = {0.1, 0.5, 2.0, 0.02, -1};
    while (!over()) {
      {
        std::lock_guard lock(placing_lock);
        if (!best_placing) return;
        if (!current || Better(best_placing->second.layout, current->layout)) {
          v = best_placing->first;
          current = best_placing->second;
        }
      }
      const int sheets = current->layout.sheets;
      if (sheets < 2) return;
      const auto& area = current->layout.sheet_cut_area;
      std::uniform_int_distribution<int> any(0, sheets - 1);
      int a = static_cast<int>(std::min_element(area.begin(), area.end()) - area.begin());
      int b = any(random);
      if (random() % 4 == 0) a = any(random);
      if (a == b) continue;
      if (area[static_cast<std::size_t>(a)] > area[static_cast<std::size_t>(b)]) std::swap(a, b);
      std::optional<Placing> moved =
          random() % 8 == 0
              ? placer.InsertionMove(variants[v], *current, a, weights[random() % 5], random, inner)
              : placer.EmptyingMove(variants[v], *current, a, b, weights[random() % 5], random,
                                    inner);
      if (moved) {
        current = std::move(moved);
        publish_placing(v, *current);
      }
      std::lock_guard progress(progress_lock);
      const double quiet =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - last_better).count();
      if (quiet > std::max(1.0, 40 * longest_run)) done = true;
    }
  };
  {
    std::vector<std::thread> threads;
    for (int id = 1; id < limits.threads; ++id) {
      // A third of the threads change the order of the parts, the rest empty sheets.
      threads.emplace_back(
          id % 3 == 2 ? std::function<void(int)>(worker) : std::function<void(int)>(emptier), id);
    }
    emptier(0);
    for (std::thread& t : threads) t.join();
  }
}

}  // namespace nest
