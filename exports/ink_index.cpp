// Filing a path's edges in buckets and answering QPainterPath::intersects from the near ones.
//
// QPainterPath::intersects(rect) is true when an edge crosses the rectangle's border, when the
// rectangle's centre lies inside the path, or when a subpath starts inside the rectangle. The
// first is asked of each nearby edge alone, through a path of that edge only, so that its
// arithmetic is Qt's own; a vertex inside the rectangle makes that answer true, and it makes the
// whole path's answer true as well, since the subpath through it either starts inside or has an
// edge that leaves the rectangle from there. The centre's winding number adds the directions of
// the edges that cross its horizontal line at or left of it, the half-open rule Qt counts by.
#include "ink_index.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <limits>

namespace exports {
namespace {

// Slack in millimetres for filing and looking up: an edge is filed in every bucket it comes this
// near, so that rounding never hides it from a rectangle it touches. Exact tests follow.
constexpr double kSlack = 1e-6;

std::int64_t Key(int row, int column, int columns) {
  return static_cast<std::int64_t>(row) * columns + column;
}

}  // namespace

InkIndex::InkIndex(const QPainterPath& ink, const BucketGrid& grid) : ink_(ink), grid_(grid) {
  winding_fill_ = ink.fillRule() == Qt::WindingFill;
  control_rect_ = ink.controlPointRect();
  // The edges as QPainterPath's crossing test and its winding count walk them.
  QPointF last_point;
  QPointF last_start;
  const int count = ink.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element e = ink.elementAt(i);
    const QPointF point(e.x, e.y);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        if (i > 0) {
          winding_edges_.push_back({last_point, last_start});
          if (qFuzzyCompare(last_point.x(), last_start.x()) &&
              qFuzzyCompare(last_point.y(), last_start.y()))
            crossing_edges_.push_back({last_point, last_start});
        }
        if (i + 1 == count || ink.elementAt(i + 1).type != QPainterPath::LineToElement)
          lone_points_.push_back(point);
        last_start = last_point = point;
        break;
      case QPainterPath::LineToElement:
        winding_edges_.push_back({last_point, point});
        crossing_edges_.push_back({last_point, point});
        last_point = point;
        break;
      default:
        indexed_ = false;  // a curve: its tests are Qt's subdivisions, asked of the path itself
        return;
    }
  }
  if (last_point != last_start) {
    winding_edges_.push_back({last_point, last_start});
    crossing_edges_.push_back({last_point, last_start});
  }

  for (int i = 0; i < static_cast<int>(crossing_edges_.size()); ++i) {
    const Edge& edge = crossing_edges_[i];
    FileEdge(i, crossing_buckets_, std::min(edge.from.y(), edge.to.y()),
             std::max(edge.from.y(), edge.to.y()), std::min(edge.from.x(), edge.to.x()),
             std::max(edge.from.x(), edge.to.x()));
  }
  seen_.assign(crossing_edges_.size(), 0);
  for (const QPointF& point : lone_points_) {
    lone_buckets_[Key(RowOf(point.y()), ColumnOf(point.x()), grid_.columns)].push_back(
        static_cast<int>(&point - lone_points_.data()));
  }
  winding_bands_.resize(grid_.rows);
  for (int i = 0; i < static_cast<int>(winding_edges_.size()); ++i) {
    const Edge& edge = winding_edges_[i];
    const int first = RowOf(std::max(edge.from.y(), edge.to.y()) + kSlack);
    const int last = RowOf(std::min(edge.from.y(), edge.to.y()) - kSlack);
    for (int row = first; row <= last; ++row) winding_bands_[row].push_back(i);
  }
}

int InkIndex::ColumnOf(double x) const {
  const double column = std::floor((x - grid_.left) / grid_.step_x);
  return static_cast<int>(std::clamp(column, 0.0, static_cast<double>(grid_.columns - 1)));
}

int InkIndex::RowOf(double y) const {
  const double row = std::floor((grid_.top - y) / grid_.step_y);
  return static_cast<int>(std::clamp(row, 0.0, static_cast<double>(grid_.rows - 1)));
}

// Files the edge column by column, in the rows its stretch within each column reaches: a long
// edge lands in the buckets along it, not in the whole box around it.
void InkIndex::FileEdge(int edge, std::unordered_map<std::int64_t, std::vector<int>>& buckets,
                        double min_y, double max_y, double from_x, double to_x) const {
  const Edge& e = crossing_edges_[edge];
  const double dx = e.to.x() - e.from.x();
  const double dy = e.to.y() - e.from.y();
  const int first_column = ColumnOf(from_x - kSlack);
  const int last_column = ColumnOf(to_x + kSlack);
  for (int column = first_column; column <= last_column; ++column) {
    double low = min_y;
    double high = max_y;
    if (first_column != last_column && dx != 0) {
      const double left = std::max(from_x, grid_.left + column * grid_.step_x) - kSlack;
      const double right = std::min(to_x, grid_.left + (column + 1) * grid_.step_x) + kSlack;
      const double t0 = std::clamp((left - e.from.x()) / dx, 0.0, 1.0);
      const double t1 = std::clamp((right - e.from.x()) / dx, 0.0, 1.0);
      low = std::max(min_y, std::min(e.from.y() + t0 * dy, e.from.y() + t1 * dy));
      high = std::min(max_y, std::max(e.from.y() + t0 * dy, e.from.y() + t1 * dy));
    }
    const int first_row = RowOf(high + kSlack);
    const int last_row = RowOf(low - kSlack);
    for (int row = first_row; row <= last_row; ++row)
      buckets[Key(row, column, grid_.columns)].push_back(edge);
  }
}

bool InkIndex::EdgeMeets(const Edge& edge, const QRectF& rect) {
  // The closing move back to the start keeps Qt from closing the probe along the edge reversed.
  probe_.clear();
  probe_.moveTo(edge.from);
  probe_.lineTo(edge.to);
  probe_.moveTo(edge.from);
  return probe_.intersects(rect);
}

const InkIndex::Line& InkIndex::LineAt(double y) {
  const auto found = lines_.find(y);
  if (found != lines_.end()) return found->second;
  std::vector<std::pair<double, int>> hits;
  for (const int i : winding_bands_[RowOf(y)]) {
    double x1 = winding_edges_[i].from.x();
    double y1 = winding_edges_[i].from.y();
    double x2 = winding_edges_[i].to.x();
    double y2 = winding_edges_[i].to.y();
    if (qFuzzyCompare(y1, y2)) continue;  // a level edge crosses no line of its own height
    int direction = 1;
    if (y2 < y1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      direction = -1;
    }
    if (y >= y1 && y < y2) hits.push_back({x1 + ((x2 - x1) / (y2 - y1)) * (y - y1), direction});
  }
  std::sort(hits.begin(), hits.end());
  Line line;
  int winding = 0;
  for (const auto& [x, direction] : hits) {
    winding += direction;
    line.crossings.push_back(x);
    line.winding_after.push_back(winding);
  }
  return lines_.emplace(y, std::move(line)).first->second;
}

bool InkIndex::Inside(int winding) const { return winding_fill_ ? winding != 0 : winding % 2 != 0; }

bool InkIndex::ContainsPoint(const QPointF& point) {
  if (!control_rect_.contains(point)) return false;
  const Line& line = LineAt(point.y());
  const auto after = std::upper_bound(line.crossings.begin(), line.crossings.end(), point.x());
  if (after == line.crossings.begin()) return false;
  return Inside(line.winding_after[after - line.crossings.begin() - 1]);
}

bool InkIndex::Meets(const QRectF& rect) {
  if (!indexed_) return ink_.intersects(rect);
  if (ink_.elementCount() == 1 && rect.contains(ink_.elementAt(0))) return true;
  if (ink_.isEmpty()) return false;
  const QRectF rn = rect.normalized();
  const QRectF& cp = control_rect_;
  if (qMax(rn.left(), cp.left()) > qMin(rn.right(), cp.right()) ||
      qMax(rn.top(), cp.top()) > qMin(rn.bottom(), cp.bottom()))
    return false;

  const int first_column = ColumnOf(rn.left() - kSlack);
  const int last_column = ColumnOf(rn.right() + kSlack);
  const int first_row = RowOf(rn.bottom() + kSlack);
  const int last_row = RowOf(rn.top() - kSlack);
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      const auto bucket = crossing_buckets_.find(Key(row, column, grid_.columns));
      if (bucket == crossing_buckets_.end()) continue;
      for (const int edge : bucket->second) {
        if (seen_[edge] == query_) continue;
        seen_[edge] = query_;
        if (EdgeMeets(crossing_edges_[edge], rect)) return true;
      }
    }
  }
  if (ContainsPoint(rect.center())) return true;
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      const auto bucket = lone_buckets_.find(Key(row, column, grid_.columns));
      if (bucket == lone_buckets_.end()) continue;
      for (const int point : bucket->second) {
        if (rect.contains(lone_points_[point])) return true;
      }
    }
  }
  return false;
}

std::vector<std::int64_t> InkIndex::FilledBuckets() const {
  std::vector<std::int64_t> keys;
  for (const auto& [key, edges] : crossing_buckets_) keys.push_back(key);
  for (const auto& [key, points] : lone_buckets_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

std::vector<InkIndex::Span> InkIndex::InsideAlong(double y) {
  const Line& line = LineAt(y);
  std::vector<Span> spans;
  for (std::size_t i = 0; i < line.crossings.size(); ++i) {
    if (!Inside(line.winding_after[i])) continue;
    const double to = i + 1 < line.crossings.size() ? line.crossings[i + 1]
                                                    : std::numeric_limits<double>::infinity();
    spans.push_back({line.crossings[i], to});
  }
  return spans;
}

}  // namespace exports
