// One drawing of a pattern in millimetres, shared by the SVG file, the PDF template, printing and
// the window's preview: cut line, dashed bend lines, seam and point labels, and a title block.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "flat_pattern.h"

namespace exports {

// One pure colour per layer, as laser software assigns its processes by colour; sizes in mm.
struct DrawingStyle {
  QColor cut{0, 0, 0};
  QColor bend{255, 0, 0};
  QColor text{0, 0, 255};
  QColor fold{0, 160, 0};
  double cut_width = 0.2;
  double bend_width = 0.2;
  double dash = 4;  // bend line dashes and gaps, as the DXF file's DASHED line type
  double gap = 2;
  double fold_dash = 8;  // fold lines: long dashes with a dot between, as DXF's DASHDOT
  double fold_gap = 4;
  bool texts = true;  // point and seam labels and the title block
  // Each bend line one stroke with a dash pattern rather than one stroke per dash: the same
  // dashes in a far smaller PDF.
  bool dashed_pen = false;
};

// Draws the pattern in its own millimetres with y up: the painter's transform must map pattern
// millimetres to the device (for a device that counts y downward, a scale of (k, -k)). Pens and
// texts are sized in pattern millimetres, so they scale with the drawing.
void DrawPattern(QPainter& painter, const precise::FlatPattern& pattern,
                 const DrawingStyle& style = {});

// The dashes of a line, starting and ending with a dash at its two points.
QVector<QLineF> Dashes(precise::Segment2 line, double dash, double gap);

// The same dashes as a pattern (mm: dash, gap) repeated from the line's first point. A line no
// longer than a dash is one dash.
QVector<qreal> DashPattern(double length, double dash, double gap);

// The drawing's parts made once, for a template that draws one pattern on many sheets: each sheet
// then shapes no text again and carries only the ink that lands on it.
class PreparedDrawing {
 public:
  explicit PreparedDrawing(const precise::FlatPattern& pattern, const DrawingStyle& style = {});

  // As DrawPattern, but only the parts that meet `window` (pattern millimetres): the outline's
  // edges and the dashes that cross it, the texts whose boxes meet it. The caller clips the
  // device to the window; what lies beyond it would be cut away there anyway.
  void Draw(QPainter& painter, const QRectF& window) const;
  void Draw(QPainter& painter) const;

  // As DrawingArea and DrawingBounds below.
  QPainterPath Area() const;
  precise::Bounds Bounds() const;

  // The drawing's pieces, for a writer that draws them itself (the SVG file): the cut lines, the
  // bend and fold lines whole, and each text as a filled outline.
  const DrawingStyle& style() const { return style_; }
  const std::vector<QPolygonF>& outlines() const { return outlines_; }
  std::vector<QLineF> BendLines() const;
  const std::vector<QLineF>& fold_lines() const { return fold_lines_; }
  std::vector<QPainterPath> Texts() const;

 private:
  struct Text {
    QPainterPath glyphs;
    QRectF box;
  };
  void DrawParts(QPainter& painter, const QRectF* window) const;

  DrawingStyle style_;
  // The cut lines: the outline, or each part's cutting outline where the parts are laid out.
  std::vector<QPolygonF> outlines_;
  struct BendLine {
    QLineF whole;
    QVector<qreal> pattern;  // dash and gap in pen widths; empty for a line shorter than a dash
    QVector<QLineF> dashes;
  };
  std::vector<BendLine> bend_lines_;
  std::vector<QLineF> fold_lines_;      // where the allowances fold
  std::vector<QVector<QLineF>> folds_;  // the dashes and dots of each fold line
  std::vector<Text> texts_;
};

// The title block's lines: the piece and the pattern's size.
QStringList TitleLines(const precise::FlatPattern& pattern);

// What DrawPattern covers, in pattern millimetres: the inside of the outline, the labels and the
// title block. A sheet of a template that meets none of it carries nothing.
QPainterPath DrawingArea(const precise::FlatPattern& pattern, const DrawingStyle& style = {});

// The bounds of DrawingArea, grown by half the widest pen.
precise::Bounds DrawingBounds(const precise::FlatPattern& pattern, const DrawingStyle& style = {});

}  // namespace exports
