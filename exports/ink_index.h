// Which rectangles of a drawing meet its ink, answered exactly as QPainterPath::intersects answers
// for the whole path, but from the few edges near each rectangle: the edges are filed in a grid
// of buckets, and a point's winding number comes from the edges crossing its horizontal line,
// found once per line. A template of thousands of sheets is planned in time that grows with the
// edges and the sheets, never with their product.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace exports {

// The buckets: columns step_x wide from left, rows step_y tall downward from top (y grows
// upward in pattern millimetres); what lies beyond the grid is filed in its edge buckets.
struct BucketGrid {
  double left = 0;
  double top = 0;
  double step_x = 1;
  double step_y = 1;
  int columns = 1;
  int rows = 1;
};

class InkIndex {
 public:
  InkIndex(const QPainterPath& ink, const BucketGrid& grid);

  // The same answer as ink.intersects(rect).
  bool Meets(const QRectF& rect);

  // The buckets that hold an edge or a lone point, as row * columns + column, sorted.
  std::vector<std::int64_t> FilledBuckets() const;
  // Where the ink's inside (by its fill rule) runs along the line at height y: half-open spans
  // [from, to) of x, to +infinity for the last when the winding never returns to zero.
  struct Span {
    double from;
    double to;
  };
  std::vector<Span> InsideAlong(double y);
  // False when the path has curves: then every rectangle is asked of the path itself, and a
  // caller can find no candidates from the buckets.
  bool indexed() const { return indexed_; }

 private:
  struct Edge {
    QPointF from;
    QPointF to;
  };
  // The edges crossing one horizontal line, by the x where they cross (sorted), and the winding
  // number just after each: the sum of the directions of the crossings up to it.
  struct Line {
    std::vector<double> crossings;
    std::vector<int> winding_after;
  };

  void FileEdge(int edge, std::unordered_map<std::int64_t, std::vector<int>>& buckets, double min_y,
                double max_y, double from_x, double to_x) const;
  int ColumnOf(double x) const;
  int RowOf(double y) const;
  bool EdgeMeets(const Edge& edge, const QRectF& rect);
  const Line& LineAt(double y);
  bool Inside(int winding) const;
  bool ContainsPoint(const QPointF& point);

  const QPainterPath& ink_;
  BucketGrid grid_;
  bool indexed_ = true;
  bool winding_fill_ = true;
  QRectF control_rect_;
  // The edges a crossing test walks (the lines and the closing edges it checks) and the edges
  // a winding count walks (every subpath closed).
  std::vector<Edge> crossing_edges_;
  std::vector<Edge> winding_edges_;
  std::vector<QPointF> lone_points_;  // subpaths of a move alone
  std::unordered_map<std::int64_t, std::vector<int>> crossing_buckets_;
  std::unordered_map<std::int64_t, std::vector<int>> lone_buckets_;
  std::vector<std::vector<int>> winding_bands_;  // by row of the grid
  std::unordered_map<double, Line> lines_;
  std::vector<std::uint32_t> seen_;  // the query that last tried each crossing edge
  std::uint32_t query_ = 0;
  QPainterPath probe_;
};

}  // namespace exports
