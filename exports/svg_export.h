// The pattern as an SVG picture at true size: width, height and view box in millimetres, so that
// one user unit is one millimetre.
#pragma once

#include <QByteArray>

#include "drawing_layout.h"
#include "flat_pattern.h"

namespace exports {

// The SVG document: the drawing with a 10 mm margin, the page rounded up to whole millimetres.
// Needs a Qt GUI application (for the font of the texts, written as outlines).
QByteArray SvgBytes(const precise::FlatPattern& pattern, const DrawingLayout& layout);
// The same for a drawing that is no one pattern (a nested sheet), described by `description`.
QByteArray SvgBytes(const DrawingLayout& layout, const QString& description);
// Laid out here.
QByteArray SvgBytes(const precise::FlatPattern& pattern);

}  // namespace exports
