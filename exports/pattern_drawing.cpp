// The millimetre drawing of a pattern.
#include "pattern_drawing.h"

#include <QLineF>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "dash_strokes.h"
#include "text_paths.h"

namespace exports {
namespace {

// Turns a pattern into outlines, bend and fold strokes and filled text paths in pattern
// millimetres, then paints them. The PreparedDrawing constructor does the layout, dashing and text
// shaping once, and the drawing, area and bounds methods only read the result. Patterns in parts
// and single patterns differ only while it is being built; after that they share the same lists.
// Drawing can be limited to a window, in which case strokes, outline edges and texts that miss it
// are left out.
QPointF At(precise::Point2 p) { return {p.x, p.y}; }

// True when the segment meets the rectangle: their boxes overlap and the rectangle's corners do
// not all lie on one side of the segment's line.
bool Meets(const QLineF& line, const QRectF& rect) {
  // Normalized because a line may run leftwards or towards smaller y. The boxes are compared by
  // hand since a horizontal or vertical line has a box of no area, which QRectF::intersects would
  // reject.
  const QRectF box = QRectF(line.p1(), line.p2()).normalized();
  if (box.left() > rect.right() || box.right() < rect.left() || box.top() > rect.bottom() ||
      box.bottom() < rect.top()) {
    return false;
  }
  const QPointF d = line.p2() - line.p1();
  // A corner exactly on the line counts on both sides, so a mere touch is a meeting. For a line
  // from (0, 0) to (10, 10) and a rectangle spanning x 8 to 9 and y 1 to 2, the boxes overlap but
  // every corner gives a negative side, so `above` stays 0 and the answer is no.
  int above = 0;
  int below = 0;
  for (const QPointF& corner :
       {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
    const QPointF r = corner - line.p1();
    const double side = d.x() * r.y() - d.y() * r.x();
    if (side >= 0) ++above;
    if (side <= 0) ++below;
  }
  return above > 0 && below > 0;
}

QPolygonF PolygonOf(const std::vector<precise::Point2>& points) {
  QPolygonF polygon;
  for (const precise::Point2& p : points) polygon << At(p);
  return polygon;
}

}  // namespace

PreparedDrawing::PreparedDrawing(const precise::FlatPattern& pattern, const DrawingStyle& style)
    : PreparedDrawing(LayOutDrawing(pattern), style) {}

PreparedDrawing::PreparedDrawing(const DrawingLayout& layout, const DrawingStyle& style)
    : style_(style) {
  for (const DrawnPart& part : layout.parts) {
    outlines_.push_back(PolygonOf(part.cut));
    for (const std::vector<precise::Point2>& line : part.parting_lines) {
      partings_.push_back(PolygonOf(line));
    }
    for (const precise::Segment2& line : part.bend_lines) {
      BendLine bend{QLineF(At(line.from), At(line.to)), {}, {}};
      if (!style.dashed_pen) {
        bend.dashes = Dashes(line, style.dash, style.gap);
      } else if (bend.whole.length() > style.dash) {
        const QVector<qreal> dashes = DashPattern(bend.whole.length(), style.dash, style.gap);
        bend.pattern = {dashes[0] / style.bend_width, dashes[1] / style.bend_width};
      }
      bend_lines_.push_back(std::move(bend));
    }
    for (const precise::Segment2& fold : part.fold_lines) {
      folds_.push_back(DashDots(fold, style.fold_dash, style.fold_gap));
    }
  }
  if (!style.texts) return;
  const auto add = [this](QPainterPath glyphs) {
    const QRectF box = glyphs.boundingRect();
    texts_.push_back({std::move(glyphs), box});
  };
  for (const DrawnPart& part : layout.parts) {
    for (const DrawnLabel& label : part.labels) {
      add(TextPathYUp(QString::fromStdString(label.text), label.height, At(label.centre),
                      TextAnchor::Centre));
    }
  }
  for (const TitleLine& line : layout.title) {
    add(TextPathYUp(QString::fromStdString(line.text), layout.label_height, At(line.baseline),
                    TextAnchor::BaselineLeft));
  }
}

void PreparedDrawing::Draw(QPainter& painter, const QRectF& window) const {
  DrawInk(painter, &window);
}

void PreparedDrawing::Draw(QPainter& painter) const { DrawInk(painter, nullptr); }

void PreparedDrawing::DrawInk(QPainter& painter, const QRectF* window) const {
  // A part that ends beyond the window by more than its pen (and a renderer's smoothing of the
  // window's edge pixels) cannot show: it is left out rather than clipped by the device.
  const double reach = 1 + std::max(style_.cut_width, style_.bend_width);
  const QRectF wide = window != nullptr ? window->adjusted(-reach, -reach, reach, reach) : QRectF();
  const auto shows = [&](const QLineF& line) { return window == nullptr || Meets(line, wide); };

  painter.save();
  painter.setBrush(Qt::NoBrush);

  const QPen bend_pen(style_.bend, style_.bend_width, Qt::SolidLine, Qt::FlatCap);
  painter.setPen(bend_pen);
  for (const BendLine& bend : bend_lines_) {
    if (style_.dashed_pen) {
      if (!shows(bend.whole)) continue;
      QPen pen = bend_pen;
      if (!bend.pattern.isEmpty()) pen.setDashPattern(bend.pattern);
      painter.setPen(pen);
      painter.drawLine(bend.whole);
      continue;
    }
    QVector<QLineF> shown;
    for (const QLineF& dash : bend.dashes) {
      if (shows(dash)) shown << dash;
    }
    if (!shown.isEmpty()) painter.drawLines(shown);
  }
  painter.setPen(QPen(style_.fold, style_.bend_width, Qt::SolidLine, Qt::FlatCap));
  for (const QVector<QLineF>& strokes : folds_) {
    QVector<QLineF> shown;
    for (const QLineF& stroke : strokes) {
      if (shows(stroke)) shown << stroke;
    }
    if (!shown.isEmpty()) painter.drawLines(shown);
  }

  // Round joins keep the ink within half a pen of the outline at its sharp corners, where a mitre
  // would reach far out.
  painter.setPen(QPen(style_.cut, style_.cut_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const QPolygonF& outline : outlines_) {
    const qsizetype count = outline.size();
    std::vector<bool> edge_shown(static_cast<std::size_t>(count));
    qsizetype first_hidden = -1;
    for (qsizetype i = 0; i < count; ++i) {
      edge_shown[static_cast<std::size_t>(i)] = shows(QLineF(outline[i], outline[(i + 1) % count]));
      if (!edge_shown[static_cast<std::size_t>(i)] && first_hidden < 0) first_hidden = i;
    }
    if (first_hidden < 0) {
      painter.drawPolygon(outline);
    } else {
      // The runs of shown edges as open lines, walked from a hidden edge so that none is split.
      // A run's ends lie beyond the window, so their caps do not show.
      QPolygonF run;
      for (qsizetype k = 1; k <= count; ++k) {
        const qsizetype i = (first_hidden + k) % count;
        if (edge_shown[static_cast<std::size_t>(i)]) {
          if (run.isEmpty()) run << outline[i];
          run << outline[(i + 1) % count];
        } else if (!run.isEmpty()) {
          painter.drawPolyline(run);
          run.clear();
        }
      }
    }
  }

  for (const QPolygonF& line : partings_) {
    if (window == nullptr || line.boundingRect().intersects(wide)) painter.drawPolyline(line);
  }

  if (!texts_.empty()) {
    QPainterPath shown;
    shown.setFillRule(Qt::WindingFill);
    for (const Text& text : texts_) {
      if (window == nullptr || text.box.intersects(wide)) shown.addPath(text.glyphs);
    }
    if (!shown.isEmpty()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(style_.text);
      painter.drawPath(shown);
    }
  }
  painter.restore();
}

std::vector<QLineF> PreparedDrawing::BendLines() const {
  std::vector<QLineF> lines;
  for (const BendLine& bend : bend_lines_) lines.push_back(bend.whole);
  return lines;
}

std::vector<QPainterPath> PreparedDrawing::Texts() const {
  std::vector<QPainterPath> texts;
  for (const Text& text : texts_) texts.push_back(text.glyphs);
  return texts;
}

QPainterPath PreparedDrawing::Area() const {
  QPainterPath area;
  // Under the odd-even rule a label's box inside an outline would become a hole in the area.
  area.setFillRule(Qt::WindingFill);
  for (const QPolygonF& outline : outlines_) {
    area.addPolygon(outline);
    area.closeSubpath();
  }
  // The texts' boxes rather than their glyphs: a sheet with part of a letter is still wanted.
  for (const Text& text : texts_) {
    for (const QPolygonF& glyph : text.glyphs.toSubpathPolygons())
      area.addRect(glyph.boundingRect());
  }
  return area;
}

precise::Bounds PreparedDrawing::Bounds() const {
  const QRectF box = Area().boundingRect();
  // A pen is centred on its line, so half its width lies outside: 0.1 mm for a 0.2 mm pen.
  const double pen = std::max(style_.cut_width, style_.bend_width) / 2;
  // QRectF's top is its smaller y, which is the lower edge here where y points up.
  return {box.left() - pen, box.top() - pen, box.right() + pen, box.bottom() + pen};
}

}  // namespace exports
