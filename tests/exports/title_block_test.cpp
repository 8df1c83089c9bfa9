// The title block of the drawing (DXF, SVG, PDF) covers neither the outline nor a point label, for
// pieces whose labels reach below the outline; the glyphs' own boxes are the judge.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPolygonF>

#include "gui_application.h"
#include "label_layout.h"
#include "pattern_drawing.h"
#include "pattern_engine.h"
#include "text_paths.h"

namespace {

// Arguments go by position: S, H, Dv, L1, L2, then the offsets x and y; every other field keeps
// the default PieceInput gives it.
precise::PieceInput Piece(double S, double H, double Dv, double L1, double L2, double x, double y) {
  precise::PieceInput piece;
  piece.S = S, piece.H = H, piece.Dv = Dv, piece.L1 = L1, piece.L2 = L2;
  piece.offset_x = x, piece.offset_y = y;
  return piece;
}

TEST(TitleBlock, CoversNeitherTheOutlineNorAPointLabel) {
  // Qt needs a QGuiApplication before it can use fonts, so this comes ahead of the first text
  // path.
  const auto application = exports::EnsureGuiApplication();
  const struct {
    const char* name;
    precise::PieceInput piece;
  } pieces[] = {
      {"initial", Piece(0.5, 300, 500, 160, 200, 0, 0)},
      {"rectangle outside the circle", Piece(1, 300, 400, 600, 300, 0, 0)},
      {"offset", Piece(1, 250, 300, 400, 250, 60, -40)},
      {"low and offset", Piece(1, 60, 300, 400, 250, 100, 80)},
      {"tiny", Piece(0.5, 30, 40, 30, 30, 0, 0)},
  };
  for (const auto& [name, piece] : pieces) {
    SCOPED_TRACE(name);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    // One height serves title lines and point labels alike, so both boxes are measured at the same
    // scale.
    const double height = exports::LabelHeight(pattern);
    QPainterPath outline;
    QPolygonF polygon;
    for (const precise::Point2& p : pattern.outline()) polygon << QPointF(p.x, p.y);
    outline.addPolygon(polygon);
    // addPolygon leaves its subpath open; this joins the last outline point back to the first.
    outline.closeSubpath();

    const QStringList lines = exports::TitleLines(pattern);
    // One baseline is asked for per title line, and the loop pairs them by index.
    const auto baselines = exports::TitleBaselines(pattern, static_cast<int>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const auto& at = baselines[static_cast<std::size_t>(i)];
      const QRectF title = exports::TextPathYUp(lines[i], height, QPointF(at.x, at.y),
                                                exports::TextAnchor::BaselineLeft)
                               .boundingRect();
      // A path's intersects counts its filled area too, so a title lying wholly inside the outline
      // fails just as one crossing its edge does.
      EXPECT_FALSE(outline.intersects(title)) << lines[i].toStdString();
      // Each title line is held against every label, since a label may reach below the outline
      // where the title stands.
      for (const exports::PointLabel& label : exports::PointLabels(pattern)) {
        const QRectF box = exports::TextPathYUp(QString::fromStdString(label.text), height,
                                                QPointF(label.centre.x, label.centre.y),
                                                exports::TextAnchor::Centre)
                               .boundingRect();
        // Boxes that merely share an edge do not count as intersecting.
        EXPECT_FALSE(box.intersects(title)) << label.text << " under " << lines[i].toStdString();
      }
    }
  }
}

}  // namespace
