// SVG written element by element: each layer an Inkscape layer, each bend and fold line one path
// with its dash pattern in millimetres, the texts as filled outlines.
#include "svg_export.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <cmath>

#include "dash_strokes.h"
#include "pattern_drawing.h"
#include "pattern_text.h"

namespace exports {
namespace {

constexpr double kMargin = 10;  // mm
const QString kInkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");

// A figure in millimetres, to a thousandth unless told, without trailing zeros and always with a
// point.
QString Mm(double value, int decimals = 3) {
  QString text = QString::number(value, 'f', decimals);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// Finer than the points: a line repeats its pattern up to a few hundred times.
QString Dasharray(const QVector<qreal>& pattern) {
  QStringList figures;
  for (const qreal length : pattern) figures << Mm(length, 6);
  return figures.join(u' ');
}

// Pattern millimetres (y up) to the page's (y down, the drawing centred).
class PageFrame {
 public:
  PageFrame(double dx, double dy) : dx_(dx), dy_(dy) {}
  QString Point(QPointF p) const { return Mm(p.x() + dx_) + u',' + Mm(dy_ - p.y()); }
  QString Point(precise::Point2 p) const { return Point(QPointF(p.x, p.y)); }

  QString Line(const QLineF& line) const {
    return u'M' + Point(line.p1()) + u'L' + Point(line.p2());
  }

  // A polyline of lines and arcs, closed with Z when asked. An arc turning counter-clockwise in the
  // pattern (y up) turns clockwise on the page (y down): SVG's sweep flag 0.
  QString Curve(const std::vector<BulgeVertex>& vertices, bool closed) const {
    QString d;
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i == 0) d += u'M' + Point(vertices[0].at);
      const bool last = i + 1 == n;
      if (last && !closed) break;
      const BulgeVertex& from = vertices[i];
      const precise::Point2 to = vertices[last ? 0 : i + 1].at;
      if (from.bulge == 0) {
        if (!last) d += u'L' + Point(to);
        continue;
      }
      const QString radius = Mm(ArcRadius(from.at, to, from.bulge), 6);
      d += QStringLiteral("A%1,%1 0 %2,%3 ")
               .arg(radius)
               .arg(std::abs(from.bulge) > 1 ? 1 : 0)
               .arg(from.bulge > 0 ? 0 : 1) +
           Point(to);
    }
    return closed ? d + u'Z' : d;
  }

  QString Path(const QPainterPath& path) const {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      switch (e.type) {
        case QPainterPath::MoveToElement:
          d += u'M' + Point(e);
          break;
        case QPainterPath::LineToElement:
          d += u'L' + Point(e);
          break;
        case QPainterPath::CurveToElement:
          // A cubic: this control point, then the second and the end as data elements.
          d += u'C' + Point(e) + u' ' + Point(path.elementAt(i + 1)) + u' ' +
               Point(path.elementAt(i + 2));
          i += 2;
          break;
        case QPainterPath::CurveToDataElement:
          break;
      }
    }
    return d;
  }

 private:
  double dx_;
  double dy_;
};

// A group Inkscape shows as a layer of the name the DXF file gives the same lines.
void StartLayer(QXmlStreamWriter& xml, const QString& name) {
  xml.writeStartElement(QStringLiteral("g"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("layer-") + name);
  xml.writeAttribute(kInkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
  xml.writeAttribute(kInkscape, QStringLiteral("label"), name);
}

void StrokeStyle(QXmlStreamWriter& xml, const QColor& colour, double width, const QString& cap) {
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
  xml.writeAttribute(QStringLiteral("stroke"), colour.name());
  xml.writeAttribute(QStringLiteral("stroke-width"), Mm(width));
  xml.writeAttribute(QStringLiteral("stroke-linecap"), cap);
  xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
}

void WritePath(QXmlStreamWriter& xml, const QString& d, const QString& dasharray = {}) {
  xml.writeEmptyElement(QStringLiteral("path"));
  xml.writeAttribute(QStringLiteral("d"), d);
  if (!dasharray.isEmpty()) xml.writeAttribute(QStringLiteral("stroke-dasharray"), dasharray);
}

}  // namespace

QByteArray SvgBytes(const precise::FlatPattern& pattern) {
  return SvgBytes(pattern, LayOutDrawing(pattern));
}

QByteArray SvgBytes(const precise::FlatPattern& pattern, const DrawingLayout& layout) {
  return SvgBytes(layout, QStringLiteral("Kvel_KLENTORBAX, ") +
                              QString::fromStdString(PieceCaption(pattern.input())) +
                              QStringLiteral(", мм"));
}

QByteArray SvgBytes(const DrawingLayout& layout, const QString& description) {
  const PreparedDrawing prepared(layout);
  const DrawingStyle& style = prepared.style();
  precise::Bounds drawing = prepared.Bounds();
  if (const auto& s = layout.sheet) {
    drawing = {std::min(drawing.min_x, s->min_x), std::min(drawing.min_y, s->min_y),
               std::max(drawing.max_x, s->max_x), std::max(drawing.max_y, s->max_y)};
  }
  const double width = std::ceil(drawing.max_x - drawing.min_x + 2 * kMargin);
  const double height = std::ceil(drawing.max_y - drawing.min_y + 2 * kMargin);
  // The drawing centred on the page, its y axis turned down.
  const PageFrame page((width - (drawing.max_x - drawing.min_x)) / 2 - drawing.min_x,
                       (height - (drawing.max_y - drawing.min_y)) / 2 + drawing.max_y);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter xml(&buffer);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeNamespace(kInkscape, QStringLiteral("inkscape"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  // One user unit is one millimetre.
  xml.writeAttribute(QStringLiteral("width"), Mm(width) + QStringLiteral("mm"));
  xml.writeAttribute(QStringLiteral("height"), Mm(height) + QStringLiteral("mm"));
  xml.writeAttribute(QStringLiteral("viewBox"),
                     QStringLiteral("0 0 %1 %2").arg(Mm(width), Mm(height)));
  xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Развертка перехода"));
  xml.writeTextElement(QStringLiteral("desc"), description);

  if (const auto& s = layout.sheet) {
    StartLayer(xml, QStringLiteral("SHEET"));
    StrokeStyle(xml, QColor(128, 128, 128), style.cut_width, QStringLiteral("round"));
    WritePath(xml, page.Curve({{{s->min_x, s->min_y}, 0},
                               {{s->max_x, s->min_y}, 0},
                               {{s->max_x, s->max_y}, 0},
                               {{s->min_x, s->max_y}, 0}},
                              true));
    xml.writeEndElement();
  }
  if (const auto& crop = layout.crop) {
    StartLayer(xml, QStringLiteral("CROP"));
    StrokeStyle(xml, QColor(200, 0, 200), style.cut_width, QStringLiteral("butt"));
    WritePath(xml, page.Line(QLineF(crop->from.x, crop->from.y, crop->to.x, crop->to.y)));
    xml.writeEndElement();
  }

  // Drawn in the order of the other outputs: bend and fold lines under the cut line, texts on top.
  StartLayer(xml, QStringLiteral("BEND"));
  StrokeStyle(xml, style.bend, style.bend_width, QStringLiteral("butt"));
  for (const QLineF& line : prepared.BendLines()) {
    WritePath(xml, page.Line(line), Dasharray(DashPattern(line.length(), style.dash, style.gap)));
  }
  xml.writeEndElement();

  if (layout.has_fold_lines()) {
    StartLayer(xml, QStringLiteral("FOLD"));
    StrokeStyle(xml, style.fold, style.bend_width, QStringLiteral("butt"));
    for (const DrawnPart& part : layout.parts) {
      for (const std::vector<BulgeVertex>& fold : FoldVertices(part, true)) {
        WritePath(xml, page.Curve(fold, false),
                  Dasharray(DashDotPattern(CurveLength(fold), style.fold_dash, style.fold_gap)));
      }
    }
    xml.writeEndElement();
  }

  StartLayer(xml, QStringLiteral("CUT"));
  StrokeStyle(xml, style.cut, style.cut_width, QStringLiteral("round"));
  for (const DrawnPart& part : layout.parts) {
    WritePath(xml, page.Curve(OutlineVertices(part, true), true));
    for (const std::vector<BulgeVertex>& line : PartingVertices(part, true)) {
      WritePath(xml, page.Curve(line, false));
    }
  }
  xml.writeEndElement();

  const std::vector<QPainterPath> texts = prepared.Texts();
  if (!texts.empty()) {
    StartLayer(xml, QStringLiteral("TEXT"));
    xml.writeAttribute(QStringLiteral("fill"), style.text.name());
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    for (const QPainterPath& text : texts) WritePath(xml, page.Path(text));
    xml.writeEndElement();
  }

  xml.writeEndElement();
  xml.writeEndDocument();
  return buffer.data();
}

}  // namespace exports
