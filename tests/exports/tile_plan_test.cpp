// The tiling of the 1:1 template: as few sheets as fit in either orientation, every part of the
// drawing on some sheet, neighbours overlapping by 10 mm, blank sheets left out.
#include "tile_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using exports::TilePlan;

QPainterPath Rectangles(std::initializer_list<QRectF> rects) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const QRectF& r : rects) path.addRect(r);
  return path;
}

precise::Bounds BoundsOf(const QPainterPath& path) {
  const QRectF r = path.boundingRect();
  return {r.left(), r.top(), r.right(), r.bottom()};
}

bool OnSheet(const exports::Tile& t, double x, double y) {
  return x >= t.area.min_x && x <= t.area.max_x && y >= t.area.min_y && y <= t.area.max_y;
}

TEST(TilePlan, TakesTheOrientationNeedingFewerSheets) {
  const QSizeF a4(210, 297);
  const struct {
    const char* name;
    QSizeF drawing;
    bool landscape;
    int rows;
    int columns;
  } rows[] = {
      // A4 less its margins holds 190 × 277 mm upright.
      {"fits upright", {190, 277}, false, 1, 1},
      {"fits only turned", {277, 190}, true, 1, 1},
      {"long strip along the turned paper", {1000, 100}, true, 1, 4},
      {"tall strip along the upright paper", {100, 1000}, false, 4, 1},
  };
  for (const auto& row : rows) {
    const QPainterPath used = Rectangles({QRectF(QPointF(0, 0), row.drawing)});
    const TilePlan plan = exports::PlanTiles(BoundsOf(used), used, a4);
    EXPECT_EQ(plan.landscape, row.landscape) << row.name;
    EXPECT_EQ(plan.rows, row.rows) << row.name;
    EXPECT_EQ(plan.columns, row.columns) << row.name;
    EXPECT_EQ(plan.tiles.size(), static_cast<std::size_t>(row.rows * row.columns)) << row.name;
  }
}

TEST(TilePlan, CoversTheDrawingWithOverlappingSheetsAndSkipsBlankOnes) {
  // An L: a long bar along the bottom and a post up its left end; the top right is empty.
  const QPainterPath used = Rectangles({QRectF(0, 0, 900, 60), QRectF(0, 0, 60, 500)});
  const TilePlan plan = exports::PlanTiles(BoundsOf(used), used, QSizeF(210, 297));
  ASSERT_GT(plan.rows, 1);
  ASSERT_GT(plan.columns, 1);
  EXPECT_LT(plan.tiles.size(), static_cast<std::size_t>(plan.rows * plan.columns));

  for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
    const exports::Tile& t = plan.tiles[i];
    EXPECT_EQ(t.sheet, static_cast<int>(i) + 1);
    EXPECT_DOUBLE_EQ(t.area.max_x - t.area.min_x, plan.page.width() - 2 * exports::kSheetMargin);
    EXPECT_DOUBLE_EQ(t.area.max_y - t.area.min_y, plan.page.height() - 2 * exports::kSheetMargin);
    EXPECT_TRUE(used.intersects(QRectF(t.area.min_x, t.area.min_y, t.area.max_x - t.area.min_x,
                                       t.area.max_y - t.area.min_y)))
        << "sheet " << t.sheet << " is blank";
    // Reading order: rows from the top, columns from the left.
    if (i > 0) {
      const exports::Tile& p = plan.tiles[i - 1];
      EXPECT_TRUE(p.row < t.row || (p.row == t.row && p.column < t.column));
    }
    // The right-hand neighbour shares exactly the overlap.
    for (const exports::Tile& n : plan.tiles) {
      if (n.row == t.row && n.column == t.column + 1) {
        EXPECT_NEAR(t.area.max_x - n.area.min_x, exports::kSheetOverlap, 1e-9);
      }
      if (n.column == t.column && n.row == t.row + 1) {
        EXPECT_NEAR(t.area.min_y - n.area.max_y, -exports::kSheetOverlap, 1e-9);
      }
    }
  }

  // Every point of the drawing, on a 5 mm grid, lies on a printed sheet.
  for (double x = 0; x <= 900; x += 5) {
    for (double y = 0; y <= 500; y += 5) {
      if (!used.contains(QPointF(x, y))) continue;
      EXPECT_TRUE(std::any_of(plan.tiles.begin(), plan.tiles.end(),
                              [&](const exports::Tile& t) { return OnSheet(t, x, y); }))
          << x << ", " << y;
    }
  }

  // Each cross lies on two or more printed sheets, so that they can be laid over one another.
  ASSERT_FALSE(plan.crosses.empty());
  for (const precise::Point2& c : plan.crosses) {
    const auto sheets = std::count_if(plan.tiles.begin(), plan.tiles.end(),
                                      [&](const exports::Tile& t) { return OnSheet(t, c.x, c.y); });
    EXPECT_GE(sheets, 2) << c.x << ", " << c.y;
  }
}

// A sheet whose only ink lies in the overlap it shares with a printed neighbour shows nothing new;
// ink that lies in an overlap only still reaches paper once.
TEST(TilePlan, LeavesOutASheetWhoseInkAllLiesInItsOverlap) {
  // Upright A4 over a drawing 190 × 400 mm: two rows, the first over y 195…472, the second over
  // −72…205, sharing y 195…205.
  const precise::Bounds drawing{0, 0, 190, 400};
  const QRectF in_overlap(80, 198, 20, 4);
  const struct {
    const char* name;
    QPainterPath used;
    std::vector<int> rows;
  } cases[] = {
      {"body in the first row, a nub in the overlap",
       Rectangles({QRectF(0, 250, 190, 150), in_overlap}),
       {1}},
      {"ink in the overlap only", Rectangles({in_overlap}), {1}},
      {"ink in both rows", Rectangles({QRectF(0, 250, 190, 150), QRectF(0, 0, 40, 40)}), {1, 2}},
  };
  for (const auto& c : cases) {
    const TilePlan plan = exports::PlanTiles(drawing, c.used, QSizeF(210, 297));
    ASSERT_EQ(plan.rows, 2) << c.name;
    std::vector<int> rows;
    for (const exports::Tile& t : plan.tiles) rows.push_back(t.row);
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

}  // namespace
