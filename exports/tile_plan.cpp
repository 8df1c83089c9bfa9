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

  for (int row = 0; row < plan.rows; ++row) {
    for (int column = 0; column < plan.columns; ++column) {
      precise::Bounds area;
      area.min_x = plan.grid.min_x + column * stepX;
      area.max_x = area.min_x + contentWidth;
      area.max_y = plan.grid.max_y - row * stepY;
      area.min_y = area.max_y - contentHeight;
      const QRectF rect(area.min_x, area.min_y, contentWidth, contentHeight);
      if (!used.intersects(rect)) continue;
      plan.tiles.push_back({row + 1, column + 1, static_cast<int>(plan.tiles.size()) + 1, area});
    }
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
