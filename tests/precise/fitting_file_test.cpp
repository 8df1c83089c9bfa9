// An elbow's or offset's piece file, each way such a file is refused by its key, and the fitting's
// sketch against the closed form: the heel drawn in the elevation as long as the pieces' heels,
// an offset's centre line ending its run L along and its offset O up.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "elbow_fields.h"
#include "fitting_fields.h"
#include "fitting_sketch.h"
#include "piece_file.h"

namespace {

using precise::FittingKind;
using precise::PieceFileError;

std::string FittingFile(const std::string& fitting, const std::string& inputs) {
  return R"({"format": "kvel-piece", "version": 1, "fitting": ")" + fitting + R"(", "inputs": {)" +
         inputs + "}}";
}

precise::FittingInput Input(FittingKind kind,
                            const std::vector<std::pair<std::string, std::string>>& given) {
  return precise::ReadFittingInput(kind, given);
}

TEST(FittingFile, HoldsTheFieldsOfItsKindAndShapeByTheirJsonKeys) {
  const nlohmann::json elbow = nlohmann::json::parse(precise::FittingFileText(
      Input(FittingKind::Elbow, {{"--alternate", ""}, {"--joint-allowance", "5/2"}})));
  EXPECT_EQ(elbow["fitting"], "elbow");
  const nlohmann::json& in = elbow["inputs"];
  EXPECT_EQ(in["alternate"], true);
  EXPECT_EQ(in["joint_allowance"], nlohmann::json::array({5.0, 2.0}));
  EXPECT_EQ(in["pieces"], 5);
  EXPECT_FALSE(in.contains("W"));
  EXPECT_FALSE(in.contains("offset"));
  const nlohmann::json offset = nlohmann::json::parse(precise::FittingFileText(
      Input(FittingKind::Offset, {{"--shape", "rect"}, {"--angle", "30"}, {"--radius", "300"}})));
  EXPECT_EQ(offset["fitting"], "offset");
  EXPECT_TRUE(offset["inputs"]["length"].is_null());
  EXPECT_EQ(offset["inputs"]["angle"], 30.0);
  EXPECT_EQ(offset["inputs"]["offset"], 300.0);
  EXPECT_TRUE(offset["inputs"].contains("W"));
  EXPECT_FALSE(offset["inputs"].contains("D"));
}

// Saved, read and saved again: the same bytes, under either decimal mark of the messages.
TEST(FittingFile, ReadsBackToTheSameBytes) {
  const std::vector<precise::FittingInput> inputs = {
      Input(FittingKind::Elbow, {}),
      Input(FittingKind::Elbow, {{"--D", "250.125"},
                                 {"--seam", "side"},
                                 {"--alternate", ""},
                                 {"--seam-allowance", "7/0.5"},
                                 {"--reference", "outside"}}),
      Input(FittingKind::Elbow,
            {{"--shape", "rect"}, {"--W", "0.1e3"}, {"--B", "333.3"}, {"--radius", "61"}}),
      Input(FittingKind::Offset, {{"--D", "200"}, {"--radius", "300"}, {"--pieces", "4"}}),
      Input(FittingKind::Offset, {{"--angle", "22.5"}, {"--offset", "120"}}),
  };
  for (const char mark : {'.', ','}) {
    for (const precise::FittingInput& input : inputs) {
      const std::string text = precise::FittingFileText(input);
      const precise::AnyPieceFromFile read = precise::ReadAnyPieceFileText(text, "a.kvel", mark);
      EXPECT_EQ(read.kind, input.kind);
      EXPECT_EQ(precise::FittingFileText(read.fitting), text) << text;
    }
  }
}

struct BadFittingFile {
  const char* name;
  std::string text;
  const char* says;
};

class BadFittingFiles : public testing::TestWithParam<BadFittingFile> {};

TEST_P(BadFittingFiles, AreRefusedNamingTheFileAndTheKey) {
  try {
    precise::ReadAnyPieceFileText(GetParam().text, "колено.kvel", '.');
    FAIL() << "read";
  } catch (const PieceFileError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("Файл «колено.kvel»: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_EQ(message.find("--"), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FittingFile, BadFittingFiles,
    testing::Values(
        BadFittingFile{"UnknownFitting", FittingFile("tee", ""), "«fitting»"},
        BadFittingFile{"OffsetKeyInAnElbow", FittingFile("elbow", R"("offset": 300)"),
                       "неизвестное поле «offset»"},
        BadFittingFile{"TransitionKeyInAnElbow", FittingFile("elbow", R"("H": 300)"), "«H»"},
        BadFittingFile{"RadiusAsText", FittingFile("elbow", R"("radius": "450")"),
                       "«radius»: значение должно быть числом"},
        BadFittingFile{"PiecesWithFraction", FittingFile("elbow", R"("pieces": 4.5)"),
                       "«pieces»: значение должно быть целым"},
        BadFittingFile{"SwitchAsNumber", FittingFile("elbow", R"("alternate": 1)"),
                       "«alternate»: значение должно быть true или false"},
        BadFittingFile{"UnknownSeam", FittingFile("elbow", R"("seam": "top")"), "«seam»"},
        BadFittingFile{"RectangleSideOfARoundElbow", FittingFile("elbow", R"("W": 400)"), "«W»"},
        BadFittingFile{"ThroatFolds", FittingFile("elbow", R"("D": 300, "radius": 100)"),
                       "«radius»: радиус колена по оси должен быть больше"},
        BadFittingFile{"OneAllowanceForTwo", FittingFile("elbow", R"("seam_allowance": [1])"),
                       "«seam_allowance»"},
        BadFittingFile{"RunTooShort", FittingFile("offset", R"("offset": 300, "length": 100)"),
                       "«length»: смещение 300 мм"},
        BadFittingFile{"RunAndAngleBoth", FittingFile("offset", R"("length": 700, "angle": 30)"),
                       "«angle»"},
        BadFittingFile{"OffsetAsText", FittingFile("offset", R"("offset": "300")"),
                       "«offset»: значение должно быть числом"}),
    [](const auto& info) { return std::string(info.param.name); });

// A transition's reader names an elbow's file for what it is.
TEST(FittingFile, IsNoTransition) {
  try {
    precise::ReadPieceFileText(FittingFile("elbow", ""), "a.kvel", '.');
    FAIL() << "read";
  } catch (const PieceFileError& error) {
    EXPECT_NE(std::string(error.what()).find("«fitting»"), std::string::npos) << error.what();
  }
}

double PolylineLength(const std::vector<precise::Point2>& points) {
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  }
  return length;
}

// Each piece's heel runs straight between its two joints, so the elevation's heel is as long as
// the pieces' heels on the neutral layer, each as often as the elbow takes it.
TEST(FittingSketch, HeelIsAsLongAsThePiecesHeels) {
  for (const auto& given : std::vector<std::vector<std::pair<std::string, std::string>>>{
           {},
           {{"--angle", "45"}, {"--pieces", "3"}, {"--radius", "200"}, {"--D", "150"}},
           {{"--angle", "180"}, {"--pieces", "12"}, {"--radius", "900"}},
           {{"--pieces", "2"}, {"--angle", "30"}}}) {
    const precise::Fitting fitting = precise::BuildFitting(Input(FittingKind::Elbow, given), '.');
    double heels = 0;
    for (const precise::FittingPiece& piece : fitting.pieces) {
      heels += piece.count * piece.heel_length;
    }
    const precise::FittingSketch sketch = precise::SketchOfFitting(fitting, '.');
    double longest = 0;
    int joints = 0;
    for (const precise::SketchLine& line : sketch.elevation.lines) {
      if (line.stroke == precise::SketchStroke::Outline) {
        longest = std::max(longest, PolylineLength(line.points));
      }
      if (line.stroke == precise::SketchStroke::Joint) ++joints;
    }
    EXPECT_NEAR(longest, heels, 1e-6 * heels);
    EXPECT_EQ(joints, fitting.input.pieces + 1);  // the two ends and each joint between pieces
  }
}

// The two elbows and the straight between them carry the duct its run along and its offset up.
TEST(FittingSketch, OffsetEndsItsRunAlongAndItsOffsetUp) {
  for (const auto& given : std::vector<std::vector<std::pair<std::string, std::string>>>{
           {{"--D", "200"}, {"--radius", "300"}},
           {{"--shape", "rect"}, {"--radius", "300"}, {"--offset", "150"}, {"--length", "900"}},
           {{"--angle", "60"}, {"--offset", "700"}, {"--radius", "250"}, {"--D", "120"}}}) {
    const precise::Fitting fitting = precise::BuildFitting(Input(FittingKind::Offset, given), '.');
    const precise::FittingSketch sketch = precise::SketchOfFitting(fitting, '.');
    const precise::SketchLine* centre = nullptr;
    for (const precise::SketchLine& line : sketch.elevation.lines) {
      if (line.stroke == precise::SketchStroke::CentreLine) centre = &line;
    }
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->points.front().x, 0, 1e-9);
    EXPECT_NEAR(centre->points.back().x, fitting.length, 1e-6);
    EXPECT_NEAR(centre->points.back().y, fitting.offset, 1e-6);
  }
}

}  // namespace
