// With the default seam and no allowance the pattern is one piece: the JSON object's values and
// the DXF file, byte for byte, against pinned files.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "dxf_export.h"
#include "general_command.h"
#include "pattern_engine.h"

namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(KVEL_PRECISE_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The first line where two texts differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string p, q;
  for (int line = 1; std::getline(x, p) && std::getline(y, q); ++line) {
    if (p != q) return "line " + std::to_string(line) + ": \"" + p + "\" against \"" + q + "\"";
  }
  return "lengths differ";
}

TEST(DefaultSeam, KeepsTheJsonValuesAndTheDxfFileOfBefore) {
  const std::vector<std::string> args = {"--S",  "1",   "--H",  "300", "--Dv",        "400",
                                         "--L1", "600", "--L2", "300", "--divisions", "4"};
  std::vector<std::string> json_args = args;
  json_args.push_back("--json");
  std::ostringstream out, err;
  ASSERT_EQ(RunGeneralCommand(json_args, out, err), 0) << err.str();
  const auto now = nlohmann::json::parse(out.str());
  const auto before = nlohmann::json::parse(ReadFixture("default_seam.json"));
  for (const auto& [key, value] : before.items()) {
    if (key == "inputs") {
      for (const auto& [name, input] : value.items()) EXPECT_EQ(now["inputs"][name], input) << name;
    } else {
      EXPECT_EQ(now[key], value) << key;
    }
  }

  precise::PieceInput piece;
  piece.S = 1;
  piece.H = 300;
  piece.Dv = 400;
  piece.L1 = 600;
  piece.L2 = 300;
  piece.divisions = 4;
  // The fixture predates the round edge's arcs: the straight-segment form is the one to compare.
  const std::string dxf =
      exports::DxfText(precise::BuildFlatPattern(piece), exports::DxfCurves::Lines);
  const std::string expected = ReadFixture("default_seam.dxf");
  EXPECT_TRUE(dxf == expected) << FirstDifference(dxf, expected);
}

}  // namespace
