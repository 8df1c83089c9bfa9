// The one layout of a pattern's drawing, made once and handed to every writer (DXF, SVG, the PDF
// template, the window's preview): the parts placed side by side, each with its cut, bend and fold
// lines and its labels, and the title block under all. A pattern in one plain piece (or one that
// folds over, which is drawn whole to show where) is one part in its own coordinates, labelled at
// its named points and its seam.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arc_fit.h"
#include "fitting.h"
#include "flat_pattern.h"

namespace exports {

inline constexpr double kPartGap = 25;  // mm between the cutting outlines of neighbouring parts
inline constexpr std::string_view kCutLayer = "CUT";
inline constexpr std::string_view kHoleLayer = "HOLE";

// A text of the drawing, centred on a point.
struct DrawnLabel {
  std::string text;      // as the pictures write it
  std::string dxf_text;  // as a DXF file writes it (plain ASCII); empty: not in the DXF
  precise::Point2 centre;
  double height = 0;                     // cap height, mm
  std::optional<precise::Point2> point;  // the outline's point the label names, if it names one
};

struct DrawnPart {
  std::vector<precise::Point2> cut;  // closed, counter-clockwise, first point not repeated
  // Indices of cut that stay vertices when the curves are drawn as arcs (a single pattern's named
  // points, which the drawing labels); the corners stay in any case.
  std::vector<std::size_t> kept;
  std::vector<precise::Segment2> bend_lines;
  std::vector<precise::Segment2> fold_lines;  // where the allowances fold
  // Cut lines inside the cutting outline, each an open polyline: where a strip of a fitting's
  // pieces parts into them, each joint's two edges one cut.
  std::vector<std::vector<precise::Point2>> parting_lines;
  std::vector<DrawnLabel> labels;  // a part of a row: its name first, under it
  // The numbers (from 1) of the pattern's parts this cutting outline is cut for: a part of a row
  // its own, a printed part its own and those of its twins; none for a pattern in one piece.
  std::vector<int> numbers;
  // Of a pattern's parts in a row: the index in the layout's parts of the earlier part with the
  // same cutting outline (turned or not), whose template serves this one too.
  std::optional<std::size_t> same_as;
  // A right cone's apex: the outline's points on circles about it are drawn as exact arcs.
  std::optional<precise::Point2> arc_centre;
  // The cutting outline and the fold lines as OutlineVertices and FoldVertices draw them with
  // arcs, when they are known already: a nested copy's are its part's, fitted and held once and
  // moved with the copy (lines and arcs stay lines and arcs under a motion). Empty (none): they
  // are fitted to `cut` and `fold_lines` when drawn. Whoever moves `cut` moves or clears them.
  std::vector<BulgeVertex> cut_arcs;
  std::optional<std::vector<std::vector<BulgeVertex>>> fold_arcs;
  // The DXF layer of the cutting outline: CUT, or HOLE for a hole's outline drawn alone, to be
  // marked on a pipe rather than cut from a sheet.
  std::string_view layer = kCutLayer;
};

// One line of the title block, its baseline starting at `baseline`.
struct TitleLine {
  std::string text;      // as the pictures write it
  std::string dxf_text;  // as a DXF file writes it
  precise::Point2 baseline;
};

struct DrawingLayout {
  std::vector<DrawnPart> parts;  // in their final places
  // A stock sheet the parts are nested on, drawn on a layer of its own; nothing for a pattern.
  std::optional<precise::Bounds> sheet;
  // Where a nested sheet is cut short so that the rest of it goes back to stock, on a layer of
  // its own; nothing on a sheet used whole.
  std::optional<precise::Segment2> crop;
  std::vector<TitleLine> title;  // first line on top
  double label_height = 0;       // cap height of the labels and the title block, mm
  precise::Bounds cut_bounds;    // the box round every cutting outline
  bool has_fold_lines() const;
};

// The drawing of the pattern, the same for every writer.
DrawingLayout LayOutDrawing(const precise::FlatPattern& pattern);

// The drawing of a fitting: each distinct piece once, in a row in the order along the fitting,
// labelled under it with its role and count, then the strip its pieces are cut from when they
// make one (elbow_strip.h), the fitting's caption under all. A branch's hole is a cutting outline
// inside the main's strip when the main is drawn, else alone on kHoleLayer.
DrawingLayout LayOutDrawing(const precise::Fitting& fitting);

// The drawing a paper template prints: each cutting outline once. A part of the same outline as an
// earlier one is left out, the parts after it close up along the row, and the part that stays is
// labelled with every part it is cut for and how many («Части 1, 3: ×2»). The cutting files and
// the preview keep every part: a cutting table cuts each one. A layout without such parts is
// returned as it is.
DrawingLayout PrintedLayout(const DrawingLayout& layout);

// The parts a printed part serves, numbered from 1 as the drawing numbers them: "1–4", "1, 3".
std::string PartNumbers(const std::vector<int>& numbers);

// The vertices of a part's cutting outline, from its first kept point (or corner): with arcs,
// circular arcs fitted to its curves (FitClosedArcs) and lines along its straight runs, or for a
// part with an arc centre each run about it one exact arc (ClosedArcsAboutCentre), held to the
// outline's points (HeldToPoints); without, the outline's own points joined by lines. With arcs,
// a part's `cut_arcs` when it has them.
std::vector<BulgeVertex> OutlineVertices(const DrawnPart& part, bool arcs);

// Each fold line of a part whole: the fold segments that meet end to start without a corner, one
// open polyline, its curves fitted with arcs when asked for (a part's `fold_arcs` when it has
// them).
std::vector<std::vector<BulgeVertex>> FoldVertices(const DrawnPart& part, bool arcs);

// Each parting line of a part, its curves fitted with arcs when asked for.
std::vector<std::vector<BulgeVertex>> PartingVertices(const DrawnPart& part, bool arcs);

// The polylines of segments that meet end to start, a new one at each gap and each corner; lines
// round a whole outline close up where they began.
std::vector<std::vector<precise::Point2>> ChainSegments(
    const std::vector<precise::Segment2>& segments);

}  // namespace exports
