// Piece files: what one holds, and each way a file can fail to be a piece, refused with a message
// that names the file and the key.
#include "piece_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "piece_fields.h"

namespace {

using precise::PieceFileError;

// The keys the file holds under "inputs" are those `general --json` gives under its own, and only
// the fields the piece's kinds use.
TEST(PieceFile, HoldsTheFieldsOfThePiecesKindsByTheirJsonKeys) {
  precise::PieceInput cone;
  cone.lower = precise::EndKind::Round;
  const nlohmann::json file = nlohmann::json::parse(precise::PieceFileText(cone));
  EXPECT_EQ(file["format"], "kvel-piece");
  EXPECT_EQ(file["version"], 1);
  EXPECT_EQ(file["fitting"], "transition");
  // Both directions are checked: a field that applies must be present, and one that does not, such
  // as L1 under a round lower end, must be absent.
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    EXPECT_EQ(file["inputs"].contains(row.name), precise::FieldApplies(cone, row.field))
        << row.name;
  }
  EXPECT_EQ(file["inputs"]["lower"], "round");
  EXPECT_EQ(file["inputs"]["seams"], nlohmann::json::array({"x-"}));
  // An unset sheet is written as null, not left out.
  EXPECT_TRUE(file["inputs"]["sheet"].is_null());
}

// A field left out keeps its default; one given overrides it.
TEST(PieceFile, AFieldLeftOutKeepsItsDefault) {
  const precise::PieceFromFile read = precise::ReadPieceFileText(
      R"({"format": "kvel-piece", "version": 1, "inputs": {"H": 250, "seams": ["x+", "x-"]}})",
      "a.kvel", '.');
  EXPECT_EQ(read.piece.H, 250);
  // Compared with a fresh piece, not with a figure, so the test still holds if the default
  // changes.
  EXPECT_EQ(read.piece.S, precise::PieceInput{}.S);
  EXPECT_EQ(read.piece.seams, (std::vector<std::string>{"x+", "x-"}));
  // The list tells a field left out from one given its default value, which the piece alone could
  // not. The comparison depends on order: H, then the seams.
  EXPECT_EQ(read.given,
            (std::vector<precise::PieceField>{precise::PieceField::H, precise::PieceField::Seams}));
}

struct BadFile {
  const char* name;
  std::string text;
  const char* says;  // besides the file's name
};

class BadPieceFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadPieceFiles, AreRefusedNamingTheFileAndTheKey) {
  try {
    // The text comes from the case, so no such file need exist. The name has a folder, a space and
    // Cyrillic letters, and all must reach the message unchanged.
    precise::ReadPieceFileText(GetParam().text, "заказ 7/переход.kvel", ',');
    FAIL() << "read";
  } catch (const PieceFileError& error) {
    const std::string message = error.what();
    // Searching backwards from position 0 can match only at the start, so this requires the
    // message to begin with the file's name.
    EXPECT_EQ(message.rfind("Файл «заказ 7/переход.kvel»: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  }
}

// Puts the fields inside a valid header, so that a case built with it is refused for its fields
// and not for its format or version.
std::string Inputs(const std::string& inside) {
  return R"({"format": "kvel-piece", "version": 1, "inputs": {)" + inside + "}}";
}

// Each case expects words particular to its own fault, so a refusal for another reason does not
// pass. UnknownTopKey also lacks inputs, yet must be refused for the key. TooLarge is one byte
// over the limit and all spaces, which is not JSON either, so the size has to be reported first.
// HeightUnderTwoThicknesses has H = 3 against twice S = 4.
INSTANTIATE_TEST_SUITE_P(
    PieceFile, BadPieceFiles,
    testing::Values(
        BadFile{"NotJson", "S = 1", "не JSON"}, BadFile{"Empty", "", "не JSON"},
        BadFile{"NotAnObject", "[1, 2]", "объект JSON"},
        BadFile{"AnotherFormat", R"({"format": "other", "version": 1, "inputs": {}})", "«format»"},
        BadFile{"NoVersion", R"({"format": "kvel-piece", "inputs": {}})", "«version»"},
        BadFile{"LaterVersion", R"({"format": "kvel-piece", "version": 2, "inputs": {}})",
                "версия формата 2 новее"},
        BadFile{"AnotherFitting",
                R"({"format": "kvel-piece", "version": 1, "fitting": "elbow", "inputs": {}})",
                "«fitting»"},
        BadFile{"UnknownTopKey", R"({"format": "kvel-piece", "version": 1, "colour": 1})",
                "«colour»"},
        BadFile{"NoInputs", R"({"format": "kvel-piece", "version": 1})", "«inputs»"},
        BadFile{"UnknownField", Inputs(R"("Diameter": 500)"), "«Diameter»"},
        BadFile{"KeyInAnotherCase", Inputs(R"("h": 500)"), "«h»"},
        BadFile{"LengthAsText", Inputs(R"("H": "300")"), "«H»: значение должно быть числом"},
        BadFile{"CountWithFraction", Inputs(R"("bends": 2.5)"),
                "«bends»: значение должно быть целым"},
        BadFile{"KindAsNumber", Inputs(R"("lower": 1)"), "«lower»: значение должно быть строкой"},
        BadFile{"SeamsAsText", Inputs(R"("seams": "x-")"), "«seams»: значение должно быть списком"},
        BadFile{"OneNumberForTwo", Inputs(R"("sheet": [1250])"), "«sheet»"},
        BadFile{"UnknownKind", Inputs(R"("upper": "oval")"), "«upper»"},
        BadFile{"HeightUnderTwoThicknesses", Inputs(R"("S": 2, "H": 3)"), "«H»: высота перехода"},
        BadFile{"FieldOfAnEndThePieceHasNot", Inputs(R"("lower": "round", "L1": 400)"), "«L1»"},
        BadFile{"UnknownSeam", Inputs(R"("seams": ["x-", "z+"])"), "«seams»"},
        BadFile{"TooLarge", std::string(precise::kMaxPieceFileBytes + 1, ' '), "больше 1 МБ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PieceFile, AFileThatCannotBeReadIsNamed) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  // Two failures with different messages: a name absent from the temporary folder, and the folder
  // itself, which exists but cannot be read as a file.
  for (const auto& [path, says] :
       {std::pair{(folder / "нет такого.kvel").string(), "нет такого файла"},
        {folder.string(), "не читается"}}) {
    try {
      precise::ReadPieceFile(path, '.');
      FAIL() << path;
    } catch (const PieceFileError& error) {
      // The path in its quotes and the reason must stand together; what comes before them is not
      // checked here.
      EXPECT_NE(std::string(error.what()).find("«" + path + "»: " + says), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
