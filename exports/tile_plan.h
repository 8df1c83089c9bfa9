// How a 1:1 template is spread over sheets of paper: a grid of overlapping tiles over the drawing,
// in the orientation that needs fewer sheets, with the sheets that would be blank left out.
#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <limits>
#include <vector>

#include "flat_pattern.h"

namespace exports {

inline constexpr double kSheetMargin = 10;   // mm of paper left blank for the printer
inline constexpr double kSheetOverlap = 10;  // mm of the drawing shown on both of two neighbours

struct Tile {
  int row = 0;           // from 1, top row first
  int column = 0;        // from 1, left column first
  int sheet = 0;         // from 1, counting only the sheets printed
  precise::Bounds area;  // the part of the drawing on this sheet, pattern millimetres
};

struct TilePlan {
  QSizeF page;  // the paper as laid for printing (landscape: wider than tall), mm
  bool landscape = false;
  int rows = 0;
  int columns = 0;
  precise::Bounds grid;     // the whole grid, centred over the drawing
  std::vector<Tile> tiles;  // the printed ones, in reading order
  // Centres of the registration crosses, in the overlaps, each on two or four printed sheets.
  std::vector<precise::Point2> crosses;
};

// The plan for paper of the given size (either way round): a tile's area is the paper less its
// margins; used is what is drawn, so that a tile meeting none of it is not printed.
TilePlan PlanTiles(const precise::Bounds& drawing, const QPainterPath& used, QSizeF paper);

// How many sheets PlanTiles prints, without placing its crosses; when that is more than
// stop_past, the count stops at stop_past + 1 (enough to say "too many").
int CountTiles(const precise::Bounds& drawing, const QPainterPath& used, QSizeF paper,
               int stop_past = std::numeric_limits<int>::max());

}  // namespace exports
