// Cut and fold lines as arcs and lines.
#include "cut_curves.h"

#include "parts_layout.h"

namespace exports {
namespace {

// Compares by distance because coordinates reached through different sums can differ in their last
// digits; an exact test would break chains at joints that really meet. A distance of exactly 1e-9
// already counts as apart.
bool Same(precise::Point2 p, precise::Point2 q) { return precise::Distance(p, q) < 1e-9; }

std::vector<BulgeVertex> Straight(const std::vector<precise::Point2>& points) {
  std::vector<BulgeVertex> vertices;
  for (const precise::Point2& p : points) vertices.push_back({p, 0});
  return vertices;
}

// The outline's indices that a cutter and a reader of the drawing refer to: the named points and
// the ends of the round edge, where the seam edges start.
std::vector<std::size_t> NamedIndices(const precise::FlatPattern& pattern) {
  const std::vector<precise::Point2>& outline = pattern.outline();
  std::vector<precise::Point2> named;
  for (const precise::NamedPoint& point : pattern.named_points()) named.push_back(point.at);
  if (!pattern.round_edge().empty()) {
    named.push_back(pattern.round_edge().front());
    named.push_back(pattern.round_edge().back());
  }
  std::vector<std::size_t> indices;
  // With the outline as the outer loop the indices come out ascending. A point that is both named
  // and an end of the round edge is listed once for each match, so an index can repeat; a name
  // that matches no outline point adds nothing.
  for (std::size_t i = 0; i < outline.size(); ++i) {
    for (const precise::Point2& p : named) {
      if (Same(outline[i], p)) indices.push_back(i);
    }
  }
  return indices;
}

}  // namespace

std::vector<std::vector<precise::Point2>> ChainSegments(
    const std::vector<precise::Segment2>& segments) {
  std::vector<std::vector<precise::Point2>> chains;
  for (const precise::Segment2& s : segments) {
    const bool continues = !chains.empty() && Same(chains.back().back(), s.from);
    if (continues && chains.back().size() >= 2) {
      const std::vector<precise::Point2>& chain = chains.back();
      // The direction into the joint needs the point before it, hence the last but one of the
      // chain. At a corner the joint also begins the new chain, so both polylines reach it.
      if (IsCorner(chain[chain.size() - 2], s.from, s.to)) {
        chains.push_back({s.from, s.to});
        continue;
      }
    }
    if (continues) {
      chains.back().push_back(s.to);
    } else {
      chains.push_back({s.from, s.to});
    }
  }
  // Lines round a whole outline end where they started: the last chain then runs on into the
  // first unless they meet at a corner.
  if (chains.size() >= 2) {
    std::vector<precise::Point2>& last = chains.back();
    const std::vector<precise::Point2>& first = chains.front();
    if (Same(last.back(), first.front()) &&
        !IsCorner(last[last.size() - 2], first.front(), first[1])) {
      // The joint already ends the last chain, so copying starts at the second point: chains A-B
      // and C-D-A become C-D-A-B. The erase has to come after the copy, since `first` refers into
      // the vector.
      last.insert(last.end(), first.begin() + 1, first.end());
      chains.erase(chains.begin());
    }
  }
  return chains;
}

std::vector<std::vector<BulgeVertex>> CutCurves(const precise::FlatPattern& pattern,
                                                DxfCurves curves) {
  std::vector<std::vector<BulgeVertex>> cut;
  if (!DrawsParts(pattern)) {
    const std::vector<precise::Point2>& outline = pattern.outline();
    if (curves == DxfCurves::Lines) {
      cut.push_back(Straight(outline));
    } else {
      const std::vector<std::size_t> kept = NamedIndices(pattern);
      // The indices count points of this same unshifted outline, so they can be passed on as they
      // are; the placed parts below are fitted without any.
      cut.push_back(FitClosedArcs(outline, kept));
    }
    return cut;
  }
  for (const PlacedPart& placed : LayOutParts(pattern)) {
    const std::vector<precise::Point2> outline = Placed(placed, placed.part->cut);
    cut.push_back(curves == DxfCurves::Lines ? Straight(outline) : FitClosedArcs(outline));
  }
  return cut;
}

std::vector<std::vector<BulgeVertex>> FoldCurves(const precise::FlatPattern& pattern,
                                                 DxfCurves curves) {
  std::vector<std::vector<BulgeVertex>> folds;
  if (!DrawsParts(pattern)) return folds;
  for (const PlacedPart& placed : LayOutParts(pattern)) {
    std::vector<precise::Segment2> lines;
    // The list is fresh for each part, so a fold of one part cannot be chained to a fold of the
    // next, even where their ends coincide.
    for (const precise::Segment2& line : placed.part->fold_lines) lines.push_back(Placed(placed, line));
    for (const std::vector<precise::Point2>& chain : ChainSegments(lines)) {
      folds.push_back(curves == DxfCurves::Lines ? Straight(chain) : FitOpenArcs(chain));
    }
  }
  return folds;
}

}  // namespace exports
