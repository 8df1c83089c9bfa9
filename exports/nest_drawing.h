// The sheets of a nested order drawn as every writer draws a pattern: each placed copy's cutting
// outline, bend and fold lines moved to its place on the sheet, a label inside each copy, the
// sheet's own outline on a layer of its own and, on a gauge's last sheet, the crop line beyond
// which the rest of the sheet goes back to stock.
#pragma once

#include <QByteArray>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "drawing_layout.h"
#include "gauge_nesting.h"

namespace exports {

// work(0), …, work(count − 1), side by side on every core (a thread per core at most); returns
// when all are done. Each call must touch only what is its own.
void OnEveryCore(int count, const std::function<void(int)>& work);

class NestDrawing {
 public:
  // The options give the gap and the margin the final check holds the sheets to.
  NestDrawing(const std::vector<nest::OrderRow>& rows, const nest::NestedGauges& order,
              const nest::NestOptions& options);

  // The final check of the sheets as they will be drawn (sheet_check.h): every copy once, on a
  // sheet, the gap and the margin kept; what is wrong, naming the sheet, or nothing.
  std::optional<std::string> Fault() const;

  std::string Dxf(int sheet) const;
  // Need a Qt GUI application (the texts are written as outlines).
  std::string Svg(int sheet) const;
  std::string Pdf() const;  // a plan of each sheet on a page of its own

  // The sheet's drawing: the sheet's outline, each copy placed on it and labelled, the heading
  // under it. A copy labelled by a number has it explained in the lines under the heading.
  DrawingLayout Layout(int sheet) const;

 private:
  // A part's cutting outline and fold lines drawn with arcs (OutlineVertices, FoldVertices), in
  // the part's own frame, turned over first when the copies are: every copy of it draws these,
  // moved to its place, and fitting them takes far longer than moving them.
  struct FittedPart {
    std::vector<BulgeVertex> cut;
    std::vector<std::vector<BulgeVertex>> folds;
  };
  // By row, part and whether turned over.
  using PartKey = std::tuple<std::size_t, int, bool>;

  double LabelHeight(int sheet) const;
  std::string Heading(int sheet) const;

  const std::vector<nest::OrderRow>& rows_;
  const nest::NestedGauges& order_;
  nest::NestOptions options_;
  std::map<PartKey, FittedPart> fitted_;  // of every part the order places
};

// Where a text of width × height (mm) sits inside the closed outline, wholly inside it and as far
// from it as can be found; nothing when it fits nowhere.
std::optional<precise::Point2> PlaceInside(const std::vector<precise::Point2>& outline,
                                           double width, double height);

}  // namespace exports
