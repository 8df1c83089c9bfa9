// Small drafting toolkit shared by the three diagrams: the 914 x 512 logical drawing space, its
// placement in a picture control and in the window, and the marks of a technical drawing
// (dimension lines, arrows, centre lines, labels), all in black one-pixel lines.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>

namespace diagrams {

inline constexpr int kLogicalWidth = 914;
inline constexpr int kLogicalHeight = 512;

struct PixelRect {
  int left;
  int top;
  int width;
  int height;
};

// Where a drawing lands in a picture frame of the given size. Stretched, it fills the frame;
// otherwise it takes the largest size of its own proportions that fits, in whole pixels, centred.
constexpr PixelRect FitDrawing(int frame_width, int frame_height, bool keep_aspect) {
  if (!keep_aspect) return {0, 0, frame_width, frame_height};
  int width = frame_width;
  int height = frame_width * kLogicalHeight / kLogicalWidth;
  if (height > frame_height) {
    height = frame_height;
    width = frame_height * kLogicalWidth / kLogicalHeight;
  }
  return {(frame_width - width) / 2, (frame_height - height) / 2, width, height};
}

// A drawing as it lies in the window. The drawings are designed against the window's layout, since
// edit boxes and labels must stand on their lines: points are given in window client pixels and
// converted back to logical units here. A pixel stands for its centre, so that a one-pixel line
// through it inks exactly that pixel's row or column.
struct ClientPlacement {
  PixelRect drawing;  // the drawing rectangle, in client pixels

  constexpr qreal X(qreal client_x) const {
    return (client_x + 0.5 - drawing.left) * kLogicalWidth / drawing.width;
  }
  constexpr qreal Y(qreal client_y) const {
    return (client_y + 0.5 - drawing.top) * kLogicalHeight / drawing.height;
  }
  constexpr QPointF At(qreal client_x, qreal client_y) const {
    return QPointF(X(client_x), Y(client_y));
  }
};

// The placement of a picture control's drawing, from the control's frame in the window.
constexpr ClientPlacement PlaceInWindow(QRect frame, bool keep_aspect) {
  const PixelRect fitted = FitDrawing(frame.width(), frame.height(), keep_aspect);
  return {{frame.left() + fitted.left, frame.top() + fitted.top, fitted.width, fitted.height}};
}

// Extension lines, in client pixels: they leave a small gap at the object and run a little past
// the dimension line.
inline constexpr qreal kExtensionGap = 3;
inline constexpr qreal kExtensionOvershoot = 3;

enum class Stroke { Solid, DashDot, Dashed };

// Where a label lies relative to its anchor point.
enum class Side { Above, Below, Left, Right, AboveLeft, AboveRight, BelowLeft, BelowRight };

// The mirror of a side in a vertical axis.
Side Mirrored(Side side);

// The painter's pen for all lines: black, one device pixel wide at any scale.
QPen InkPen(Stroke stroke = Stroke::Solid);

void DrawLine(QPainter& painter, QPointF from, QPointF to, Stroke stroke = Stroke::Solid);

// A filled arrowhead whose tip touches `tip`, pointing away from `toward_tail`; `size` scales the
// standard arrowhead for cramped places.
void DrawArrowHead(QPainter& painter, QPointF tip, QPointF toward_tail, qreal size = 1);

// A line with an arrowhead at `to`.
void DrawArrow(QPainter& painter, QPointF from, QPointF to);

// A dimension line with arrowheads at both ends, their tips on the extension lines.
void DrawDimensionLine(QPainter& painter, QPointF from, QPointF to);

// A short text beside an anchor point, in the drawings' small sans font.
void DrawLabel(QPainter& painter, QPointF anchor, const QString& text, Side side);

// A short text beside a line, at the fraction `along` of its way, clear of it on the given side
// (Left, Right, Above or Below).
void DrawLineLabel(QPainter& painter, QPointF from, QPointF to, qreal along, const QString& text,
                   Side side);

}  // namespace diagrams
