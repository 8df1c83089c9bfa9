// The title block of the drawing (DXF, SVG, PDF, preview) covers neither a cutting outline nor a
// label, for pieces whose labels reach below the outline and for pieces in parts; the glyphs' own
// boxes are the judge.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPolygonF>

#include "drawing_layout.h"
#include "gui_application.h"
#include "pattern_engine.h"
#include "text_paths.h"

namespace {

// Builds an input from the values the cases vary and leaves every other field at its default.
// Unless a case says otherwise there is one seam, "x-", and no allowance; a given allowance goes
// to both members of the pair, so 10 becomes {10, 10}.
precise::PieceInput Piece(double S, double H, double Dv, double L1, double L2, double x, double y,
                          std::vector<std::string> seams = {"x-"}, double allowance = 0) {
  precise::PieceInput piece;
  piece.S = S, piece.H = H, piece.Dv = Dv, piece.L1 = L1, piece.L2 = L2;
  piece.offset_x = x, piece.offset_y = y;
  piece.seams = std::move(seams);
  piece.seam_allowance = {allowance, allowance};
  return piece;
}

// Measures the glyph paths themselves, with Y upward as in the layout, so the box can be compared
// directly with outline points and with other boxes.
QRectF TextBox(const std::string& text, double height, precise::Point2 at,
               exports::TextAnchor anchor) {
  return exports::TextPathYUp(QString::fromStdString(text), height, QPointF(at.x, at.y), anchor)
      .boundingRect();
}

TEST(TitleBlock, CoversNeitherTheOutlineNorAPointLabel) {
  // Qt needs a QGuiApplication before it can work with fonts, so this precedes the first layout
  // and glyph path.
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
      {"four parts", Piece(1, 300, 400, 600, 300, 0, 0, {"x-", "y-", "x+", "y+"})},
      {"halves with seam allowances", Piece(1, 80, 300, 400, 250, 60, 0, {"x-", "x+"}, 10)},
  };
  for (const auto& [name, piece] : pieces) {
    SCOPED_TRACE(name);
    const exports::DrawingLayout layout = exports::LayOutDrawing(precise::BuildFlatPattern(piece));
    // With an empty title the loops below would check nothing and still pass.
    ASSERT_EQ(layout.title.size(), 2U);
    for (const exports::TitleLine& line : layout.title) {
      const QRectF title =
          TextBox(line.text, layout.label_height, line.baseline, exports::TextAnchor::BaselineLeft);
      for (const exports::DrawnPart& part : layout.parts) {
        // The outline is tested as a filled area, so a title lying wholly inside the part fails as
        // well as one crossing its edge.
        QPainterPath outline;
        QPolygonF polygon;
        for (const precise::Point2& p : part.cut) polygon << QPointF(p.x, p.y);
        outline.addPolygon(polygon);
        outline.closeSubpath();
        EXPECT_FALSE(outline.intersects(title)) << line.text;
        for (const exports::DrawnLabel& label : part.labels) {
          // Labels are measured at their own height about their centre; boxes that merely touch do
          // not count as intersecting.
          EXPECT_FALSE(TextBox(label.text, label.height, label.centre, exports::TextAnchor::Centre)
                           .intersects(title))
              << label.text << " under " << line.text;
        }
      }
    }
  }
}

}  // namespace
