// Text as filled outlines sized in millimetres, so that every device (SVG, PDF, printer, screen)
// shows it at the same size and no reader needs the font.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace exports {

enum class TextAnchor { BaselineLeft, BaselineRight, Centre };

// The outline of text whose capital letters are cap_height tall, placed at `at` in Qt's own
// orientation (y down).
QPainterPath TextPath(const QString& text, double cap_height, QPointF at, TextAnchor anchor);

// The same text drawn as text in one colour, with the font embedded by a PDF device once for the
// whole document rather than as outlines on every page: for the marks that every sheet of a
// template repeats. Placed as TextPath places it.
void DrawTextLine(QPainter& painter, const QString& text, double cap_height, QPointF at,
                  TextAnchor anchor, const QColor& colour);

// The advance width of the text at that cap height, as DrawTextLine sets it.
double TextWidth(const QString& text, double cap_height);

// The text broken between words into lines no wider than `width` at that cap height, every line
// after the first starting `indent` further in; a word longer than a whole line is broken between
// its letters, so that no line runs past the width.
QStringList WrapWords(const QString& text, double width, double cap_height, double indent = 0);

// The text as it fits `width` at that cap height: whole, or cut short and ended with «…».
QString Elided(const QString& text, double width, double cap_height);

// The same for a drawing whose y axis points up, as the pattern's does; the letters stay upright.
QPainterPath TextPathYUp(const QString& text, double cap_height, QPointF at, TextAnchor anchor);

}  // namespace exports
