// Captions, scale bar, registration crosses and test square of a printed sheet.
#include "sheet_marks.h"

#include "text_paths.h"

namespace exports {
namespace {

// Draws the marks of a printed page straight onto the caller's painter, which must already be
// scaled to page millimetres with y down. Shapes are painted between save and restore, so their
// pen and brush don't reach what is drawn next. Text goes through DrawTextLine, in the mark
// colour. The functions share no state, so a page may call them in any order.
constexpr double kMarkPen = 0.2;  // mm

}  // namespace

void DrawCaption(QPainter& painter, const QString& text, QPointF at, double cap_height) {
  DrawTextLine(painter, text, cap_height, at, TextAnchor::BaselineLeft, kMarkColour);
}

void DrawPageLabel(QPainter& painter, const QString& heading, const QString& place, QPointF at,
                   double width) {
  const double room = width - TextWidth(place, kCaptionHeight);
  // With a width of 100 and a place 40 wide, the heading gets 60. When the place alone fills the
  // width, no room is left for the heading, and the joined text is shortened as a whole.
  const QString label = room > 0 ? Elided(heading, room, kCaptionHeight) + place
                                 : Elided(heading + place, width, kCaptionHeight);
  DrawCaption(painter, label, at);
}

void DrawScaleBar(QPainter& painter, QPointF top_right) {
  constexpr double kBlock = 10;
  constexpr int kBlocks = 5;
  constexpr double kHeight = 2;
  const QPointF top_left = top_right - QPointF(kBlock * kBlocks, 0);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kMarkColour);
  // Filled blocks at 0–10, 20–30 and 40–50 mm: the bar's filled extent is its full 50 mm.
  for (int block = 0; block < kBlocks; block += 2) {
    painter.drawRect(QRectF(top_left + QPointF(block * kBlock, 0), QSizeF(kBlock, kHeight)));
  }
  // The outline's pen is 0.1 mm wide and centred on the edge, so it adds only 0.05 mm outside the
  // bar.
  painter.setPen(QPen(kMarkColour, kMarkPen / 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(top_left, QSizeF(kBlock * kBlocks, kHeight)));
  painter.restore();
  // The label ends 2 mm left of the bar, its baseline level with the bar's lower edge.
  DrawTextLine(painter, kScaleBarLabel, kCaptionHeight, top_left + QPointF(-2, kHeight),
               TextAnchor::BaselineRight, kMarkColour);
}

void DrawRegistrationCross(QPainter& painter, QPointF centre) {
  constexpr double kArm = 4;
  painter.save();
  // Flat caps end the strokes exactly 4 mm from the centre; Qt's default square cap would add half
  // the pen's width at each end.
  painter.setPen(QPen(kMarkColour, kMarkPen, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(centre - QPointF(kArm, 0), centre + QPointF(kArm, 0));
  painter.drawLine(centre - QPointF(0, kArm), centre + QPointF(0, kArm));
  painter.drawEllipse(centre, kArm / 2, kArm / 2);
  painter.restore();
}

void DrawTestSquare(QPainter& painter, QPointF top_left) {
  constexpr double kSide = 100;
  painter.save();
  // Without a pen the fill alone makes the square, so no outline widens the 100 mm to be measured.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kTestSquareColour);
  painter.drawRect(QRectF(top_left, QSizeF(kSide, kSide)));
  painter.restore();
  DrawTextLine(painter, QStringLiteral("100 × 100 мм"), 4, top_left + QPointF(kSide / 2, kSide / 2),
               TextAnchor::Centre, kMarkColour);
  DrawCaption(painter, QStringLiteral("Печатайте в масштабе 100 %"),
              top_left + QPointF(0, kSide + 6), 3.5);
  DrawCaption(painter, QStringLiteral("и проверьте квадрат линейкой: 100 мм"),
              top_left + QPointF(0, kSide + 11), 3);
}

}  // namespace exports
