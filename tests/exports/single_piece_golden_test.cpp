// Every file of a pattern in one piece is pinned byte for byte by a file written before the
// drawing was shared with the pieces in parts: whatever the drawing's code becomes, a shop's
// single pieces come out as they always have. So are the template of a single piece on sheets and
// the fitted page of a piece whose parts all differ, written before a template printed each
// cutting outline once: neither has an outline to leave out. (The PDF's creation date aside.)
// The four-division piece's round edge is drawn with its chords: arcs through its points would
// bow up to 0.8 mm off the outline they stand for.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "export_formats.h"
#include "gui_application.h"
#include "pattern_engine.h"
#include "pattern_exports.h"
#include "pieces.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(KVEL_EXPORT_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string WithoutCreationDate(const std::string& pdf) {
  return std::regex_replace(pdf, std::regex("/CreationDate \\([^)]*\\)"), "");
}

precise::PieceInput ClassicLayout() {
  precise::PieceInput piece = PieceOfSizes(0.5, 300, 160, 500, 200, 0, 0);
  piece.divisions = 4;
  return piece;
}

precise::PieceInput RoundedTilted() {
  precise::PieceInput piece = PieceOfSizes(1, 300, 350, 600, 400, 0, 0);
  piece.corner_radius = 50;
  piece.tilt_x = 20;
  return piece;
}

// Offset both ways: none of its four parts repeats another's outline.
precise::PieceInput OffsetInParts() {
  precise::PieceInput piece = PieceOfSizes(1, 250, 300, 400, 250, 60, -40);
  piece.seams = {"x+", "y+", "x-", "y-"};
  return piece;
}

// Folds over: drawn whole, with its point labels, for the user to see why it is refused.
precise::PieceInput Folding() { return PieceOfSizes(0.5, 5, 26, 140, 400, 0, 0); }

TEST(SinglePieceFiles, AreByteForByteTheGoldenFiles) {
  const auto application = exports::EnsureGuiApplication();
  using exports::DxfCurves;
  using exports::ExportFormat;
  using exports::Paper;
  const struct {
    const char* fixture;
    precise::PieceInput piece;
    ExportFormat format;
    Paper paper;
    DxfCurves curves;
  } cases[] = {
      {"classic_layout.dxf", ClassicLayout(), ExportFormat::Dxf, Paper::A4, DxfCurves::Arcs},
      {"classic_layout_lines.dxf", ClassicLayout(), ExportFormat::Dxf, Paper::A4, DxfCurves::Lines},
      {"classic_layout.svg", ClassicLayout(), ExportFormat::Svg, Paper::A4, DxfCurves::Arcs},
      {"classic_layout_fit.pdf", ClassicLayout(), ExportFormat::Pdf, Paper::Fit, DxfCurves::Arcs},
      {"classic_layout_a4.pdf", ClassicLayout(), ExportFormat::Pdf, Paper::A4, DxfCurves::Arcs},
      {"offset_parts_fit.pdf", OffsetInParts(), ExportFormat::Pdf, Paper::Fit, DxfCurves::Arcs},
      {"rounded_tilted.dxf", RoundedTilted(), ExportFormat::Dxf, Paper::A4, DxfCurves::Arcs},
      {"folding.svg", Folding(), ExportFormat::Svg, Paper::A4, DxfCurves::Arcs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string golden = Fixture(c.fixture);
    ASSERT_FALSE(golden.empty());
    const std::string bytes =
        exports::ExportBytes(precise::BuildFlatPattern(c.piece), c.format, c.paper, c.curves);
    if (c.format == ExportFormat::Pdf) {
      EXPECT_EQ(WithoutCreationDate(bytes), WithoutCreationDate(golden));
    } else {
      EXPECT_EQ(bytes, golden);
    }
  }
}

}  // namespace
