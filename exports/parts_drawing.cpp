// Fold lines and texts of a drawing in parts.
#include "parts_drawing.h"

#include "label_layout.h"
#include "parts_layout.h"
#include "pattern_drawing.h"
#include "text_paths.h"

namespace exports {

// Builds the fold line strokes and the text outlines for a pattern drawn in parts. The two dash
// functions start from the plain dash helpers and add a dot a fifth of the gap long in each gap.
// The texts take their places from the same part layout and cut box as the outlines, so labels and
// title follow the parts.
QVector<QLineF> DashDots(precise::Segment2 line, double dash, double gap) {
  QVector<QLineF> strokes = Dashes(line, dash, gap);
  const qsizetype dashes = strokes.size();
  for (qsizetype i = 0; i + 1 < dashes; ++i) {
    const QPointF middle = (strokes[i].p2() + strokes[i + 1].p1()) / 2;
    const QPointF along = (strokes[i + 1].p1() - strokes[i].p2()) * 0.1;
    strokes << QLineF(middle - along, middle + along);
  }
  return strokes;
}

QVector<qreal> DashDotPattern(double length, double dash, double gap) {
  const QVector<qreal> dashes = DashPattern(length, dash, gap);
  // The dot is the middle fifth of the gap, as DashDots draws it.
  const double gap_drawn = dashes[1];
  // With a drawn gap of 4 mm this gives 1.6 blank, a 0.8 dot and 1.6 blank.
  return {dashes[0], 0.4 * gap_drawn, 0.2 * gap_drawn, 0.4 * gap_drawn};
}

std::vector<QPainterPath> PartsTextItems(const precise::FlatPattern& pattern) {
  const double height = LabelHeight(pattern);
  std::vector<QPainterPath> texts;
  for (const PlacedPart& placed : LayOutParts(pattern)) {
    texts.push_back(TextPathYUp(QString::fromStdString(placed.label), height,
                                QPointF(placed.label_at.x, placed.label_at.y), TextAnchor::Centre));
  }
  // Label centres lie two text heights under the parts, so the title starts four heights below the
  // cut box to clear them.
  const precise::Bounds b = CutBounds(pattern);
  const QStringList lines = TitleLines(pattern);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    texts.push_back(TextPathYUp(lines[i], height,
                                QPointF(b.min_x, b.min_y - 4 * height - 1.8 * height * double(i)),
                                TextAnchor::BaselineLeft));
  }
  return texts;
}

}  // namespace exports
