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

#include "drawing_layout.h"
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

// The drawing's strokes and text outlines made once from its layout, for a template that draws one
// pattern on many sheets: each sheet then shapes no text again and carries only the ink that lands
// on it.
class PreparedDrawing {
 public:
  explicit PreparedDrawing(const DrawingLayout& layout, const DrawingStyle& style = {});
  // Laid out here.
  explicit PreparedDrawing(const precise::FlatPattern& pattern, const DrawingStyle& style = {});

  // Draws the drawing in its own millimetres with y up: the painter's transform must map pattern
  // millimetres to the device (for a device that counts y downward, a scale of (k, -k)). Pens and
  // texts are sized in pattern millimetres, so they scale with the drawing.
  void Draw(QPainter& painter) const;
  // The same, but only the ink that meets `window` (pattern millimetres): the outline's edges and
  // the dashes that cross it, the texts whose boxes meet it. The caller clips the device to the
  // window; what lies beyond it would be cut away there anyway.
  void Draw(QPainter& painter, const QRectF& window) const;

  // What the drawing covers, in pattern millimetres: the inside of every cutting outline and the
  // boxes of the texts. A sheet of a template that meets none of it carries nothing.
  QPainterPath Area() const;
  // The bounds of Area, grown by half the widest pen.
  precise::Bounds Bounds() const;

  // The drawing's pieces, for a writer that draws them itself (the SVG file, which takes the cut
  // and fold lines from the layout as arcs): the bend lines whole, and each text as a filled
  // outline.
  const DrawingStyle& style() const { return style_; }
  std::vector<QLineF> BendLines() const;
  std::vector<QPainterPath> Texts() const;

 private:
  struct Text {
    QPainterPath glyphs;
    QRectF box;
  };
  void DrawInk(QPainter& painter, const QRectF* window) const;

  DrawingStyle style_;
  std::vector<QPolygonF> outlines_;  // each part's cutting outline
  std::vector<QPolygonF> partings_;  // the cut lines inside them, open
  struct BendLine {
    QLineF whole;
    QVector<qreal> pattern;  // dash and gap in pen widths; empty for a line shorter than a dash
    QVector<QLineF> dashes;
  };
  std::vector<BendLine> bend_lines_;
  std::vector<QVector<QLineF>> folds_;  // the dashes and dots of each fold line
  std::vector<Text> texts_;
};

}  // namespace exports
