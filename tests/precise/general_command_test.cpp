// kvel-razv general, run in-process: its JSON object, its summary, and its exit statuses.
#include "general_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "pattern_engine.h"

namespace {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun General(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunGeneralCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(GeneralCommand, JsonIsThePatternObject) {
  const CommandRun run =
      General({"--Dv", "400", "--L1", "600", "--L2", "300", "--offset-y", "25", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto json = nlohmann::json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"area", "bend_lines", "developed_L1", "developed_L2",
                                            "folds_over", "height", "inputs", "neutral_diameter",
                                            "outline", "round_edge_length", "triangles", "width"}));
  EXPECT_EQ(json["inputs"]["Dv"], 400.0);
  EXPECT_EQ(json["inputs"]["offset_y"], 25.0);
  EXPECT_EQ(json["inputs"]["bends"], 4);

  // The numbers read back as the engine's own doubles.
  precise::PieceInput piece;
  piece.Dv = 400;
  piece.L1 = 600;
  piece.L2 = 300;
  piece.offset_y = 25;
  const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
  EXPECT_EQ(json["inputs"]["divisions"], pattern.divisions());
  EXPECT_EQ(json["width"].get<double>(), pattern.width());
  EXPECT_EQ(json["area"].get<double>(), pattern.area());
  ASSERT_EQ(json["outline"].size(), pattern.outline().size());
  EXPECT_EQ(json["outline"][5][1].get<double>(), pattern.outline()[5].y);
  EXPECT_EQ(json["triangles"].size(), pattern.triangles().size());
  EXPECT_EQ(json["triangles"][0]["space"][0].size(), 3u);
}

TEST(GeneralCommand, ReferencesAreInputsAndTheNeutralSizesAreGiven) {
  // 600 × 400 inside and Ø350 outside over 2 mm: sides + 2·0.32749·2, diameter 350 − 4 + 2·0.5·2.
  const CommandRun run =
      General({"--S", "2", "--Dv", "350", "--L1", "600", "--L2", "400", "--rect-reference",
               "inside", "--round-reference", "outside", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["inputs"]["rect_reference"], "inside");
  EXPECT_EQ(json["inputs"]["round_reference"], "outside");
  EXPECT_NEAR(json["developed_L1"].get<double>(), 601.30996, 1e-9);
  EXPECT_NEAR(json["developed_L2"].get<double>(), 401.30996, 1e-9);
  EXPECT_NEAR(json["neutral_diameter"].get<double>(), 348, 1e-9);

  const auto defaults = nlohmann::json::parse(General({"--json"}).out);
  EXPECT_EQ(defaults["inputs"]["rect_reference"], "classic");
  EXPECT_EQ(defaults["inputs"]["round_reference"], "classic");
  EXPECT_NE(General({"--help"}).out.find("--rect-reference REF"), std::string::npos);
}

TEST(GeneralCommand, SummaryWithDefaultsIsTheInitialPiece) {
  const CommandRun run = General({});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("width = 1172.8"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("pi*Dn = 1569.23 mm"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(automatic)"), std::string::npos) << run.out;
}

TEST(GeneralCommand, FoldingPatternIsPrintedWithAWarning) {
  // A low piece whose round section lies four metres off to one side: its halves overlap.
  const CommandRun run = General({"--H", "5", "--Dv", "26", "--L1", "140", "--L2", "400",
                                  "--offset-x", "260", "--offset-y", "-4000", "--json"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(nlohmann::json::parse(run.out)["folds_over"], true);
  EXPECT_NE(run.err.find("накладывается сама на себя"), std::string::npos) << run.err;
}

TEST(GeneralCommand, ExitStatuses) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* error_part;  // nullptr: a run that says nothing on stderr
  } cases[] = {
      {{"--S", "x"}, 1, "S: «x» не является числом"},
      {{"--H", "0.5"}, 1, "H:"},
      {{"--divisions", "6"}, 1, "divisions:"},
      {{"--divisions", "0"}, 1, "divisions:"},
      {{"--bends", "2.5"}, 1, "bends:"},
      {{"--L1", "1e999"}, 1, "L1:"},
      {{"--rect-reference", "inner"}, 1, "rect_reference: «inner»"},
      {{"--round-reference", "middle"}, 1, "round_reference: «middle»"},
      {{"--round-reference", "outside", "--S", "2", "--Dv", "4"}, 1, "Dv: размер между"},
      {{"--rect-reference", "outside", "--S", "2", "--L1", "3"}, 1, "L1: размер между"},
      {{"--unknown", "1"}, 2, "Usage"},
      {{"--S"}, 2, "Usage"},
      {{"--divisions", "8", "--bends", "8"}, 0, nullptr},
  };
  for (const auto& c : cases) {
    const CommandRun run = General(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    if (c.error_part == nullptr) {
      EXPECT_EQ(run.err, "") << c.args[0];
      EXPECT_NE(run.out, "") << c.args[0];
    } else {
      EXPECT_NE(run.err.find(c.error_part), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "") << c.args[0];
    }
  }
}

}  // namespace
