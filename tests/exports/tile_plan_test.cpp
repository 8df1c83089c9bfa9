// The tiling of the 1:1 template: as few sheets as fit in either orientation, every part of the
// drawing on some sheet, neighbours overlapping by 10 mm, blank sheets left out.
#include "tile_plan.h"

#include <gtest/gtest.h>

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>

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

// The plan by brute force, straight from the rules: every tile of the grid asked of the whole
// path; a sheet printed when its middle (the tile less the strips its neighbours share) has ink,
// then, in reading order, when a ninth of it cut along those strips has ink that no sheet printed
// so far shows; the crosses of the grid that lie on two printed sheets or more.
struct BrutePlan {
  std::vector<std::tuple<int, int, double, double, double, double>> tiles;  // row, column, area
  std::vector<std::pair<double, double>> crosses;
};

QRectF RectOfBounds(const precise::Bounds& b) {
  return QRectF(b.min_x, b.min_y, b.max_x - b.min_x, b.max_y - b.min_y);
}

BrutePlan PlanByBruteForce(const TilePlan& plan, const QPainterPath& used) {
  constexpr double overlap = exports::kSheetOverlap;
  const double cw = plan.page.width() - 2 * exports::kSheetMargin;
  const double ch = plan.page.height() - 2 * exports::kSheetMargin;
  const auto area_at = [&](int row, int column) {  // from 1
    precise::Bounds a;
    a.min_x = plan.grid.min_x + (column - 1) * (cw - overlap);
    a.max_x = a.min_x + cw;
    a.max_y = plan.grid.max_y - (row - 1) * (ch - overlap);
    a.min_y = a.max_y - ch;
    return a;
  };
  struct Candidate {
    int row, column;
    precise::Bounds area;
    bool printed = false;
  };
  std::vector<Candidate> inked;
  for (int row = 1; row <= plan.rows; ++row) {
    for (int column = 1; column <= plan.columns; ++column) {
      const precise::Bounds a = area_at(row, column);
      if (used.intersects(RectOfBounds(a))) inked.push_back({row, column, a});
    }
  }
  const auto cuts = [&](const Candidate& t, bool along_x) {
    const int index = along_x ? t.column : t.row;
    const int last = along_x ? plan.columns : plan.rows;
    const double low = along_x ? t.area.min_x : t.area.min_y;
    const double high = along_x ? t.area.max_x : t.area.max_y;
    // Rows count downward, so the row above shares the top strip.
    const bool strip_low = along_x ? index > 1 : index < last;
    const bool strip_high = along_x ? index < last : index > 1;
    std::vector<double> v = {low};
    if (strip_low) v.push_back(low + overlap);
    if (strip_high) v.push_back(high - overlap);
    v.push_back(high);
    return std::pair{v, std::pair{strip_low, strip_high}};
  };
  for (Candidate& t : inked) {
    const auto [xs, x_strips] = cuts(t, true);
    const auto [ys, y_strips] = cuts(t, false);
    const QRectF middle(QPointF(xs[x_strips.first ? 1 : 0], ys[y_strips.first ? 1 : 0]),
                        QPointF(xs[xs.size() - (x_strips.second ? 2 : 1)],
                                ys[ys.size() - (y_strips.second ? 2 : 1)]));
    t.printed = used.intersects(middle);
  }
  const auto within = [](const QRectF& cell, const precise::Bounds& a) {
    return cell.left() >= a.min_x - 1e-9 && cell.right() <= a.max_x + 1e-9 &&
           cell.top() >= a.min_y - 1e-9 && cell.bottom() <= a.max_y + 1e-9;
  };
  for (Candidate& t : inked) {
    if (t.printed) continue;
    const auto [xs, x_strips] = cuts(t, true);
    const auto [ys, y_strips] = cuts(t, false);
    for (std::size_t i = 0; i + 1 < xs.size() && !t.printed; ++i) {
      for (std::size_t j = 0; j + 1 < ys.size() && !t.printed; ++j) {
        const QRectF cell(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
        if (!used.intersects(cell)) continue;
        t.printed = std::none_of(inked.begin(), inked.end(), [&](const Candidate& o) {
          return o.printed && within(cell, o.area);
        });
      }
    }
  }
  BrutePlan brute;
  for (const Candidate& t : inked) {
    if (t.printed)
      brute.tiles.push_back(
          {t.row, t.column, t.area.min_x, t.area.min_y, t.area.max_x, t.area.max_y});
  }
  std::vector<double> xs;
  std::vector<double> ys;
  for (int column = 1; column <= plan.columns; ++column) {
    const precise::Bounds a = area_at(1, column);
    xs.push_back(a.min_x + cw / 2);
    if (column > 1) xs.push_back(a.min_x + overlap / 2);
  }
  for (int row = 1; row <= plan.rows; ++row) {
    const precise::Bounds a = area_at(row, 1);
    ys.push_back(a.max_y - ch / 2);
    if (row > 1) ys.push_back(a.max_y - overlap / 2);
  }
  for (const double x : xs) {
    for (const double y : ys) {
      int sheets = 0;
      for (const Candidate& t : inked) {
        sheets += t.printed && x >= t.area.min_x && x <= t.area.max_x && y >= t.area.min_y &&
                  y <= t.area.max_y;
      }
      if (sheets >= 2) brute.crosses.push_back({x, y});
    }
  }
  return brute;
}

QPolygonF Star(QPointF centre, double outer, double inner, int points, double turn) {
  QPolygonF star;
  for (int i = 0; i < 2 * points; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = turn + i * std::numbers::pi / points;
    star << centre + QPointF(r * std::cos(a), r * std::sin(a));
  }
  return star;
}

// An annular sector, as a fan of a pattern lies: concave along its inner arc.
QPolygonF Sector(double inner, double outer, double from, double to, int steps) {
  QPolygonF sector;
  for (int i = 0; i <= steps; ++i) {
    const double a = from + (to - from) * i / steps;
    sector << QPointF(outer * std::cos(a), outer * std::sin(a));
  }
  for (int i = steps; i >= 0; --i) {
    const double a = from + (to - from) * i / steps;
    sector << QPointF(inner * std::cos(a), inner * std::sin(a));
  }
  return sector;
}

QPainterPath Closed(std::initializer_list<QPolygonF> outlines,
                    Qt::FillRule rule = Qt::WindingFill) {
  QPainterPath path;
  path.setFillRule(rule);
  for (const QPolygonF& outline : outlines) {
    path.addPolygon(outline);
    path.closeSubpath();
  }
  return path;
}

// Letters' boxes strewn along a line, as the labels of a pattern lie.
void AddBoxes(QPainterPath& path, QPointF from, QPointF step, int count, QSizeF box) {
  for (int i = 0; i < count; ++i) path.addRect(QRectF(from + i * step, box));
}

TEST(TilePlan, FindsTheSameSheetsAsAskingEveryTileOfTheWholeOutline) {
  struct Case {
    std::string name;
    QPainterPath used;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"a star: long slanted edges, concave", Closed({Star({0, 0}, 900, 250, 7, 0.3)})});
  cases.push_back({"a fan: a concave inner arc", Closed({Sector(300, 1400, 0.2, 2.6, 180)})});
  {
    QPainterPath parts = Closed({Sector(200, 700, 0.1, 1.4, 60), Star({900, -300}, 350, 120, 5, 0),
                                 QPolygonF(QRectF(-500, -700, 300, 250))});
    AddBoxes(parts, {-400, 0}, {3.1, 0.4}, 60, {2.2, 3.5});
    AddBoxes(parts, {300, -600}, {0, 2.9}, 40, {1.7, 2.4});
    cases.push_back({"parts apart, with letters' boxes", parts});
  }
  cases.push_back({"overlapping parts",
                   Closed({Star({0, 0}, 500, 200, 6, 0), Star({250, 100}, 450, 300, 9, 1)})});
  cases.push_back({"a hole by the odd-even rule", Closed({QPolygonF(QRectF(0, 0, 1500, 1200)),
                                                          QPolygonF(QRectF(300, 250, 800, 700))},
                                                         Qt::OddEvenFill)});
  {
    QPainterPath open;  // a polyline left open, and a path ending on a lone move
    open.moveTo(0, 0);
    open.lineTo(800, 300);
    open.lineTo(200, 900);
    open.moveTo(1200, 600);
    open.lineTo(1300, 650);
    open.moveTo(600, 450);
    cases.push_back({"open subpaths and a lone point", open});
  }
  {
    QPainterPath curved;  // curves: every tile is asked of the path itself
    curved.addEllipse(QPointF(0, 0), 700, 450);
    cases.push_back({"an ellipse of curves", curved});
  }
  std::mt19937 random(28);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 12; ++i) {
    QPainterPath path = Closed(
        {Star({unit(random) * 400, unit(random) * 300}, 200 + 900 * unit(random),
              50 + 150 * unit(random), 3 + static_cast<int>(9 * unit(random)), unit(random) * 6),
         Sector(100 + 200 * unit(random), 500 + 700 * unit(random), unit(random),
                1.5 + 2 * unit(random), 40)});
    AddBoxes(path, {unit(random) * 500, unit(random) * 500}, {2.5 + unit(random), unit(random)}, 30,
             {2, 3});
    cases.push_back({"random " + std::to_string(i), path});
  }

  // A4 and A3, and papers so small that a tile reaches several steps either side.
  const QSizeF papers[] = {{210, 297}, {297, 420}, {32, 45}, {60, 33}};
  int plans_turned[2] = {0, 0};
  for (const Case& c : cases) {
    for (const QSizeF& paper : papers) {
      const std::string what = c.name + " on " + std::to_string(int(paper.width())) + "×" +
                               std::to_string(int(paper.height()));
      const double scale = paper.width() < 100 ? 0.15 : 1;  // small papers, small drawings
      const QPainterPath used = QTransform::fromScale(scale, scale).map(c.used);
      const QRectF box = used.boundingRect().adjusted(-0.35, -0.35, 0.35, 0.35);
      const precise::Bounds drawing{box.left(), box.top(), box.right(), box.bottom()};
      const TilePlan plan = exports::PlanTiles(drawing, used, paper);
      const BrutePlan brute = PlanByBruteForce(plan, used);
      std::vector<std::tuple<int, int, double, double, double, double>> tiles;
      for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
        const exports::Tile& t = plan.tiles[i];
        EXPECT_EQ(t.sheet, static_cast<int>(i) + 1) << what;
        tiles.push_back({t.row, t.column, t.area.min_x, t.area.min_y, t.area.max_x, t.area.max_y});
      }
      EXPECT_EQ(tiles, brute.tiles) << what;
      std::vector<std::pair<double, double>> crosses;
      for (const precise::Point2& p : plan.crosses) crosses.push_back({p.x, p.y});
      EXPECT_EQ(crosses, brute.crosses) << what;
      ++plans_turned[plan.landscape];
    }
  }
  // Both orientations were chosen somewhere, so both were planned and compared.
  EXPECT_GT(plans_turned[false], 0);
  EXPECT_GT(plans_turned[true], 0);
}

}  // namespace
