// Choosing the tiles of a template.
#include "tile_plan.h"

#include <algorithm>
#include <cassert>
#include <cmath>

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

TilePlan PlanFor(const precise::Bounds& drawing, const QPainterPath& used, QSizeF page) {
  TilePlan plan;
  plan.page = page;
  plan.landscape = page.width() > page.height();
  const double contentWidth = page.width() - 2 * kSheetMargin;
  const double contentHeight = page.height() - 2 * kSheetMargin;
  const double stepX = contentWidth - kSheetOverlap;
  const double stepY = contentHeight - kSheetOverlap;
  const double width = drawing.max_x - drawing.min_x;
  const double height = drawing.max_y - drawing.min_y;
  plan.columns = TilesAcross(width, contentWidth);
  plan.rows = TilesAcross(height, contentHeight);

  // The spare paper split evenly on both sides of the drawing.
  const double gridWidth = plan.columns * stepX + kSheetOverlap;
  const double gridHeight = plan.rows * stepY + kSheetOverlap;
  plan.grid.min_x = drawing.min_x - (gridWidth - width) / 2;
  plan.grid.max_y = drawing.max_y + (gridHeight - height) / 2;
  plan.grid.max_x = plan.grid.min_x + gridWidth;
  plan.grid.min_y = plan.grid.max_y - gridHeight;

  std::vector<Tile> inked;
  for (int row = 0; row < plan.rows; ++row) {
    for (int column = 0; column < plan.columns; ++column) {
      precise::Bounds area;
      area.min_x = plan.grid.min_x + column * stepX;
      area.max_x = area.min_x + contentWidth;
      area.max_y = plan.grid.max_y - row * stepY;
      area.min_y = area.max_y - contentHeight;
      if (used.intersects(RectOf(area))) inked.push_back({row + 1, column + 1, 0, area});
    }
  }
  // A sheet whose ink all lies in overlap strips that printed neighbours show as well adds
  // nothing: its cells (the strips, their corners and its middle) are checked in reading order,
  // and it is printed when a cell with ink lies on no sheet printed so far.
  std::vector<bool> printed(inked.size(), false);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < inked.size(); ++i) {
      if (printed[i]) continue;
      const Tile& tile = inked[i];
      for (const precise::Bounds& cell : Cells(tile, plan.rows, plan.columns)) {
        if (!used.intersects(RectOf(cell))) continue;
        // The first pass prints the sheets with ink in their middle, which no neighbour shows.
        bool shown_elsewhere = false;
        if (pass == 0) {
          shown_elsewhere = !IsMiddle(cell, tile, plan.rows, plan.columns);
        } else {
          for (std::size_t j = 0; j < inked.size() && !shown_elsewhere; ++j) {
            shown_elsewhere = printed[j] && Within(cell, inked[j].area);
          }
        }
        if (!shown_elsewhere) {
          printed[i] = true;
          break;
        }
      }
    }
  }
  for (std::size_t i = 0; i < inked.size(); ++i) {
    if (!printed[i]) continue;
    Tile tile = inked[i];
    tile.sheet = static_cast<int>(plan.tiles.size()) + 1;
    plan.tiles.push_back(tile);
  }

  // Crosses where the overlaps run: across each tile's middle, and where two overlaps meet.
  std::vector<double> xs;
  std::vector<double> ys;
  for (int column = 0; column < plan.columns; ++column) {
    xs.push_back(plan.grid.min_x + column * stepX + contentWidth / 2);
    if (column > 0) xs.push_back(plan.grid.min_x + column * stepX + kSheetOverlap / 2);
  }
  for (int row = 0; row < plan.rows; ++row) {
    ys.push_back(plan.grid.max_y - row * stepY - contentHeight / 2);
    if (row > 0) ys.push_back(plan.grid.max_y - row * stepY - kSheetOverlap / 2);
  }
  for (const double x : xs) {
    for (const double y : ys) {
      const int sheets =
          static_cast<int>(std::count_if(plan.tiles.begin(), plan.tiles.end(), [&](const Tile& t) {
            return Contains(t.area, {x, y});
          }));
      // A cross on one sheet only (a tile's middle, or beside a sheet left out) aligns nothing.
      if (sheets >= 2) plan.crosses.push_back({x, y});
    }
  }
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
