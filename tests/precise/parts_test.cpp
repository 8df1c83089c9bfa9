// The parts of a pattern: seams split the surface into parts whose areas add up, whose mating
// seam edges match, whose triangles are their space triangles; allowance bands that keep clear of
// the part and of each other; identical parts; the sheet check; the seam and allowance rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "allowance_bands.h"
#include "outline_crossings.h"
#include "pattern_engine.h"
#include "piece_fields.h"
#include "piece_reading.h"
#include "pieces.h"
#include "seam_presets.h"

namespace {

using precise::FlatPattern;
using precise::PatternPart;
using precise::PieceField;
using precise::PieceInput;
using precise::Point2;

struct PieceCase {
  const char* name;
  PieceInput piece;
};

const PieceCase kPieces[] = {
    {"Concentric", PieceOfSizes(0.5, 300, 500, 160, 200)},
    {"RectangleOutside", PieceOfSizes(1, 300, 400, 600, 300)},
    {"Offset", PieceOfSizes(1, 250, 300, 400, 250, 60, -40)},
    {"LargeDuct", PieceOfSizes(1, 600, 900, 1600, 1000)},
};

struct SeamCase {
  const char* name;
  std::vector<std::string> seams;
};

// The test log names a case by its name, not by a dump of its bytes.
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }

const SeamCase kSeams[] = {
    {"OneAtYPlus", {"y+"}},
    {"OneAtFanBoundary", {"x+y+/y+"}},
    {"HalvesX", precise::PresetSeams(precise::SeamPreset::Halves, precise::Side::XMinus)},
    {"HalvesY", precise::PresetSeams(precise::SeamPreset::Halves, precise::Side::YPlus)},
    {"FourAtMiddles",
     precise::PresetSeams(precise::SeamPreset::FourAtMiddles, precise::Side::XPlus)},
    {"FourWithYTriangles",
     precise::PresetSeams(precise::SeamPreset::FourWithSideTriangles, precise::Side::YPlus)},
    {"FourWithXTriangles",
     precise::PresetSeams(precise::SeamPreset::FourWithSideTriangles, precise::Side::XMinus)},
    {"UnorderedMixed", {"y-", "x+y+/x+", "x-"}},
};

double Length(precise::Segment2 s) { return precise::Distance(s.from, s.to); }

// The winding number of a closed polygon round p (p not on it).
int Winding(const std::vector<Point2>& polygon, Point2 p) {
  int winding = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point2 a = polygon[i];
    const Point2 b = polygon[(i + 1) % polygon.size()];
    const double side = precise::SignedArea2(a, b, p);
    if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
    if (a.y > p.y && b.y <= p.y && side < 0) --winding;
  }
  return winding;
}

Point2 Centroid(const precise::FlatTriangle& t) {
  return {(t.flat[0].x + t.flat[1].x + t.flat[2].x) / 3,
          (t.flat[0].y + t.flat[1].y + t.flat[2].y) / 3};
}

class PartsOfPieces : public testing::TestWithParam<std::tuple<PieceCase, SeamCase>> {};

TEST_P(PartsOfPieces, SplitTheSurfaceExactly) {
  PieceInput piece = std::get<0>(GetParam()).piece;
  const std::vector<std::string>& seams = std::get<1>(GetParam()).seams;
  piece.seams = seams;
  const FlatPattern pattern = precise::BuildFlatPattern(piece);
  const auto& parts = pattern.parts();
  ASSERT_EQ(parts.size(), seams.size());

  // The whole surface, opened anywhere, has the same area as the single pattern.
  PieceInput today = std::get<0>(GetParam()).piece;
  today.divisions = pattern.divisions();
  const double whole = precise::BuildFlatPattern(today).area();
  EXPECT_NEAR(pattern.area(), whole, 1e-9 * whole);

  double sum = 0;
  for (std::size_t j = 0; j < parts.size(); ++j) {
    const PatternPart& part = parts[j];
    sum += part.area;
    // Each triangle has its space triangle's edges and turns counter-clockwise.
    for (const precise::FlatTriangle& t : part.triangles) {
      for (std::size_t a = 0; a < 3; ++a) {
        const std::size_t b = (a + 1) % 3;
        EXPECT_NEAR(precise::Distance(t.flat[a], t.flat[b]),
                    precise::Distance(t.space[a], t.space[b]), 1e-6);
      }
      EXPECT_GT(precise::SignedArea2(t.flat[0], t.flat[1], t.flat[2]), 0);
      // And lies inside its part's outline.
      EXPECT_EQ(Winding(part.outline, Centroid(t)), 1);
    }
    EXPECT_GT(precise::PolygonArea2(part.outline), 0);
    EXPECT_NEAR(precise::PolygonArea2(part.outline) / 2, part.area, 1e-6 * part.area);
    EXPECT_TRUE(precise::OutlineCrossings(part.outline).empty());
    // Without allowances the cutting outline is the surface's.
    EXPECT_EQ(part.cut.size(), part.outline.size());
    EXPECT_TRUE(part.fold_lines.empty());

    // A part ends on the seam where the next begins; both edges are that ruling, equally long.
    const PatternPart& next = parts[(j + 1) % parts.size()];
    EXPECT_EQ(part.seam_edges[0].seam, next.seam_edges[1].seam);
    EXPECT_NEAR(Length(part.seam_edges[0].edge), Length(next.seam_edges[1].edge), 1e-9);
  }
  EXPECT_NEAR(sum, whole, 1e-9 * whole);
}

INSTANTIATE_TEST_SUITE_P(Table, PartsOfPieces,
                         testing::Combine(testing::ValuesIn(kPieces), testing::ValuesIn(kSeams)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

TEST(DefaultSeam, IsOnePartEqualToTheWholePattern) {
  for (const PieceCase& c : kPieces) {
    const FlatPattern pattern = precise::BuildFlatPattern(c.piece);
    ASSERT_EQ(pattern.parts().size(), 1u);
    const PatternPart& part = pattern.parts()[0];
    EXPECT_TRUE(pattern.single_plain_part());
    ASSERT_EQ(part.outline.size(), pattern.outline().size());
    for (std::size_t i = 0; i < part.outline.size(); ++i) {
      EXPECT_EQ(part.outline[i].x, pattern.outline()[i].x);
      EXPECT_EQ(part.outline[i].y, pattern.outline()[i].y);
    }
    EXPECT_EQ(part.seam_edges[0].seam, "x-");
    EXPECT_EQ(part.area, pattern.area());
    EXPECT_EQ(part.same_as, std::nullopt);
    EXPECT_EQ(part.fits_sheet, std::nullopt);
  }
}

struct BandCase {
  const char* name;
  PieceInput piece;
  std::vector<std::string> seams;
  std::array<double, 2> seam;
  double rect;
  double round;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class AllowanceBands : public testing::TestWithParam<BandCase> {};

TEST_P(AllowanceBands, KeepClearOfThePartAndEachOther) {
  const BandCase& c = GetParam();
  PieceInput piece = c.piece;
  piece.seams = c.seams;
  piece.seam_allowance = c.seam;
  piece.rect_allowance = c.rect;
  piece.round_allowance = c.round;
  const FlatPattern pattern = precise::BuildFlatPattern(piece);
  for (const PatternPart& part : pattern.parts()) {
    EXPECT_EQ(part.seam_edges[0].allowance, c.seam[0]);
    EXPECT_EQ(part.seam_edges[1].allowance, c.seam[1]);
    // The cutting outline is simple, counter-clockwise, and holds every point of the part.
    EXPECT_TRUE(precise::OutlineCrossings(part.cut).empty());
    EXPECT_GT(precise::PolygonArea2(part.cut), 0);
    for (const precise::FlatTriangle& t : part.triangles) {
      EXPECT_EQ(Winding(part.cut, Centroid(t)), 1);
    }

    // The bands again from the part's own outline, each edge's width told by what the edge is:
    // a seam edge by the part's seam edges, a rectangle edge by its ends at z = 0 in space, any
    // other by the round end. The cut encloses exactly the part and the bands, so none overlaps
    // another or the part; each band is its width times its edge, give or take its two ends.
    const std::size_t m = part.outline.size();
    std::vector<double> widths(m, 0);
    for (std::size_t i = 0; i < m; ++i) {
      const Point2 p = part.outline[i], q = part.outline[(i + 1) % m];
      const auto is = [&](const precise::Segment2& s) {
        return (precise::Distance(s.from, p) == 0 && precise::Distance(s.to, q) == 0) ||
               (precise::Distance(s.from, q) == 0 && precise::Distance(s.to, p) == 0);
      };
      bool rect = false;
      for (const precise::FlatTriangle& t : part.triangles) {
        for (std::size_t a = 0; a < 3; ++a) {
          const std::size_t b = (a + 1) % 3;
          const bool on_edge =
              (precise::Distance(t.flat[a], p) < 1e-9 && precise::Distance(t.flat[b], q) < 1e-9) ||
              (precise::Distance(t.flat[a], q) < 1e-9 && precise::Distance(t.flat[b], p) < 1e-9);
          rect = rect || (on_edge && t.space[a].z == 0 && t.space[b].z == 0);
        }
      }
      widths[i] = is(part.seam_edges[0].edge)   ? c.seam[0]
                  : is(part.seam_edges[1].edge) ? c.seam[1]
                  : rect                        ? c.rect
                                                : c.round;
    }
    const precise::Bands bands = precise::AddBands(part.outline, widths);
    ASSERT_EQ(bands.cut.size(), part.cut.size());
    EXPECT_EQ(bands.fold_lines.size(), part.fold_lines.size());
    const double widest = std::max({c.seam[0], c.seam[1], c.rect, c.round});
    double band_area = 0;
    std::size_t s = 0;
    for (std::size_t i = 0; i < m; ++i) {
      if (widths[i] == 0) continue;
      // The band lies outside its edge, so its quadrilateral (edge, then outer line) turns
      // clockwise.
      const double area = -precise::PolygonArea2(bands.strips[s++]) / 2;
      EXPECT_GT(area, 0);
      band_area += area;
      const double length = precise::Distance(part.outline[i], part.outline[(i + 1) % m]);
      EXPECT_NEAR(area, widths[i] * length, 2 * 4 * widths[i] * widest);
    }
    EXPECT_NEAR(precise::PolygonArea2(part.cut) / 2, part.area + band_area, 1e-6 * part.cut_area);
    EXPECT_NEAR(part.cut_area, part.area + band_area, 1e-6 * part.cut_area);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AllowanceBands,
    testing::Values(
        BandCase{"PittsburghAndFlange",
                 PieceOfSizes(1, 600, 900, 1600, 1000),
                 {"x+", "y+", "x-", "y-"},
                 {25, 7},
                 10,
                 0},
        BandCase{"LapSeamOnePiece", PieceOfSizes(0.5, 300, 500, 160, 200), {"x-"}, {10, 0}, 0, 0},
        BandCase{"EveryEdge", PieceOfSizes(1, 300, 400, 600, 300), {"x-", "x+"}, {12, 12}, 15, 8},
        BandCase{
            "RoundEndOnly", PieceOfSizes(1, 250, 300, 400, 250, 60, -40), {"y-"}, {0, 0}, 0, 20},
        BandCase{
            "FanBoundaries",
            PieceOfSizes(1, 600, 900, 1600, 1000),
            precise::PresetSeams(precise::SeamPreset::FourWithSideTriangles, precise::Side::YPlus),
            {25, 7},
            10,
            10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AllowanceBands, EachBandIsItsWidthTimesItsEdgeWithinTheMitres) {
  // A square: every corner is a right angle, so a mitred band of width w along an edge of length
  // L is a trapezoid of area w·L + w²; one beside an edge without a band ends square (w·L).
  const std::vector<Point2> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const precise::Bands all = precise::AddBands(square, {10, 10, 10, 10});
  ASSERT_TRUE(all.clear);
  for (const auto& strip : all.strips) EXPECT_NEAR(-precise::PolygonArea2(strip) / 2, 1100, 1e-9);
  const precise::Bands one = precise::AddBands(square, {10, 0, 0, 0});
  EXPECT_NEAR(-precise::PolygonArea2(one.strips[0]) / 2, 1000, 1e-9);
  EXPECT_NEAR(precise::PolygonArea2(one.cut) / 2, 11000, 1e-9);
  // In a notch the two bands meet on its bisector, 1.8 widths along each edge from its foot: a
  // band wider than the notch's edge over 1.8 would run backwards.
  const std::vector<Point2> notch = {{0, 0}, {100, 0}, {100, 100}, {50, 10}, {0, 100}};
  EXPECT_TRUE(precise::AddBands(notch, {0, 0, 50, 50, 0}).clear);
  EXPECT_FALSE(precise::AddBands(notch, {0, 0, 60, 60, 0}).clear);
}

TEST(SameParts, OppositePartsOfASymmetricPieceAreOneTemplate) {
  PieceInput piece = PieceOfSizes(1, 600, 900, 1600, 1000);
  piece.seams = {"x+", "y+", "x-", "y-"};
  // Without allowances the four quarters are mirror images of each other: one template ×4.
  {
    const FlatPattern pattern = precise::BuildFlatPattern(piece);
    EXPECT_EQ(pattern.parts()[0].same_as, std::nullopt);
    for (std::size_t j = 1; j < 4; ++j) EXPECT_EQ(pattern.parts()[j].same_as, 0) << j;
    EXPECT_EQ(pattern.parts()[0].copies, 4);
  }
  // A 25/7 lock tells a quarter from its mirror image; the half-turned one is still the same.
  piece.seam_allowance = {25, 7};
  const FlatPattern pattern = precise::BuildFlatPattern(piece);
  const auto& parts = pattern.parts();
  EXPECT_EQ(parts[1].same_as, std::nullopt);
  EXPECT_EQ(parts[2].same_as, 0);
  EXPECT_EQ(parts[3].same_as, 1);
  for (const PatternPart& part : parts) EXPECT_EQ(part.copies, 2);
  // Halves across the long sides are one template too, turned half round.
  piece.seams = {"y-", "y+"};
  EXPECT_EQ(precise::BuildFlatPattern(piece).parts()[1].same_as, 0);
  // An offset piece has no twins.
  PieceInput offset = PieceOfSizes(1, 250, 300, 400, 250, 60, -40);
  offset.seams = piece.seams;
  const FlatPattern offset_pattern = precise::BuildFlatPattern(offset);
  for (const PatternPart& part : offset_pattern.parts()) EXPECT_EQ(part.same_as, std::nullopt);
}

TEST(SheetCheck, SaysWhichPartsFitAndSuggestsMoreParts) {
  PieceInput piece = PieceOfSizes(1, 600, 900, 1600, 1000);
  piece.seam_allowance = {25, 7};
  piece.rect_allowance = 10;
  piece.sheet = std::array<double, 2>{1250, 2500};
  const FlatPattern whole = precise::BuildFlatPattern(piece);
  ASSERT_EQ(whole.fits_sheet(), false);
  const PatternPart& part = whole.parts()[0];
  EXPECT_EQ(part.fits_sheet, (part.width() <= 1250 && part.height() <= 2500) ||
                                 (part.width() <= 2500 && part.height() <= 1250));
  ASSERT_TRUE(whole.sheet_suggestion());
  EXPECT_GT(whole.sheet_suggestion()->seams.size(), 1u);
  // The suggestion holds: every part of it fits, either way round.
  piece.seams = whole.sheet_suggestion()->seams;
  const FlatPattern split = precise::BuildFlatPattern(piece);
  EXPECT_EQ(split.fits_sheet(), true);
  for (const PatternPart& p : split.parts()) {
    EXPECT_TRUE(std::min(p.width(), p.height()) <= 1250 && std::max(p.width(), p.height()) <= 2500);
  }
  // Too small a sheet for any preset: no suggestion.
  piece.seams = {"x-"};
  piece.sheet = std::array<double, 2>{100, 100};
  EXPECT_FALSE(precise::BuildFlatPattern(piece).sheet_suggestion());
}

struct BadCase {
  const char* name;
  PieceField field;
  const char* text;
  const char* quoted;  // the message names the value
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSeamInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadSeamInput, IsRefusedNamingTheValueAndTheRule) {
  const BadCase& c = GetParam();
  PieceInput piece = PieceOfSizes(1, 600, 900, 1600, 1000);
  piece.seams = {"x+", "y+", "x-", "y-"};
  try {
    precise::ReadPieceField(piece, c.field, c.text, '.');
    precise::BuildFlatPattern(piece);
    FAIL() << "accepted";
  } catch (const precise::PieceInputError& error) {
    EXPECT_EQ(error.field(), c.field) << error.what();
    const std::string message = error.what();
    const std::string name = precise::PieceFieldName(c.field);
    EXPECT_EQ(message.rfind(name + ": ", 0), 0u) << message;
    // Named once: the reason itself never repeats the name.
    EXPECT_EQ(error.reason().find(name), std::string::npos) << message;
    EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSeamInput,
    testing::Values(BadCase{"UnknownSeam", PieceField::Seams, "x+,z-", "«z-»"},
                    BadCase{"SeamTwice", PieceField::Seams, "y+, x-,y+", "«y+» названа дважды"},
                    BadCase{"NoSeam", PieceField::Seams, "", "хотя бы одна"},
                    BadCase{"NegativeSeamAllowance", PieceField::SeamAllowance, "25/-7", "-7"},
                    BadCase{"WordForAllowance", PieceField::RectAllowance, "ten", "«ten»"},
                    BadCase{"NegativeRoundAllowance", PieceField::RoundAllowance, "-1", "-1"},
                    BadCase{"CollarWiderThanTheRoundEdgeBends", PieceField::RoundAllowance, "1000",
                            "слишком широк"},
                    BadCase{"SheetOfOneNumber", PieceField::Sheet, "1250", "«1250»"},
                    BadCase{"SheetOfZero", PieceField::Sheet, "0x2500", "0x2500"},
                    BadCase{"SheetNotANumber", PieceField::Sheet, "Ax2500", "«A»"},
                    // The typed text whole, not the side's empty text alone.
                    BadCase{"SheetWithoutItsHeight", PieceField::Sheet, "12x", "«12x»"},
                    // Beyond the documented limits: 1000 mm for an allowance, 50000 for a side.
                    BadCase{"SeamAllowanceOverAMetre", PieceField::SeamAllowance, "25/1000.5",
                            "не более 1000 мм"},
                    BadCase{"FlangeOfAKilometre", PieceField::RectAllowance, "1e6",
                            "не более 1000 мм"},
                    BadCase{"CollarOverAMetre", PieceField::RoundAllowance, "1001",
                            "не более 1000 мм"},
                    BadCase{"SheetOfAThousandKilometres", PieceField::Sheet, "1e9x1e9",
                            "не более 50000 мм"},
                    BadCase{"SheetLongerThanTheLimit", PieceField::Sheet, "1250x50000.1",
                            "не более 50000 мм"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
