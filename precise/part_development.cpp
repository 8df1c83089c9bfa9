// Unrolling a stretch of the ring from its middle ruling to both ends.
#include "part_development.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "circle_meeting.h"
#include "point_names.h"

namespace precise {
namespace {

class PartUnroller {
 public:
  PartUnroller(const Ring& ring, int from, int to, const std::vector<Segment2>* known)
      : ring_(ring),
        from_(from),
        count_(to - from + 1),
        within_(from >= 0 && to <= ring.Turn()),
        names_(ring),
        known_(known) {
    rect_.resize(static_cast<std::size_t>(count_));
    arc_.resize(static_cast<std::size_t>(count_));
  }

  PartShape Run(int bends, std::optional<int> anchor) {
    shape_.triangles.reserve(static_cast<std::size_t>(count_));
    corner_ends_.reserve(static_cast<std::size_t>(count_));
    const int a = anchor ? *anchor - from_ : (count_ - 1) / 2;
    Arc(a) = {0, 0};
    Rect(a) = {0, Length(ArcPoint(a), RectPoint(a))};
    if (ring_.cone && known_ == nullptr) OnSector(a);
    for (int i = a + 1; i < count_; ++i) Up(i);
    for (int i = a - 1; i >= 0; --i) Down(i, i == a - 1);
    Outline(a);
    // Whether each ruling is a bend, asked once for the bend lines and the bend table.
    is_bend_.reserve(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
      const Ruling& r = R(i);
      is_bend_.push_back(r.corner >= 0 && IsBendStep(r.step, r.steps, bends) ? 1 : 0);
    }
    BendLines();
    Names();
    shape_.bend_table = MakeBendTable(ring_, from_, rect_, arc_, is_bend_);
    shape_.seam_edges = {Segment2{Rect(count_ - 1), Arc(count_ - 1)}, Segment2{Rect(0), Arc(0)}};
    return std::move(shape_);
  }

 private:
  const Ruling& R(int i) const {
    // Within the first turn the ruling is at its place; beyond it the ring repeats.
    return within_ ? ring_.rulings[static_cast<std::size_t>(from_ + i)] : ring_.At(from_ + i);
  }
  int ArcPoint(int i) const { return R(i).top; }
  int RectPoint(int i) const { return R(i).rect; }
  Point2& Rect(int i) { return rect_[static_cast<std::size_t>(i)]; }
  Point2& Arc(int i) { return arc_[static_cast<std::size_t>(i)]; }
  const Point3& Space(int index) const { return ring_.space[static_cast<std::size_t>(index)]; }
  double Length(int p, int q) const { return Distance(Space(p), Space(q)); }
  // Neighbouring rulings share the rectangle point (a fan) or the arc point (a face).
  bool FanStep(int i) const { return R(i).rect == R(i - 1).rect; }

  // Where ruling i's end (its rectangle point, or its arc point) lies: known, or where the
  // circles round two points already placed meet.
  Point2 Place(int i, bool rect, int apex, int from, Point2 from_at, int to, Point2 to_at) {
    if (known_ != nullptr) {
      const Segment2& ruling = (*known_)[static_cast<std::size_t>(i)];
      return rect ? ruling.from : ruling.to;
    }
    if (!sector_.empty()) {
      const Segment2& ruling = sector_[static_cast<std::size_t>(i)];
      return rect ? ruling.from : ruling.to;
    }
    return MeetingPointLeftOf(from_at, Length(apex, from), to_at, Length(apex, to), touching_,
                              ring_.general);
  }

  // A right cone's rulings where the exact development puts them: each end's point at its
  // distance from the apex, turned about it by −k times its plan angle from the anchor's (summed
  // step by step, so that a whole turn comes to a whole turn), the anchor's arc point at the
  // origin and its rectangle point straight above.
  void OnSector(int a) {
    const ConeUnrolling& cone = *ring_.cone;
    const auto turn = [](const Point3& p, const Point3& q) {
      return std::atan2(p.x * q.y - p.y * q.x, p.x * q.x + p.y * q.y);
    };
    std::vector<double> rect_turn(static_cast<std::size_t>(count_));
    std::vector<double> arc_turn(static_cast<std::size_t>(count_));
    const auto at = [](std::vector<double>& v, int i) -> double& {
      return v[static_cast<std::size_t>(i)];
    };
    for (int i = a + 1; i < count_; ++i) {
      at(rect_turn, i) = at(rect_turn, i - 1) + turn(Space(RectPoint(i - 1)), Space(RectPoint(i)));
      at(arc_turn, i) = at(arc_turn, i - 1) + turn(Space(ArcPoint(i - 1)), Space(ArcPoint(i)));
    }
    for (int i = a - 1; i >= 0; --i) {
      at(rect_turn, i) = at(rect_turn, i + 1) + turn(Space(RectPoint(i + 1)), Space(RectPoint(i)));
      at(arc_turn, i) = at(arc_turn, i + 1) + turn(Space(ArcPoint(i + 1)), Space(ArcPoint(i)));
    }
    // In the apex's own frame a point at turn t and distance d lies at d·(−sin(−k·t), cos(−k·t)),
    // turned further by the anchor's own angle so that its ruling's arc point lies straight below
    // its rectangle point.
    const auto flat = [&](double distance, double t) {
      const double angle = -cone.k * t;
      return Point2{-distance * std::sin(angle), distance * std::cos(angle)};
    };
    const Point2 anchor_rect = flat(cone.lower, at(rect_turn, a));
    const Point2 anchor_arc = flat(cone.upper, at(arc_turn, a));
    const double dx = anchor_rect.x - anchor_arc.x;
    const double dy = anchor_rect.y - anchor_arc.y;
    // The turn taking the anchor's ruling onto +y, and the shift putting its arc point at 0.
    const double length = std::hypot(dx, dy);
    const double c = dy / length;
    const double s = dx / length;
    const auto placed = [&](Point2 p) {
      const Point2 q{p.x - anchor_arc.x, p.y - anchor_arc.y};
      return Point2{c * q.x - s * q.y, s * q.x + c * q.y};
    };
    sector_.reserve(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
      sector_.push_back(
          {placed(flat(cone.lower, at(rect_turn, i))), placed(flat(cone.upper, at(arc_turn, i)))});
    }
    shape_.apex = placed({0, 0});
    Rect(a) = sector_[static_cast<std::size_t>(a)].from;
    Arc(a) = sector_[static_cast<std::size_t>(a)].to;
  }

  // One corner of a triangle: ruling i's round end's point or its rectangle end's.
  struct End {
    int ruling;
    bool round;
  };

  void AddTriangle(const std::array<int, 3>& points, const std::array<Point2, 3>& flat,
                   const std::array<End, 3>& ends) {
    corner_ends_.push_back(ends);
    FlatTriangle& t = shape_.triangles.emplace_back();
    for (std::size_t j = 0; j < 3; ++j) {
      t.flat[j] = flat[j];
      t.space[j] = Space(points[j]);
    }
  }

  // Ruling i from ruling i − 1: every triangle turns counter-clockwise, its new point left of the
  // edge from the rectangle point to the arc point already placed.
  void Up(int i) {
    const int p0 = ArcPoint(i - 1);
    const int r0 = RectPoint(i - 1);
    if (FanStep(i)) {
      Rect(i) = Rect(i - 1);
      Arc(i) = Place(i, false, ArcPoint(i), r0, Rect(i - 1), p0, Arc(i - 1));
      AddTriangle({p0, ArcPoint(i), r0}, {Arc(i - 1), Arc(i), Rect(i)},
                  {End{i - 1, true}, End{i, true}, End{i - 1, false}});
    } else {
      Arc(i) = Arc(i - 1);
      Rect(i) = Place(i, true, RectPoint(i), r0, Rect(i - 1), p0, Arc(i - 1));
      AddTriangle({p0, RectPoint(i), r0}, {Arc(i), Rect(i), Rect(i - 1)},
                  {End{i - 1, true}, End{i, false}, End{i - 1, false}});
    }
  }

  // Ruling i from ruling i + 1, the mirror of Up. The first face next to the anchor keeps its arc
  // point first, as the single pattern lists it.
  void Down(int i, bool next_to_anchor) {
    const int p1 = ArcPoint(i + 1);
    const int r1 = RectPoint(i + 1);
    if (FanStep(i + 1)) {
      Rect(i) = Rect(i + 1);
      Arc(i) = Place(i, false, ArcPoint(i), p1, Arc(i + 1), r1, Rect(i + 1));
      AddTriangle({ArcPoint(i), p1, r1}, {Arc(i), Arc(i + 1), Rect(i)},
                  {End{i, true}, End{i + 1, true}, End{i + 1, false}});
    } else {
      Arc(i) = Arc(i + 1);
      Rect(i) = Place(i, true, RectPoint(i), p1, Arc(i + 1), r1, Rect(i + 1));
      if (next_to_anchor) {
        AddTriangle({p1, r1, RectPoint(i)}, {Arc(i), Rect(i + 1), Rect(i)},
                    {End{i + 1, true}, End{i + 1, false}, End{i, false}});
      } else {
        AddTriangle({RectPoint(i), p1, r1}, {Rect(i), Arc(i), Rect(i + 1)},
                    {End{i, false}, End{i + 1, true}, End{i + 1, false}});
      }
    }
  }

  void Outline(int a) {
    std::vector<int> rounds{0};  // the first ruling of each arc point
    std::vector<int> rects{0};   // the first ruling of each rectangle point
    const auto count = static_cast<std::size_t>(count_);
    rounds.reserve(count);
    rects.reserve(count);
    for (int i = 1; i < count_; ++i) (FanStep(i) ? rounds : rects).push_back(i);
    shape_.round_edge.reserve(rounds.size());
    shape_.outline.reserve(rounds.size() + rects.size());
    shape_.edge_kinds.reserve(rounds.size() + rects.size());
    for (const int i : rounds) shape_.round_edge.push_back(Arc(i));
    // The anchor's arc point first: the last round point at or before the anchor.
    std::size_t first = 0;
    while (first + 1 < rounds.size() && rounds[first + 1] <= a) ++first;
    const RingPointNames& names = names_;
    const bool whole_turn = count_ - 1 == ring_.Turn();
    shape_.outline_names.reserve(rounds.size() + rects.size());
    round_slot_.resize(static_cast<std::size_t>(count_));
    rect_slot_.resize(static_cast<std::size_t>(count_));
    const auto add = [this](Point2 p, EdgeKind kind, std::string name) {
      shape_.outline.push_back(p);
      shape_.edge_kinds.push_back(kind);
      shape_.outline_names.push_back(std::move(name));
      return static_cast<int>(shape_.outline.size()) - 1;
    };
    // Every ruling from the first of an end's point up to the next one shares its outline point.
    const auto share = [this](std::vector<int>& slots, const std::vector<int>& starts,
                              std::size_t j, int slot) {
      const int end = j + 1 < starts.size() ? starts[j + 1] : count_;
      for (int i = starts[j]; i < end; ++i) slots[static_cast<std::size_t>(i)] = slot;
    };
    const auto add_round = [&](std::size_t j, EdgeKind kind) {
      std::string name = names.Upper(from_ + rounds[j]);
      // Opened elsewhere than at x-, a whole turn meets the seam's upper point twice under one
      // name; the copy at its end is marked, as the drawing labels the first.
      if (whole_turn && j + 1 == rounds.size() && name == names.Upper(from_)) {
        name = names.SecondCopy(name);
      }
      share(round_slot_, rounds, j, add(Arc(rounds[j]), kind, std::move(name)));
    };
    for (std::size_t j = first; j < rounds.size(); ++j) {
      add_round(j, j + 1 < rounds.size() ? EdgeKind::Round : EdgeKind::SeamEnd);
    }
    for (std::size_t j = rects.size(); j-- > 0;) {
      std::string name = names.Lower(from_ + rects[j]);
      // The point where a whole turn is opened is there twice; its first copy is marked.
      if (j == 0 && whole_turn && name == names.Lower(from_ + count_ - 1)) {
        name = names.SecondCopy(name);
      }
      share(rect_slot_, rects, j,
            add(Rect(rects[j]), j > 0 ? EdgeKind::Rect : EdgeKind::SeamStart, std::move(name)));
    }
    for (std::size_t j = 0; j < first; ++j) add_round(j, EdgeKind::Round);
    shape_.triangle_corners.reserve(corner_ends_.size());
    for (const std::array<End, 3>& ends : corner_ends_) {
      TriangleCorners corners;
      for (std::size_t k = 0; k < 3; ++k) {
        const auto ruling = static_cast<std::size_t>(ends[k].ruling);
        corners[k] = ends[k].round ? round_slot_[ruling] : rect_slot_[ruling];
      }
      shape_.triangle_corners.push_back(corners);
    }
  }

  void BendLines() {
    struct Bend {
      int corner;
      int order;
      Segment2 line;
    };
    std::vector<Bend> found;
    found.reserve(static_cast<std::size_t>(std::count(is_bend_.begin(), is_bend_.end(), 1)));
    // The seam rulings at the two ends are cut edges, not bends.
    for (int i = 1; i + 1 < count_; ++i) {
      const Ruling& r = R(i);
      if (is_bend_[static_cast<std::size_t>(i)] == 0) continue;
      found.push_back({r.corner, r.order, {Rect(i), Arc(i)}});
    }
    // Corner by corner (A, B, A1, B1), each in its own order.
    std::stable_sort(found.begin(), found.end(), [](const Bend& p, const Bend& q) {
      return p.corner != q.corner ? p.corner < q.corner : p.order < q.order;
    });
    shape_.bend_lines.reserve(found.size());
    for (const Bend& bend : found) shape_.bend_lines.push_back(bend.line);
  }

  void Names() {
    // A round end is labelled at its point 0, a rectangular end at its corners and middles.
    std::vector<NamedPoint> named;
    named.reserve(2 * kRectPointCount + 2);  // point 0 and the corners and middles of both ends
    const RingPointNames& names = names_;
    const std::string upper_zero = std::string("0") + names.UpperMark();
    for (int i = 0; i < count_; ++i) {
      if (ring_.upper == EndKind::Round && R(i).top == ring_.zero_top) {
        named.push_back({upper_zero, Arc(i)});
        break;
      }
    }
    const bool whole_turn = count_ - 1 == ring_.Turn();
    const auto lettered = [this](int point) {
      const std::string& name = ring_.names[static_cast<std::size_t>(point)];
      return name.find('.') == std::string::npos ? name : std::string();
    };
    for (int i = 0; i < count_; ++i) {
      if (i > 0 && RectPoint(i) == RectPoint(i - 1)) continue;
      std::string name = ring_.lower == EndKind::Round
                             ? (RectPoint(i) == names.LowerZero() ? "0" : "")
                             : lettered(RectPoint(i));
      if (name.empty()) continue;
      // The point where a whole turn is opened is there twice; its first copy is marked.
      if (i == 0 && whole_turn) name = names.SecondCopy(name);
      named.push_back({name, Rect(i)});
    }
    if (ring_.upper == EndKind::Rect) {
      for (int i = 0; i < count_; ++i) {
        if (i > 0 && R(i).top == R(i - 1).top) continue;
        std::string name = lettered(R(i).top);
        if (name.empty()) continue;
        name += names.UpperMark();
        // As on the outline, the upper end's copy at the end of a whole turn is the one marked.
        if (i > 0 && i + 1 == count_ && whole_turn) name = names.SecondCopy(name);
        named.push_back({name, Arc(i)});
      }
    }
    static const std::vector<std::string> kOrder = {"0", "1",  "A",  "D",  "B",
                                                    "C", "A1", "B1", "C1", "D1"};
    // Each name's rank found once, then the points sorted by it, ties in their order.
    std::vector<std::pair<std::ptrdiff_t, std::size_t>> ranked;
    ranked.reserve(named.size());
    for (std::size_t j = 0; j < named.size(); ++j) {
      ranked.emplace_back(std::find(kOrder.begin(), kOrder.end(), named[j].name) - kOrder.begin(),
                          j);
    }
    std::sort(ranked.begin(), ranked.end());
    shape_.named_points.reserve(named.size());
    for (const auto& [rank, j] : ranked) shape_.named_points.push_back(std::move(named[j]));
  }

  const Ring& ring_;
  int from_;
  int count_;
  bool within_;
  const RingPointNames names_;
  std::vector<Point2> rect_;
  std::vector<Point2> arc_;
  PartShape shape_;
  std::vector<std::array<End, 3>> corner_ends_;  // of each triangle, as it was added
  std::vector<int> round_slot_;                  // by ruling: its points' places in the outline
  std::vector<int> rect_slot_;
  std::vector<char> is_bend_;  // by ruling: non-zero where it is a bend line
  bool touching_ = false;
  const std::vector<Segment2>* known_;
  std::vector<Segment2> sector_;  // a right cone's rulings on its exact sector, by position
};

}  // namespace

std::vector<Point2> LowerEdgeOf(const PartShape& shape) {
  std::vector<Point2> edge;
  edge.reserve(
      static_cast<std::size_t>(std::count_if(shape.edge_kinds.begin(), shape.edge_kinds.end(),
                                             [](EdgeKind kind) { return kind == EdgeKind::Rect; }) +
                               1));
  for (std::size_t i = 0; i < shape.outline.size(); ++i) {
    const EdgeKind kind = shape.edge_kinds[i];
    if (kind != EdgeKind::Rect && kind != EdgeKind::SeamStart) continue;
    edge.push_back(shape.outline[i]);
    if (kind == EdgeKind::SeamStart) break;
  }
  return edge;
}

PartShape DevelopPart(const Ring& ring, int from, int to, int bends, std::optional<int> anchor,
                      const std::vector<Segment2>* known) {
  return PartUnroller(ring, from, to, known).Run(bends, anchor);
}

}  // namespace precise
