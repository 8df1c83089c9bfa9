// What a printed sheet carries besides the drawing, in page millimetres (y down): its caption, a
// scale bar, registration crosses and the 100 mm test square.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace exports {

// Marks are dark grey, apart from the drawing's pure layer colours; the test square's fill is a
// lighter grey used for nothing else, so that its edges stand out and can be measured.
inline const QColor kMarkColour(64, 64, 64);
inline const QColor kTestSquareColour(200, 200, 200);
inline constexpr double kCaptionHeight = 2.5;  // mm, capitals
inline constexpr double kScaleBarLength = 50;  // mm
inline const QString kScaleBarLabel = QStringLiteral("0–50 мм");

// A line of text in the mark colour, its baseline starting at `at`.
void DrawCaption(QPainter& painter, const QString& text, QPointF at,
                 double cap_height = kCaptionHeight);

// A page's label, its baseline starting at `at`, no wider than `width`: the heading (the piece's
// caption) and the page's place in the template («— лист 3 из 14, ряд 1, столбец 3»), the heading
// shortened first so that the place stays whole.
void DrawPageLabel(QPainter& painter, const QString& heading, const QString& place, QPointF at,
                   double width);

// A 50 mm bar in 10 mm blocks, 2 mm tall, its top right corner at `top_right`, labelled on its
// left; so that any single sheet can be checked with a ruler.
void DrawScaleBar(QPainter& painter, QPointF top_right);

// A cross of two 8 mm strokes centred on `centre`, to lay neighbouring sheets over one another.
void DrawRegistrationCross(QPainter& painter, QPointF centre);

// A filled 100 mm square with its top left corner at `top_left`, its size written beside it and
// the instruction to print at 100 % under it; needs 100 × 110 mm.
void DrawTestSquare(QPainter& painter, QPointF top_left);

}  // namespace exports
