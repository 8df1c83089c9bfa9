// Choosing the tiles of a template.
#include "tile_plan.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "ink_index.h"

namespace exports {
namespace {

// Tiles of length `content` stepping by content − overlap: how many cover `length`.
int TilesAcross(double length, double content) {
  const double step = content - kSheetOverlap;
  return std::max(1, static_cast<int>(std::ceil((length - kSheetOverlap) / step - 1e-9)));
}

bool Contains(const precise::Bounds& b, precise::Point2 p) {
  return p.x >= b.min_x && p.x <= b.max_x && p.y >= b.min_y && p.y <= b.max_y;
}

QRectF RectOf(const precise::Bounds& b) {
  return QRectF(b.min_x, b.min_y, b.max_x - b.min_x, b.max_y - b.min_y);
}

bool Within(const precise::Bounds& inner, const precise::Bounds& outer) {
  constexpr double kSlack = 1e-9;
  return inner.min_x >= outer.min_x - kSlack && inner.max_x <= outer.max_x + kSlack &&
         inner.min_y >= outer.min_y - kSlack && inner.max_y <= outer.max_y + kSlack;
}

// A tile cut along the inner edges of its overlap strips: up to three columns and three rows of
// cells; a side on the grid's edge has no strip, since no neighbour shares it.
std::vector<precise::Bounds> Cells(const Tile& tile, int rows, int columns) {
  const precise::Bounds& a = tile.area;
  std::vector<double> xs = {a.min_x};
  if (tile.column > 1) xs.push_back(a.min_x + kSheetOverlap);
  if (tile.column < columns) xs.push_back(a.max_x - kSheetOverlap);
  xs.push_back(a.max_x);
  std::vector<double> ys = {a.min_y};
  if (tile.row < rows) ys.push_back(a.min_y + kSheetOverlap);
  if (tile.row > 1) ys.push_back(a.max_y - kSheetOverlap);
  ys.push_back(a.max_y);
  std::vector<precise::Bounds> cells;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
      cells.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
  }
  return cells;
}

// True when no neighbour's sheet shows the cell: it lies in none of the tile's overlap strips.
bool IsMiddle(const precise::Bounds& cell, const Tile& tile, int rows, int columns) {
  constexpr double kSlack = 1e-9;
  const precise::Bounds& a = tile.area;
  return (tile.column == 1 || cell.min_x >= a.min_x + kSheetOverlap - kSlack) &&
         (tile.column == columns || cell.max_x <= a.max_x - kSheetOverlap + kSlack) &&
         (tile.row == 1 || cell.max_y <= a.max_y - kSheetOverlap + kSlack) &&
         (tile.row == rows || cell.min_y >= a.min_y + kSheetOverlap - kSlack);
}

// The grid's arithmetic: where tile (row, column), counted from 0, lies.
struct Grid {
  double left = 0;
  double top = 0;
  double content_width = 0;
  double content_height = 0;
  double step_x = 0;
  double step_y = 0;
  int rows = 0;
  int columns = 0;
  // How many tiles either side of a tile can share paper with it.
  int reach_x = 0;
  int reach_y = 0;

  precise::Bounds Area(int row, int column) const {
    precise::Bounds area;
    area.min_x = left + column * step_x;
    area.max_x = area.min_x + content_width;
    area.max_y = top - row * step_y;
    area.min_y = area.max_y - content_height;
    return area;
  }
};

// A tile's reach: tiles k apart share paper while k steps are no longer than the content.
int Reach(double content, double step) {
  return static_cast<int>(std::floor(content / step + 1e-6));
}

// The tiles that meet the ink, in reading order: those near an edge or a lone point of it and
// those whose centre lies inside it, found along each row's centre line; each asked exactly.
std::vector<Tile> InkedTiles(const Grid& grid, InkIndex& ink) {
  std::vector<std::int64_t> candidates;
  const auto add_range = [&](int row, int first_column, int last_column) {
    if (row < 0 || row >= grid.rows) return;
    first_column = std::max(first_column, 0);
    last_column = std::min(last_column, grid.columns - 1);
    for (int column = first_column; column <= last_column; ++column)
      candidates.push_back(static_cast<std::int64_t>(row) * grid.columns + column);
  };
  if (ink.indexed()) {
    // The buckets are the steps of the grid: a tile runs from its own into its reach and one more.
    for (const std::int64_t bucket : ink.FilledBuckets()) {
      const int row = static_cast<int>(bucket / grid.columns);
      const int column = static_cast<int>(bucket % grid.columns);
      for (int r = row - grid.reach_y - 1; r <= row + 1; ++r)
        add_range(r, column - grid.reach_x - 1, column + 1);
    }
    for (int row = 0; row < grid.rows; ++row) {
      const QRectF first = RectOf(grid.Area(row, 0));
      const double centre_offset = first.center().x() - grid.left;
      const auto column_near = [&](double x) {
        const double column = std::floor((x - grid.left - centre_offset) / grid.step_x);
        return static_cast<int>(std::clamp(column, -1.0, static_cast<double>(grid.columns)));
      };
      for (const InkIndex::Span& span : ink.InsideAlong(first.center().y())) {
        add_range(row, column_near(span.from) - 1,
                  std::isinf(span.to) ? grid.columns : column_near(span.to) + 2);
      }
    }
  } else {
    for (int row = 0; row < grid.rows; ++row) add_range(row, 0, grid.columns - 1);
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

  std::vector<Tile> inked;
  for (const std::int64_t key : candidates) {
    const int row = static_cast<int>(key / grid.columns);
    const int column = static_cast<int>(key % grid.columns);
    const precise::Bounds area = grid.Area(row, column);
    if (ink.Meets(RectOf(area))) inked.push_back({row + 1, column + 1, 0, area});
  }
  return inked;
}

// Finds tiles kept in reading order by their place: each row's run, then the column within it.
class TileFinder {
 public:
  TileFinder(const std::vector<Tile>& tiles, int rows) : tiles_(tiles), row_begin_(rows + 2, 0) {
    for (const Tile& tile : tiles) ++row_begin_[tile.row + 1];
    for (int row = 1; row <= rows + 1; ++row) row_begin_[row] += row_begin_[row - 1];
  }

  // The index of the tile at (row, column), counted from 1.
  std::optional<std::size_t> Find(int row, int column) const {
    if (row < 1 || row + 1 >= static_cast<int>(row_begin_.size())) return std::nullopt;
    const auto begin = tiles_.begin() + static_cast<std::ptrdiff_t>(row_begin_[row]);
    const auto end = tiles_.begin() + static_cast<std::ptrdiff_t>(row_begin_[row + 1]);
    const auto at =
        std::lower_bound(begin, end, column, [](const Tile& t, int c) { return t.column < c; });
    if (at == end || at->column != column) return std::nullopt;
    return static_cast<std::size_t>(at - tiles_.begin());
  }

 private:
  const std::vector<Tile>& tiles_;
  std::vector<std::size_t> row_begin_;  // row_begin_[r]: the first tile of row r (from 1)
};

// Calls visit with the index of each tile that shares paper with the tile at (row, column),
// counted from 1, itself included, until visit returns true.
template <typename Visit>
void ForEachNear(const Grid& grid, const TileFinder& tiles, int row, int column, Visit&& visit) {
  for (int r = row - grid.reach_y; r <= row + grid.reach_y; ++r) {
    for (int c = column - grid.reach_x; c <= column + grid.reach_x; ++c) {
      const std::optional<std::size_t> at = tiles.Find(r, c);
      if (at && visit(*at)) return;
    }
  }
}

// A sheet whose ink all lies in overlap strips that printed neighbours show as well adds
// nothing: its cells (the strips, their corners and its middle) are checked in reading order,
// and it is printed when a cell with ink lies on no sheet printed so far.
std::vector<Tile> PrintedTiles(const Grid& grid, const std::vector<Tile>& inked, InkIndex& ink) {
  std::vector<bool> printed(inked.size(), false);
  const TileFinder finder(inked, grid.rows);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < inked.size(); ++i) {
      if (printed[i]) continue;
      const Tile& tile = inked[i];
      for (const precise::Bounds& cell : Cells(tile, grid.rows, grid.columns)) {
        if (!ink.Meets(RectOf(cell))) continue;
        // The first pass prints the sheets with ink in their middle, which no neighbour shows.
        bool shown_elsewhere = false;
        if (pass == 0) {
          shown_elsewhere = !IsMiddle(cell, tile, grid.rows, grid.columns);
        } else {
          // Only a sheet sharing paper with this one can show a cell of it.
          ForEachNear(grid, finder, tile.row, tile.column, [&](std::size_t j) {
            shown_elsewhere = printed[j] && Within(cell, inked[j].area);
            return shown_elsewhere;
          });
        }
        if (!shown_elsewhere) {
          printed[i] = true;
          break;
        }
      }
    }
  }
  std::vector<Tile> tiles;
  for (std::size_t i = 0; i < inked.size(); ++i) {
    if (!printed[i]) continue;
    Tile tile = inked[i];
    tile.sheet = static_cast<int>(tiles.size()) + 1;
    tiles.push_back(tile);
  }
  return tiles;
}

// Crosses where the overlaps run: across each tile's middle, and where two overlaps meet, in
// the order of the lines across (each line's crosses downward); a cross on one sheet only (a
// tile's middle, or beside a sheet left out) aligns nothing.
std::vector<precise::Point2> Crosses(const Grid& grid, const std::vector<Tile>& tiles) {
  // In each list, entry 0 is tile 0's middle, entry 2k − 1 tile k's and entry 2k the overlap
  // before it (tiles counted from 0).
  std::vector<double> xs;
  std::vector<double> ys;
  for (int column = 0; column < grid.columns; ++column) {
    xs.push_back(grid.left + column * grid.step_x + grid.content_width / 2);
    if (column > 0) xs.push_back(grid.left + column * grid.step_x + kSheetOverlap / 2);
  }
  for (int row = 0; row < grid.rows; ++row) {
    ys.push_back(grid.top - row * grid.step_y - grid.content_height / 2);
    if (row > 0) ys.push_back(grid.top - row * grid.step_y - kSheetOverlap / 2);
  }
  const auto tile_of = [](int entry) { return (entry + 1) / 2; };
  // The printed rows of each column, in order: a cross lies near some printed sheet or on none.
  std::vector<std::vector<int>> rows_in(grid.columns);
  for (const Tile& tile : tiles) rows_in[tile.column - 1].push_back(tile.row - 1);

  const TileFinder finder(tiles, grid.rows);
  std::vector<precise::Point2> crosses;
  std::vector<int> entries_y;
  for (int entry_x = 0; entry_x < static_cast<int>(xs.size()); ++entry_x) {
    const double x = xs[entry_x];
    const int first_column = std::max(0, tile_of(entry_x) - grid.reach_x);
    const int last_column = std::min(grid.columns - 1, tile_of(entry_x) + grid.reach_x);
    entries_y.clear();
    for (int column = first_column; column <= last_column; ++column) {
      for (const int row : rows_in[column]) {
        const precise::Bounds area = grid.Area(row, column);
        if (x < area.min_x || x > area.max_x) break;
        const int first = std::max(0, 2 * (row - grid.reach_y) - 1);
        const int last = std::min(static_cast<int>(ys.size()) - 1, 2 * (row + grid.reach_y));
        for (int entry_y = first; entry_y <= last; ++entry_y) {
          if (Contains(area, {x, ys[entry_y]})) entries_y.push_back(entry_y);
        }
      }
    }
    std::sort(entries_y.begin(), entries_y.end());
    entries_y.erase(std::unique(entries_y.begin(), entries_y.end()), entries_y.end());
    for (const int entry_y : entries_y) {
      const precise::Point2 cross{x, ys[entry_y]};
      int sheets = 0;
      ForEachNear(grid, finder, tile_of(entry_y) + 1, tile_of(entry_x) + 1, [&](std::size_t j) {
        if (Contains(tiles[j].area, cross)) ++sheets;
        return false;
      });
      if (sheets >= 2) crosses.push_back(cross);
    }
  }
  return crosses;
}

TilePlan PlanFor(const precise::Bounds& drawing, const QPainterPath& used, QSizeF page) {
  TilePlan plan;
  plan.page = page;
  plan.landscape = page.width() > page.height();
  Grid grid;
  grid.content_width = page.width() - 2 * kSheetMargin;
  grid.content_height = page.height() - 2 * kSheetMargin;
  grid.step_x = grid.content_width - kSheetOverlap;
  grid.step_y = grid.content_height - kSheetOverlap;
  grid.reach_x = Reach(grid.content_width, grid.step_x);
  grid.reach_y = Reach(grid.content_height, grid.step_y);
  const double width = drawing.max_x - drawing.min_x;
  const double height = drawing.max_y - drawing.min_y;
  plan.columns = grid.columns = TilesAcross(width, grid.content_width);
  plan.rows = grid.rows = TilesAcross(height, grid.content_height);

  // The spare paper split evenly on both sides of the drawing.
  const double gridWidth = plan.columns * grid.step_x + kSheetOverlap;
  const double gridHeight = plan.rows * grid.step_y + kSheetOverlap;
  plan.grid.min_x = grid.left = drawing.min_x - (gridWidth - width) / 2;
  plan.grid.max_y = grid.top = drawing.max_y + (gridHeight - height) / 2;
  plan.grid.max_x = plan.grid.min_x + gridWidth;
  plan.grid.min_y = plan.grid.max_y - gridHeight;

  InkIndex ink(used, {grid.left, grid.top, grid.step_x, grid.step_y, grid.columns, grid.rows});
  plan.tiles = PrintedTiles(grid, InkedTiles(grid, ink), ink);
  plan.crosses = Crosses(grid, plan.tiles);
  return plan;
}

}  // namespace

TilePlan PlanTiles(const precise::Bounds& drawing, const QPainterPath& used, QSizeF paper) {
  const QSizeF portrait(std::min(paper.width(), paper.height()),
                        std::max(paper.width(), paper.height()));
  assert(portrait.width() > 2 * kSheetMargin + kSheetOverlap);
  TilePlan upright = PlanFor(drawing, used, portrait);
  TilePlan turned = PlanFor(drawing, used, portrait.transposed());
  return turned.tiles.size() < upright.tiles.size() ? turned : upright;
}

}  // namespace exports
