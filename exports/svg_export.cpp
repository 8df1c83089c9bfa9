// SVG through Qt's generator, with its pixel sizing replaced by millimetres.
#include "svg_export.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "pattern_drawing.h"
#include "pattern_text.h"

namespace exports {
namespace {

constexpr double kMargin = 10;  // mm
// At 254 dots per inch a dot is a tenth of a millimetre, so the generator's whole-dot size gives
// whole millimetres exactly.
constexpr int kDotsPerInch = 254;
constexpr int kDotsPerMm = 10;

}  // namespace

QByteArray SvgBytes(const precise::FlatPattern& pattern) {
  const PreparedDrawing prepared(pattern);
  const precise::Bounds drawing = prepared.Bounds();
  const double width = std::ceil(drawing.max_x - drawing.min_x + 2 * kMargin);
  const double height = std::ceil(drawing.max_y - drawing.min_y + 2 * kMargin);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setResolution(kDotsPerInch);
  generator.setSize(
      QSize(static_cast<int>(width) * kDotsPerMm, static_cast<int>(height) * kDotsPerMm));
  generator.setViewBox(QRectF(0, 0, width, height));
  generator.setTitle(QStringLiteral("Развертка перехода"));
  generator.setDescription(QStringLiteral("Kvel_KLENTORBAX, ") +
                           QString::fromStdString(PieceCaption(pattern.input())) +
                           QStringLiteral(", мм"));

  QPainter painter(&generator);
  // The drawing centred on the page, its y axis turned up.
  const double left = (width - (drawing.max_x - drawing.min_x)) / 2;
  const double top = (height - (drawing.max_y - drawing.min_y)) / 2;
  painter.translate(left - drawing.min_x, top + drawing.max_y);
  painter.scale(1, -1);
  prepared.Draw(painter);
  painter.end();
  return buffer.data();
}

}  // namespace exports
