// Laying out the drawing: the whole pattern as one part, or the parts in a row.
#include "drawing_layout.h"

#include <algorithm>

#include "centred_arcs.h"
#include "curve_check.h"
#include "fitting_figures.h"
#include "label_layout.h"
#include "pattern_text.h"

namespace exports {
namespace {

using precise::Point2;
using precise::Segment2;

bool Same(Point2 p, Point2 q) { return precise::Distance(p, q) < 1e-9; }

// The outline's indices that the drawing names: its named points and the ends of the round edge,
// where the seam edges start.
std::vector<std::size_t> NamedIndices(const precise::FlatPattern& pattern) {
  const std::vector<Point2>& outline = pattern.outline();
  std::vector<Point2> named;
  for (const precise::NamedPoint& point : pattern.named_points()) named.push_back(point.at);
  if (!pattern.round_edge().empty()) {
    named.push_back(pattern.round_edge().front());
    named.push_back(pattern.round_edge().back());
  }
  // Named points are matched to the outline by position. The resulting indices are ascending, may
  // repeat where two names share a point, and hold good only while the outline keeps its order and
  // its starting point.
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    for (const Point2& p : named) {
      if (Same(outline[i], p)) indices.push_back(i);
    }
  }
  return indices;
}

// A bulge of 0 makes the piece after a vertex a straight segment, so the result runs through
// exactly the given points; whether it closes is left to the caller.
std::vector<BulgeVertex> Straight(const std::vector<Point2>& points) {
  std::vector<BulgeVertex> vertices;
  for (const Point2& p : points) vertices.push_back({p, 0});
  return vertices;
}

std::string PictureTitleLine(const precise::FlatPattern& pattern, int line) {
  if (line == 0) return "Переход  " + PieceCaption(pattern.input());
  return "Развертка " + FormatNumber(pattern.width(), 1) + " × " +
         FormatNumber(pattern.height(), 1) + " мм, делений на четверть " +
         std::to_string(pattern.divisions());
}

std::string DxfTitleLine(const precise::FlatPattern& pattern, int line) {
  if (line == 0) return PieceCaption(pattern.input(), CaptionScript::Ascii);
  return "PATTERN " + FormatNumber(pattern.width(), 1) + " x " + FormatNumber(pattern.height(), 1) +
         " mm  DIVISIONS " + std::to_string(pattern.divisions());
}

constexpr int kTitleLines = 2;

// Pairs the picture's and the DXF's wording of each line at one shared baseline. `baselines` must
// hold at least kTitleLines points, as it is indexed without a check.
std::vector<TitleLine> Title(const precise::FlatPattern& pattern,
                             const std::vector<Point2>& baselines) {
  std::vector<TitleLine> title;
  for (int line = 0; line < kTitleLines; ++line) {
    title.push_back({PictureTitleLine(pattern, line), DxfTitleLine(pattern, line),
                     baselines[static_cast<std::size_t>(line)]});
  }
  return title;
}

// The pattern in one piece: its outline is the cut, labelled at its named points and its seam.
DrawingLayout WholePattern(const precise::FlatPattern& pattern) {
  DrawingLayout layout;
  layout.label_height = LabelHeight(pattern);
  DrawnPart whole;
  whole.cut = pattern.outline();
  // These are indices into `cut`, valid because the outline was copied into it unchanged.
  // OutlineVertices hands them to the fitting so that the named points stay vertices.
  whole.kept = NamedIndices(pattern);
  whole.bend_lines = pattern.bend_lines();
  // When there is an apex, OutlineVertices and FoldVertices draw the runs about it as exact arcs;
  // otherwise they fit the whole curve.
  whole.arc_centre = pattern.cone_apex();
  for (const PointLabel& label : PointLabels(pattern)) {
    whole.labels.push_back({label.text, label.text, label.centre, layout.label_height,
                            pattern.named_point(label.text)});
  }
  for (const PointLabel& label : SeamLabels(pattern, "шов")) {
    // The seam's word goes to the picture only: its DXF text is left empty, and with no named
    // point behind it the label carries none. It is written at 0.8 of the height of the point
    // labels.
    whole.labels.push_back({label.text, "", label.centre, layout.label_height * 0.8, std::nullopt});
  }
  layout.parts.push_back(std::move(whole));
  layout.title = Title(pattern, TitleBaselines(pattern, kTitleLines));
  layout.cut_bounds = pattern.bounds();
  return layout;
}

Point2 Moved(Point2 p, Point2 shift) { return {p.x + shift.x, p.y + shift.y}; }

std::vector<Point2> Moved(const std::vector<Point2>& points, Point2 shift) {
  std::vector<Point2> moved;
  moved.reserve(points.size());
  for (const Point2& p : points) moved.push_back(Moved(p, shift));
  return moved;
}

// Both ends take the same shift and the segments keep their order and direction, which
// ChainSegments relies on to join them end to start.
std::vector<Segment2> Moved(const std::vector<Segment2>& lines, Point2 shift) {
  std::vector<Segment2> moved;
  moved.reserve(lines.size());
  for (const Segment2& s : lines) moved.push_back({Moved(s.from, shift), Moved(s.to, shift)});
  return moved;
}

// `number` counts from 1 while `same_as` is an index from 0, hence the added 1: number 3 with
// same_as 0 and 2 copies reads "PART 3 = PART 1 (x2)". A twin states its count even when it is 1;
// another part does so only above 1.
DrawnLabel PartLabel(const precise::PatternPart& part, int number, Point2 centre, double height) {
  const std::string count = std::to_string(part.copies);
  const std::string own = std::to_string(number);
  if (part.same_as) {
    const std::string twin = std::to_string(*part.same_as + 1);
    return {"Часть " + own + " = часть " + twin + " (×" + count + ")",
            "PART " + own + " = PART " + twin + " (x" + count + ")", centre, height, std::nullopt};
  }
  return {"Часть " + own + (part.copies > 1 ? " ×" + count : ""),
          "PART " + own + (part.copies > 1 ? " x" + count : ""), centre, height, std::nullopt};
}

// The part's lines moved so that its cut's box starts at x = left and y = 0.
DrawnPart PlacedPart(const precise::PatternPart& part, double left) {
  // For a cut box starting at (-20, -5) and left = 100 the shift is (120, 5), which brings its
  // corner to (100, 0). Every line of the part has to take this one shift to stay in register with
  // the cut.
  const Point2 shift{left - part.cut_bounds.min_x, -part.cut_bounds.min_y};
  DrawnPart drawn;
  drawn.cut = Moved(part.cut, shift);
  drawn.bend_lines = Moved(part.bend_lines, shift);
  drawn.fold_lines = Moved(part.fold_lines, shift);
  // The centre moves with the cut: left behind, it would no longer be equally far from the points
  // of a round edge, and no exact arc would be found.
  if (part.cone_apex) drawn.arc_centre = Moved(*part.cone_apex, shift);
  return drawn;
}

// The parts side by side along x, their cutting outlines kPartGap apart, bottoms level, each
// labelled under it; the title under all.
DrawingLayout PartsInARow(const precise::FlatPattern& pattern) {
  DrawingLayout layout;
  const double height = LabelHeight(pattern);
  layout.label_height = height;
  double left = 0;
  int number = 0;
  std::vector<Point2> all_cuts;
  for (const precise::PatternPart& part : pattern.parts()) {
    DrawnPart drawn = PlacedPart(part, left);
    // The cuts stand on y = 0, so the label's centre lies two label heights below them. `number`
    // is raised here and read again for `numbers` below, so the two statements must keep their
    // order.
    drawn.labels.push_back(
        PartLabel(part, ++number, {left + part.width() / 2, -2 * height}, height));
    drawn.numbers = {number};
    // Kept as an index from 0. Parts are added to the layout one for one and in the pattern's
    // order, so it also points at the right entry of `layout.parts`, which is how PrintedLayout
    // reads it.
    if (part.same_as) drawn.same_as = static_cast<std::size_t>(*part.same_as);
    all_cuts.insert(all_cuts.end(), drawn.cut.begin(), drawn.cut.end());
    layout.parts.push_back(std::move(drawn));
    left += part.width() + kPartGap;
  }
  // Only cutting outlines count towards the bounds; labels and title lie outside them. The points
  // were gathered before each part was moved into the layout.
  layout.cut_bounds = precise::BoundsOf(all_cuts);
  const precise::Bounds& b = layout.cut_bounds;
  std::vector<Point2> baselines;
  for (int line = 0; line < kTitleLines; ++line) {
    // With a label height of 5 and bottoms at y = 0, the two baselines fall at -20 and -29, clear
    // of the part labels centred at -10.
    baselines.push_back({b.min_x, b.min_y - 4 * height - 1.8 * height * line});
  }
  layout.title = Title(pattern, baselines);
  return layout;
}

// A printed part's name: every part it is cut for and how many.
std::string PrintedName(const std::vector<int>& numbers) {
  return "Части " + PartNumbers(numbers) + ": ×" + std::to_string(numbers.size());
}

DrawnPart MovedPart(const DrawnPart& part, Point2 shift) {
  // Starting from a full copy carries over what does not depend on position, such as the layer,
  // the numbers and `kept`, whose indices stay valid because the cut keeps its order. Whatever
  // holds coordinates must then be moved or dropped below.
  DrawnPart moved = part;
  moved.cut = Moved(part.cut, shift);
  moved.bend_lines = Moved(part.bend_lines, shift);
  moved.fold_lines = Moved(part.fold_lines, shift);
  for (std::vector<Point2>& line : moved.parting_lines) line = Moved(line, shift);
  if (part.arc_centre) moved.arc_centre = Moved(*part.arc_centre, shift);
  // Ready-made arcs hold coordinates of the old place. Dropping them makes OutlineVertices and
  // FoldVertices work the curves out again from the moved points.
  moved.cut_arcs.clear();
  moved.fold_arcs.reset();
  for (DrawnLabel& label : moved.labels) {
    label.centre = Moved(label.centre, shift);
    if (label.point) label.point = Moved(*label.point, shift);
  }
  return moved;
}

}  // namespace

std::string PartNumbers(const std::vector<int>& numbers) {
  // Three or more numbers in a run are written as its ends.
  std::string text;
  // For {1, 2, 3, 5, 6} the first run reaches 3 and is written "1–3"; the run 5, 6 is too short,
  // so each is written singly, giving "1–3, 5, 6". Only neighbours rising by exactly one form a
  // run, so the numbers should come in ascending order. An empty list gives an empty text.
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t last = i;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (last >= i + 2) {
      text += "–" + std::to_string(numbers[last]);
      i = last + 1;
    } else {
      ++i;
    }
  }
  return text;
}

// Draws each group of equal parts once and closes up the row. The title, the label height and the
// other fields come from the copied layout; a layout without twins is returned unchanged.
DrawingLayout PrintedLayout(const DrawingLayout& layout) {
  const auto twin = [](const DrawnPart& part) { return part.same_as.has_value(); };
  if (std::none_of(layout.parts.begin(), layout.parts.end(), twin)) return layout;
  DrawingLayout printed = layout;
  printed.parts.clear();
  // The first part has no earlier twin: the row starts where it started, and its bottoms stay
  // level, so the title under it keeps its place.
  double left = layout.cut_bounds.min_x;
  std::vector<Point2> all_cuts;
  for (std::size_t i = 0; i < layout.parts.size(); ++i) {
    const DrawnPart& part = layout.parts[i];
    if (part.same_as) continue;
    const precise::Bounds bounds = precise::BoundsOf(part.cut);
    DrawnPart kept = MovedPart(part, {left - bounds.min_x, 0});
    // Twins refer to an earlier part, so looking ahead of i is enough. An empty `same_as` never
    // equals i, and the numbers are added in row order, which keeps them ascending for
    // PartNumbers.
    for (std::size_t j = i + 1; j < layout.parts.size(); ++j) {
      if (layout.parts[j].same_as == i) {
        kept.numbers.insert(kept.numbers.end(), layout.parts[j].numbers.begin(),
                            layout.parts[j].numbers.end());
      }
    }
    if (kept.numbers.size() > 1 && !kept.labels.empty()) {
      // The printed name is not in a cutting file, which draws every part.
      kept.labels.front().text = PrintedName(kept.numbers);
      kept.labels.front().dxf_text.clear();
    }
    all_cuts.insert(all_cuts.end(), kept.cut.begin(), kept.cut.end());
    printed.parts.push_back(std::move(kept));
    // The step uses the width of the part just kept, so skipped twins leave no hole in the row.
    left += bounds.max_x - bounds.min_x + kPartGap;
  }
  printed.cut_bounds = precise::BoundsOf(all_cuts);
  return printed;
}

bool DrawingLayout::has_fold_lines() const {
  for (const DrawnPart& part : parts) {
    if (!part.fold_lines.empty()) return true;
  }
  return false;
}

DrawingLayout LayOutDrawing(const precise::FlatPattern& pattern) {
  // A folding pattern is drawn whole, with its fold marks: it is refused for cutting.
  if (pattern.single_plain_part() || pattern.folds_over()) return WholePattern(pattern);
  return PartsInARow(pattern);
}

DrawingLayout LayOutDrawing(const precise::Fitting& fitting) {
  DrawingLayout layout;
  // One height serves the whole drawing: the smallest any piece asks for, and 5 at most. Pieces
  // asking for 4 and 7 give 4.
  double height = 5;
  for (const precise::FittingPiece& piece : fitting.pieces) {
    height = std::min(height, LabelHeight(piece.pattern));
  }
  layout.label_height = height;
  double left = 0;
  std::vector<Point2> all_cuts;
  const auto drawn_main = std::find_if(
      fitting.pieces.begin(), fitting.pieces.end(),
      [](const precise::FittingPiece& piece) { return piece.role == precise::PieceRole::Main; });
  for (const precise::FittingPiece& piece : fitting.pieces) {
    const bool hole = piece.role == precise::PieceRole::Hole;
    // The hole goes into the main's strip, in the main's frame, after the main.
    if (hole && drawn_main != fitting.pieces.end()) continue;
    for (const precise::PatternPart& part : piece.pattern.parts()) {
      DrawnPart drawn = PlacedPart(part, left);
      drawn.labels.push_back({FittingPieceLabel(piece),
                              FittingPieceLabel(piece, CaptionScript::Ascii),
                              {left + part.width() / 2, -2 * height},
                              height,
                              std::nullopt});
      if (hole) drawn.layer = kHoleLayer;
      all_cuts.insert(all_cuts.end(), drawn.cut.begin(), drawn.cut.end());
      layout.parts.push_back(std::move(drawn));
      if (piece.role == precise::PieceRole::Main) {
        // This repeats the shift PlacedPart gave the main part. The hole's outline is in the
        // main's frame, so only the same shift puts it in its place on the strip.
        const Point2 shift{left - part.cut_bounds.min_x, -part.cut_bounds.min_y};
        for (const precise::FittingPiece& inner : fitting.pieces) {
          if (inner.role != precise::PieceRole::Hole) continue;
          // The cut-out is a part of its own with neither label nor arc centre. It does not
          // advance `left` or enter the bounds, as it belongs to the main's place in the row.
          DrawnPart cut_out;
          cut_out.cut = Moved(inner.pattern.outline(), shift);
          layout.parts.push_back(std::move(cut_out));
        }
      }
      left += part.width() + kPartGap;
    }
  }
  if (const std::optional<precise::ElbowStrip> strip = precise::StripOf(fitting)) {
    DrawnPart drawn;
    const precise::Bounds bounds = precise::BoundsOf(strip->cut);
    // The strip follows the last piece in the row and is moved along x only; its own heights are
    // kept. Cut, joints, folds and label must share this shift.
    const Point2 shift{left - bounds.min_x, 0};
    for (const Point2 p : strip->cut) drawn.cut.push_back(p + shift);
    for (const std::vector<Point2>& joint : strip->joints) {
      std::vector<Point2> moved;
      for (const Point2 p : joint) moved.push_back(p + shift);
      drawn.parting_lines.push_back(std::move(moved));
    }
    drawn.fold_lines = Moved(strip->fold_lines, shift);
    drawn.labels.push_back({FittingStripLabel(*strip),
                            FittingStripLabel(*strip, CaptionScript::Ascii),
                            {left + strip->width / 2, -2 * height},
                            height,
                            std::nullopt});
    all_cuts.insert(all_cuts.end(), drawn.cut.begin(), drawn.cut.end());
    layout.parts.push_back(std::move(drawn));
  }
  layout.cut_bounds = precise::BoundsOf(all_cuts);
  const precise::Bounds& b = layout.cut_bounds;
  layout.title.push_back({FittingCaption(fitting),
                          FittingCaption(fitting, CaptionScript::Ascii),
                          {b.min_x, b.min_y - 4 * height}});
  return layout;
}

// Arcs already stored with the part are returned as they are; only curves worked out here pass
// through HeldToPoints. The result need not start at the cut's first point, since
// ClosedArcsAboutCentre starts at its first run.
std::vector<BulgeVertex> OutlineVertices(const DrawnPart& part, bool arcs) {
  if (!arcs) return Straight(part.cut);
  if (!part.cut_arcs.empty()) return part.cut_arcs;
  // With the default limit of 0.05 mm, less 0.01 for the sampling, a piece found to stray by 0.045
  // mm is replaced by the points it spans, joined by lines.
  return HeldToPoints(part.arc_centre ? ClosedArcsAboutCentre(part.cut, *part.arc_centre, part.kept)
                                      : FitClosedArcs(part.cut, part.kept),
                      part.cut, true);
}

std::vector<std::vector<BulgeVertex>> FoldVertices(const DrawnPart& part, bool arcs) {
  // Here an optional tells "none stored" from "stored and empty": a set but empty value means no
  // folds are drawn and is returned at once, whereas an empty `cut_arcs` means the outline has
  // still to be fitted.
  if (arcs && part.fold_arcs) return *part.fold_arcs;
  std::vector<std::vector<BulgeVertex>> folds;
  for (const std::vector<Point2>& chain : ChainSegments(part.fold_lines)) {
    if (!arcs) {
      folds.push_back(Straight(chain));
    } else {
      // Each chain is checked against its own points as an open curve, so its two ends stay where
      // the fold lines end.
      folds.push_back(HeldToPoints(
          part.arc_centre ? ArcsAboutCentre(chain, *part.arc_centre) : FitOpenArcs(chain), chain,
          false));
    }
  }
  return folds;
}

std::vector<std::vector<BulgeVertex>> PartingVertices(const DrawnPart& part, bool arcs) {
  std::vector<std::vector<BulgeVertex>> lines;
  for (const std::vector<Point2>& line : part.parting_lines) {
    // Parting lines are whole polylines already and need no chaining. They are fitted without
    // regard to `arc_centre`, even when the part has one.
    lines.push_back(arcs ? HeldToPoints(FitOpenArcs(line), line, false) : Straight(line));
  }
  return lines;
}

std::vector<std::vector<Point2>> ChainSegments(const std::vector<Segment2>& segments) {
  std::vector<std::vector<Point2>> chains;
  for (const Segment2& s : segments) {
    const bool continues = !chains.empty() && Same(chains.back().back(), s.from);
    // The tests run left to right: `continues` rules out an empty list before `chains.back()` is
    // read, and the size test guards the index of the last but one point.
    const bool turns = continues && chains.back().size() >= 2 &&
                       IsCorner(chains.back()[chains.back().size() - 2], s.from, s.to);
    if (continues && !turns) {
      chains.back().push_back(s.to);
    } else {
      chains.push_back({s.from, s.to});
    }
  }
  // Lines round a whole outline end where they started: the last chain then runs on into the
  // first unless they meet at a corner.
  if (chains.size() >= 2) {
    std::vector<Point2>& last = chains.back();
    const std::vector<Point2>& first = chains.front();
    // Each chain is begun with two points, so both the last but one of `last` and `first[1]`
    // exist. A single chain that closes on itself is not touched: its start point stays at both
    // ends.
    if (Same(last.back(), first.front()) &&
        !IsCorner(last[last.size() - 2], first.front(), first[1])) {
      // Both references point into `chains` and are stale once the erase shifts its elements, so
      // nothing may use them afterwards. The joined chain stays at the end of the list.
      last.insert(last.end(), first.begin() + 1, first.end());
      chains.erase(chains.begin());
    }
  }
  return chains;
}

}  // namespace exports
