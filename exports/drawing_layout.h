// The one layout of a pattern's drawing, made once and handed to every writer (DXF, SVG, the PDF
// template, the window's preview): the parts placed side by side, each with its cut, bend and fold
// lines and its labels, and the title block under all. A pattern in one plain piece (or one that
// folds over, which is drawn whole to show where) is one part in its own coordinates, labelled at
// its named points and its seam.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "arc_fit.h"
#include "flat_pattern.h"

namespace exports {

inline constexpr double kPartGap = 25;  // mm between the cutting outlines of neighbouring parts

// A text of the drawing, centred on a point.
struct DrawnLabel {
  std::string text;      // as the pictures write it
  std::string dxf_text;  // as a DXF file writes it (plain ASCII); empty: not in the DXF
  precise::Point2 centre;
  double height = 0;                     // cap height, mm
  std::optional<precise::Point2> point;  // the outline's point the label names, if it names one
};

// A run of the cutting outline's vertices that lie on one smooth curve: cut[first], cut[first+1],
// …, count edges on. A writer that can (the DXF file's bulges) draws such a run as circular arcs
// through its points; every other edge is a straight line. A run ends at the latest at the
// outline's first vertex again (first + count == cut.size()), which every writer starts from.
struct CurveRun {
  std::size_t first = 0;
  std::size_t count = 0;
};

struct DrawnPart {
  std::vector<precise::Point2> cut;  // closed, counter-clockwise, first point not repeated
  std::vector<CurveRun> curves;      // in the order of the outline, none overlapping
  std::vector<precise::Segment2> bend_lines;
  std::vector<precise::Segment2> fold_lines;  // where the allowances fold
  std::vector<DrawnLabel> labels;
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
  std::vector<TitleLine> title;  // first line on top
  double label_height = 0;       // cap height of the labels and the title block, mm
  precise::Bounds cut_bounds;    // the box round every cutting outline
  bool has_fold_lines() const;
};

// The drawing of the pattern, the same for every writer.
DrawingLayout LayOutDrawing(const precise::FlatPattern& pattern);

// The vertices of a part's cutting outline, from its first, each beginning a straight edge or,
// within a curve run and where the writer wants arcs, an arc of the fitted chain (FitArcs) within
// `tolerance` of every point the run passes.
std::vector<BulgeVertex> OutlineVertices(const DrawnPart& part, bool arcs, double tolerance);

}  // namespace exports
