// Rows, grids and shelves of the copies' enclosing rectangles. Each copy stands at its smallest
// rectangle's turn or a quarter turn on (when the angle step allows it), the rectangle grown by its
// curve allowance on every side; rectangles a gap apart keep their outlines a gap apart.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "layout_strategy.h"

namespace nest {
namespace {

struct Standing {
  double angle;
  double width, height;  // of the grown rectangle, mm
  precise::Point2 low;   // the turned outline's lower left corner
};

struct Rectangles {
  std::vector<Standing> lying;     // per kind: long side along the sheet's width
  std::vector<Standing> standing;  // per kind: a quarter turn from that; absent when not allowed
  std::vector<bool> can_stand;
};

// The rectangle's lower left corner is the outline's, less the allowance.
Standing StandingAt(const std::vector<precise::Point2>& outline, double angle, double allowance) {
  const auto [low, high] = TurnedBox(outline, angle);
  return {angle, high.x - low.x + 2 * allowance, high.y - low.y + 2 * allowance,
          low - precise::Point2{allowance, allowance}};
}

Rectangles RectanglesOf(const NestingProblem& problem) {
  Rectangles r;
  for (std::size_t k = 0; k < problem.kinds.size(); ++k) {
    const std::vector<double> turns = problem.TurnsOf(k);
    const double allowance = kCurveAllowanceMm;
    Standing first = StandingAt(problem.kinds[k], turns[0], allowance);
    std::optional<Standing> quarter;
    if (turns.size() % 4 == 0) {
      quarter = StandingAt(problem.kinds[k], turns[turns.size() / 4], allowance);
    }
    if (quarter && quarter->width > first.width) std::swap(*quarter, first);
    r.lying.push_back(first);
    r.can_stand.push_back(quarter.has_value());
    r.standing.push_back(quarter.value_or(first));
  }
  return r;
}

// A shelf packing: rectangles tallest first, each shelf filled left to right, a new shelf above
// the one that no longer takes the next rectangle; with `first_fit`, every open shelf is tried.
class Shelves {
 public:
  Shelves(const NestingProblem& problem, bool first_fit)
      : problem_(problem),
        room_w_(problem.sheet_width - 2 * problem.margin),
        room_h_(problem.sheet_height - 2 * problem.margin),
        first_fit_(first_fit) {}

  bool Fits(const Standing& s) const { return s.width <= room_w_ && s.height <= room_h_; }

  // Where the rectangle goes, as a sheet and the lower left corner; false when it fits no sheet.
  bool Put(const Standing& s, PackPlacement& at) {
    if (!Fits(s)) return false;
    Shelf* shelf = nullptr;
    const std::size_t from = first_fit_ || shelves_.empty() ? 0 : shelves_.size() - 1;
    for (std::size_t i = from; i < shelves_.size() && shelf == nullptr; ++i) {
      if (shelves_[i].height >= s.height && shelves_[i].x + s.width <= room_w_) {
        shelf = &shelves_[i];
      }
    }
    if (shelf == nullptr) {
      // A new shelf on the first sheet with room above its shelves (the last one only, unless
      // first fit), or on a new sheet.
      std::optional<int> sheet;
      for (int k = first_fit_ ? 0 : std::max(0, sheets_ - 1); k < sheets_ && !sheet; ++k) {
        if (top_[static_cast<std::size_t>(k)] + problem_.gap + s.height <= room_h_) sheet = k;
      }
      if (!sheet) {
        sheet = sheets_++;
        top_.push_back(0);
      } else {
        top_[static_cast<std::size_t>(*sheet)] += problem_.gap;
      }
      double& top = top_[static_cast<std::size_t>(*sheet)];
      shelves_.push_back({*sheet, top, s.height, 0});
      top += s.height;
      shelf = &shelves_.back();
    }
    at.sheet = shelf->sheet;
    at.angle = s.angle;
    const double x = problem_.margin + shelf->x;
    const double y = problem_.margin + shelf->y;
    at.shift = {x - s.low.x, y - s.low.y};
    shelf->x += s.width + problem_.gap;
    return true;
  }

  int sheets() const { return sheets_; }

 private:
  struct Shelf {
    int sheet;
    double y, height, x;
  };
  const NestingProblem& problem_;
  double room_w_, room_h_;
  bool first_fit_;
  std::vector<Shelf> shelves_;
  std::vector<double> top_;  // per sheet: the height its shelves take
  int sheets_ = 0;
};

std::optional<Layout> ShelfLayout(const NestingProblem& problem, const Rectangles& r, bool stand,
                                  bool first_fit) {
  Shelves shelves(problem, first_fit);
  const auto standing_of = [&](std::size_t copy) {
    const std::size_t k = problem.kind_of_copy[copy];
    const Standing& preferred = stand && r.can_stand[k] ? r.standing[k] : r.lying[k];
    const Standing& other = stand || !r.can_stand[k] ? r.lying[k] : r.standing[k];
    return shelves.Fits(preferred) ? preferred : other;
  };
  std::vector<std::size_t> order(problem.kind_of_copy.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return standing_of(a).height > standing_of(b).height;
  });
  Layout layout;
  layout.placements.resize(order.size());
  for (std::size_t copy : order) {
    if (!shelves.Put(standing_of(copy), layout.placements[copy])) return std::nullopt;
  }
  layout.sheets = shelves.sheets();
  return layout;
}

// Many copies of one kind: rows of it lying, and in the height the rows leave, rows of it
// standing; the split that holds the most on a sheet, sheet after sheet.
std::optional<Layout> GridLayout(const NestingProblem& problem, const Rectangles& r) {
  if (problem.kinds.size() != 1 || !r.can_stand[0]) return std::nullopt;
  const double room_w = problem.sheet_width - 2 * problem.margin;
  const double room_h = problem.sheet_height - 2 * problem.margin;
  const double gap = problem.gap;
  const auto fit = [gap](double room, double size) {
    return room < size ? 0 : static_cast<int>(std::floor((room + gap) / (size + gap)));
  };
  struct Split {
    const Standing* lower;
    const Standing* upper;
    int lower_rows;
  };
  std::optional<Split> best;
  int best_count = 0;
  for (int flip = 0; flip < 2; ++flip) {
    const Standing& lower = flip ? r.standing[0] : r.lying[0];
    const Standing& upper = flip ? r.lying[0] : r.standing[0];
    for (int rows = fit(room_h, lower.height); rows >= 0; --rows) {
      const double used = rows * (lower.height + gap);
      const int count = rows * fit(room_w, lower.width) +
                        fit(room_h - used, upper.height) * fit(room_w, upper.width);
      if (count > best_count) {
        best_count = count;
        best = Split{&lower, &upper, rows};
      }
    }
  }
  if (!best) return std::nullopt;
  Layout layout;
  const std::size_t copies = problem.kind_of_copy.size();
  layout.placements.resize(copies);
  const int lower_columns = fit(room_w, best->lower->width);
  const int upper_columns = fit(room_w, best->upper->width);
  for (std::size_t copy = 0; copy < copies; ++copy) {
    const int sheet = static_cast<int>(copy / static_cast<std::size_t>(best_count));
    int index = static_cast<int>(copy % static_cast<std::size_t>(best_count));
    const Standing* s = best->lower;
    double x, y;
    if (index < best->lower_rows * lower_columns) {
      x = (index % lower_columns) * (s->width + gap);
      y = (index / lower_columns) * (s->height + gap);
    } else {
      index -= best->lower_rows * lower_columns;
      const double base = best->lower_rows * (s->height + gap);
      s = best->upper;
      x = (index % upper_columns) * (s->width + gap);
      y = base + (index / upper_columns) * (s->height + gap);
    }
    PackPlacement& at = layout.placements[copy];
    at.sheet = sheet;
    at.angle = s->angle;
    at.shift = {problem.margin + x - s->low.x, problem.margin + y - s->low.y};
    layout.sheets = sheet + 1;
  }
  return layout;
}

}  // namespace

std::optional<Layout> RectangleLayout(const NestingProblem& problem) {
  const Rectangles r = RectanglesOf(problem);
  std::optional<Layout> best = GridLayout(problem, r);
  for (int stand = 0; stand < 2; ++stand) {
    for (int first_fit = 0; first_fit < 2; ++first_fit) {
      std::optional<Layout> layout = ShelfLayout(problem, r, stand == 1, first_fit == 1);
      if (layout && (!best || layout->sheets < best->sheets)) best = std::move(layout);
    }
  }
  if (best) {
    best->sheet_cut_area.assign(static_cast<std::size_t>(best->sheets), 0);
    for (std::size_t copy = 0; copy < problem.kind_of_copy.size(); ++copy) {
      best->sheet_cut_area[static_cast<std::size_t>(best->placements[copy].sheet)] +=
          std::abs(precise::PolygonArea2(problem.kinds[problem.kind_of_copy[copy]])) / 2;
    }
  }
  return best;
}

}  // namespace nest
