// kvel-razv general, run in-process: its JSON object, its summary, and its exit statuses.
#include "general_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "outline_distance.h"
#include "pattern_engine.h"
#include "temp_folder.h"

namespace {

// What one in-process call leaves behind. The two streams are kept apart so that a test can ask
// that a refused call writes nothing to out and that a good one writes nothing to err.
struct CommandRun {
  // 0 when a pattern or the help was printed, even with a folding warning; 1 for a refused value;
  // 2 for a wrong call.
  int status;
  std::string out;
  std::string err;
};

// Takes the arguments that follow the word general, so args[0] is already an option and not a
// program name.
CommandRun General(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunGeneralCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// A closing newline adds no empty line, so "a\nb\n" gives two; the plain summary's count of ten
// lines rests on this. An empty line in the middle would be counted.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines that begin with `head` or with it lower-cased in its first letter ("Часть"/"часть").
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& head, const std::string& lower_head) {
  // The lower-case head comes from the caller because a Cyrillic letter takes two bytes in UTF-8,
  // and lowering single bytes would spoil it.
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    // One condition for both spellings takes a line once even when the two heads are equal, as
    // they are where a caller has a single spelling to look for.
    if (line.starts_with(head) || line.starts_with(lower_head)) found.push_back(line);
  }
  return found;
}

// Two decimals after a full stop, in any locale.
std::string Fixed2(double value) {
  // Ample for the sizes in use: 50000.00 takes eight characters.
  char text[32];
  // std::to_chars ignores the locale and writes no closing zero, so the string is cut at the
  // pointer it returns. 1172.8 becomes "1172.80".
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, end.ptr);
}

TEST(GeneralCommand, JsonIsThePatternObject) {
  const CommandRun run =
      General({"--Dv", "400", "--L1", "600", "--L2", "300", "--offset-y", "25", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto json = nlohmann::json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // clang-format off
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "area", "bend_lines", "bend_table", "blank", "cone_sector", "developed_L1",
                      "developed_L2", "fits_sheet", "folds_over", "height", "inputs",
                      "lower_edge_length", "lower_end", "marking_table", "masses",
                      "neutral_corner_radius", "neutral_diameter", "neutral_flat", "outline",
                      "parts", "rect_edge_length", "round_edge_length", "sheet_suggestion",
                      "triangles", "upper_edge_length", "upper_end", "width"}));
  // clang-format on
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
  // Every column of a batch's results sheet is here: the masses and the blank.
  EXPECT_EQ(json["masses"]["copper"].get<double>(), pattern.masses().copper);
  EXPECT_EQ(json["blank"]["width"].get<double>(), pattern.width());
  EXPECT_EQ(json["blank"]["area"].get<double>(), pattern.width() * pattern.height());
  EXPECT_EQ(json["blank"]["masses"]["steel"].get<double>(), pattern.blank_masses().steel);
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
  // Sharp corners take k at ratio 0.1: 0.1239·0.1 + 0.3151 = 0.32749. Both sides grow by 2·k·S =
  // 4·0.32749 = 1.30996.
  EXPECT_NEAR(json["developed_L1"].get<double>(), 601.30996, 1e-9);
  EXPECT_NEAR(json["developed_L2"].get<double>(), 401.30996, 1e-9);
  // The inner radius is 350/2 − 2 = 173, or 86.5 thicknesses; above 10 the table gives k = 0.5,
  // hence 346 + 2 = 348.
  EXPECT_NEAR(json["neutral_diameter"].get<double>(), 348, 1e-9);

  const auto defaults = nlohmann::json::parse(General({"--json"}).out);
  EXPECT_EQ(defaults["inputs"]["rect_reference"], "classic");
  EXPECT_EQ(defaults["inputs"]["round_reference"], "classic");
  EXPECT_NE(General({"--help"}).out.find("--rect-reference REF"), std::string::npos);
}

TEST(GeneralCommand, SummaryWithDefaultsIsTheInitialPiece) {
  const CommandRun run = General({});
  ASSERT_EQ(run.status, 0) << run.err;
  // Worded as the window words its figures.
  EXPECT_TRUE(run.out.starts_with("Ширина развертки: 1172.84 мм\n")) << run.out;
  // Dv 500 over 0.5 mm has k = 0.5, so Dn = 500 − 1 + 0.5 = 499.5 and π·499.5 = 1569.23.
  EXPECT_NE(run.out.find("π·Dn = 1569.23 мм"), std::string::npos) << run.out;
  // The note in brackets belongs to a number the engine chose; here no --divisions was passed.
  EXPECT_NE(run.out.find("Делений на четверть: 64 (выбрано для точности 0.05 мм)\n"),
            std::string::npos)
      << run.out;
}

TEST(GeneralCommand, PlainPieceHasNoPartLines) {
  const std::vector<std::string> lines = Lines(General({}).out);
  // An exact count, so a line added to the plain summary fails here even if its heading is none of
  // those looked for below.
  EXPECT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.back(), "Линий гиба на четверть: 4");
  for (const char* head : {"Швы", "Часть", "часть", "Масса части", "Всего", "Лист", "лист"}) {
    EXPECT_TRUE(LinesStartingWith(lines, head, head).empty()) << head;
  }
}

// Found when a piece between sharp rectangles printed «Линий гиба на четверть: 4»: it has four
// bend lines in all, its corner edges.
TEST(GeneralCommand, APieceBetweenSharpRectanglesCountsItsCornerEdges) {
  const std::vector<std::string> lines =
      Lines(General({"--upper", "rect", "--upper-L1", "100", "--upper-L2", "80"}).out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("Линий гиба: 4 (ребра углов), наибольший угол гиба "))
      << lines.back();
  // Rounded corners have fans of bend lines, counted per quarter.
  EXPECT_EQ(Lines(General({"--upper", "rect", "--upper-L1", "100", "--upper-L2", "80",
                           "--corner-radius", "20"})
                      .out)
                .back(),
            "Линий гиба на четверть: 4");
}

// Found when a small piece's area read «0.0000 кв. м».
TEST(GeneralCommand, AnAreaUnderATenThousandthOfASquareMetreIsInSquareMillimetres) {
  const std::vector<std::string> tiny = {"--S", "0.5",  "--H", "5",    "--Dv",
                                         "5",   "--L1", "5",   "--L2", "5"};
  std::vector<std::string> with_json = tiny;
  with_json.push_back("--json");
  const double area = nlohmann::json::parse(General(with_json).out)["area"].get<double>();
  ASSERT_LT(area, 100);
  const auto said = LinesStartingWith(Lines(General(tiny).out), "Площадь развертки: ", "area");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said.front(), "Площадь развертки: " + Fixed2(area) + " кв. мм");
}

// Each part is told once, on its own line, with its size, its copies and whether it fits the
// sheet, as the pattern's JSON gives them; the seams and the sheet's verdict are told once too.
TEST(GeneralCommand, EachPartIsPrintedOnceWithSizeCopiesAndSheetVerdict) {
  const std::vector<std::string> piece = {"--S", "1",    "--H", "300",  "--Dv",
                                          "400", "--L1", "600", "--L2", "300"};
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"four alike, all fit", {"--seams", "x+,y+,x-,y-", "--sheet", "1000x2000"}},
      {"two templates of two",
       {"--seams", "x+,y+,x-,y-", "--seam-allowance", "25/7", "--sheet", "500x500"}},
      {"one piece too long, halves suggested", {"--sheet", "1000x1000"}},
      {"no division helps", {"--seams", "x+,y+,x-,y-", "--sheet", "300x300"}},
      {"a sheet of a fraction", {"--seams", "x-,x+", "--sheet", "1250.5x2500"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = piece;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun run = General(args);
    ASSERT_EQ(run.status, 0) << run.err;
    args.push_back("--json");
    const auto json = nlohmann::json::parse(General(args).out);
    const auto& parts = json["parts"];
    const std::vector<std::string> lines = Lines(run.out);

    const auto seams = LinesStartingWith(lines, "Швы", "швы");
    ASSERT_EQ(seams.size(), 1u) << run.out;
    EXPECT_TRUE(seams[0].ends_with("; частей: " + std::to_string(parts.size()))) << seams[0];

    EXPECT_EQ(LinesStartingWith(lines, "Часть ", "часть ").size(), parts.size()) << run.out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const auto& part = parts[i];
      const std::string number = std::to_string(i + 1);
      const auto told =
          LinesStartingWith(lines, "Часть " + number + " (", "часть " + number + " (");
      ASSERT_EQ(told.size(), 1u) << run.out;
      const std::string& line = told[0];
      const std::string size = Fixed2(part["width"].get<double>()) + " × " +
                               Fixed2(part["height"].get<double>()) + " мм";
      EXPECT_NE(line.find(size), std::string::npos) << line << " / " << size;
      const std::string copies =
          !part["same_as"].is_null()
              ? "; как часть " + std::to_string(part["same_as"].get<int>() + 1)
          : part["copies"].get<int>() > 1 ? "; ×" + std::to_string(part["copies"].get<int>())
                                          : "";
      if (!copies.empty()) {
        EXPECT_NE(line.find(copies), std::string::npos) << line;
      }
      EXPECT_TRUE(line.ends_with(part["fits_sheet"].get<bool>() ? "; на лист помещается"
                                                                : "; на лист НЕ помещается"))
          << line;
      // Masses once for each template; a part cut as another has that one's.
      EXPECT_EQ(LinesStartingWith(lines, "Масса части " + number + ": ", "масса части").size(),
                part["same_as"].is_null() ? 1u : 0u);
    }

    // Allowances are spoken of only when there are some.
    const bool allowances =
        std::find(c.args.begin(), c.args.end(), "--seam-allowance") != c.args.end();
    EXPECT_EQ(run.out.find("припуск") != std::string::npos, allowances) << run.out;

    const auto sheet = LinesStartingWith(lines, "Лист ", "лист ");
    ASSERT_EQ(sheet.size(), 1u) << run.out;
    // The sheet as typed, its fractions too.
    std::string typed = c.args.back();
    typed.replace(typed.find('x'), 1, " × ");
    EXPECT_TRUE(sheet[0].starts_with("Лист " + typed + ": ")) << sheet[0];
    if (json["fits_sheet"].get<bool>()) {
      EXPECT_TRUE(sheet[0].ends_with(": все части помещаются")) << sheet[0];
    } else if (const auto& suggestion = json["sheet_suggestion"]; !suggestion.is_null()) {
      std::string seam_list;
      for (const auto& seam : suggestion["seams"]) {
        seam_list += (seam_list.empty() ? "" : ",") + seam.get<std::string>();
      }
      EXPECT_NE(sheet[0].find("«" + suggestion["preset"].get<std::string>() + "» (швы " +
                              seam_list + ")"),
                std::string::npos)
          << sheet[0];
    } else {
      EXPECT_NE(sheet[0].find("не помогает"), std::string::npos) << sheet[0];
    }
  }
}

TEST(GeneralCommand, DecimalCommaOrPoint) {
  const CommandRun run = General({"--S", "0,8", "--Dv", "400.5", "--offset-x", "-12,25", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["inputs"]["S"], 0.8);
  EXPECT_EQ(json["inputs"]["Dv"], 400.5);
  EXPECT_EQ(json["inputs"]["offset_x"], -12.25);
  // A text mixing both marks is no number, quoted as typed.
  EXPECT_TRUE(General({"--H", "1,000.5"}).err.starts_with("--H: «1,000.5» не является числом"));
}

TEST(GeneralCommand, FoldingPatternIsPrintedWithAWarning) {
  // A low piece whose round section lies four metres off to one side: its halves overlap.
  const CommandRun run = General({"--H", "5", "--Dv", "26", "--L1", "140", "--L2", "400",
                                  "--offset-x", "260", "--offset-y", "-4000", "--json"});
  // Folding is a warning and not a refusal: the pattern is still printed and the status stays 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(nlohmann::json::parse(run.out)["folds_over"], true);
  // The warning goes to err, which leaves out as JSON that parses.
  EXPECT_NE(run.err.find("накладывается сама на себя"), std::string::npos) << run.err;
}

// Divisions given that miss the target still build, saying how far the pattern is estimated to
// lie from the exact one; the estimate is checked against a pattern 128 times finer.
TEST(GeneralCommand, DivisionsThatMissTheTargetBuildWithTheEstimatedGap) {
  const std::vector<std::string> cases[] = {
      {"--divisions", "8"},
      {"--divisions", "4", "--corner-radius", "30", "--tilt-x", "30"},
  };
  for (const std::vector<std::string>& given : cases) {
    SCOPED_TRACE(given[1] + " divisions, " + std::to_string(given.size()) + " options");
    std::vector<std::string> args = given;
    args.push_back("--json");
    const CommandRun run = General(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const double estimate = json["estimated_gap"];
    const std::string warning = json["precision_warning"];
    EXPECT_TRUE(warning.starts_with("Внимание: при " + given[1] + " делениях")) << warning;
    EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
    args[1] = std::to_string(128 * std::stoi(given[1]));
    const auto fine = nlohmann::json::parse(General(args).out);
    const auto outline = [](const nlohmann::json& j) {
      std::vector<precise::Point2> points;
      for (const auto& p : j["outline"]) points.push_back({p[0], p[1]});
      return points;
    };
    const double gap = OutlineDistance(outline(json), outline(fine));
    EXPECT_GT(gap, precise::kPrecisionTarget);
    EXPECT_GT(estimate, gap / 2);
    EXPECT_LT(estimate, gap * 2);
  }
  // Divisions that reach the target give the estimate and no warning; chosen ones neither.
  const CommandRun enough = General({"--divisions", "256", "--json"});
  const auto json = nlohmann::json::parse(enough.out);
  EXPECT_LE(json["estimated_gap"].get<double>(), precise::kPrecisionTarget);
  EXPECT_TRUE(json["precision_warning"].is_null());
  EXPECT_EQ(enough.err, "");
  EXPECT_FALSE(nlohmann::json::parse(General({"--json"}).out).contains("estimated_gap"));
}

// A value refused names its option as typed, once, with the whole reason.
TEST(GeneralCommand, ValueErrorsNameTheOption) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--S", "x"}, "--S: «x» не является числом"},
      {{"--H", "0.5"}, "--H: высота перехода должна быть не менее 2·S = 1 мм"},
      {{"--divisions", "6"}, "--divisions:"},
      {{"--divisions", "0"}, "--divisions: делений на четверть должно быть от 1 до 4096"},
      {{"--bends", "2.5"}, "--bends:"},
      {{"--L1", "1e999"}, "--L1:"},
      // Beyond any real piece: refused by the field's limit, not blamed on the construction.
      {{"--Dv", "1e308"}, "--Dv: диаметр круглого сечения должен быть не более 50000 мм"},
      {{"--Dv", "1e6"}, "--Dv: диаметр круглого сечения должен быть не более 50000 мм"},
      {{"--H", "50000.5"}, "--H: высота перехода должна быть не более 50000 мм"},
      {{"--L2", "60000"}, "--L2: сторона прямоугольного сечения должна быть не более 50000 мм"},
      {{"--offset-x", "-50001"}, "--offset-x: смещение по модулю должно быть не более 50000 мм"},
      {{"--tilt-x", "70"}, "--tilt-x: наклон плоскости верхнего сечения должен быть"},
      {{"--upper", "rect", "--tilt-y", "61"}, "--tilt-y: наклон плоскости верхнего сечения"},
      {{"--lower", "round", "--tilt-x", "-60"}, "--tilt-x: наклон плоскости верхнего сечения"},
      {{"--S", "101"}, "--S: толщина материала должна быть не более 100 мм"},
      {{"--rect-reference", "inner"}, "--rect-reference: «inner»"},
      {{"--round-reference", "middle"}, "--round-reference: «middle»"},
      {{"--round-reference", "outside", "--S", "2", "--Dv", "4"}, "--Dv: размер между"},
      {{"--rect-reference", "outside", "--S", "2", "--L1", "3"}, "--L1: размер между"},
      {{"--sheet", "12x"}, "--sheet: «12x»: «» не является числом"},
      {{"--sheet", "1e9x1e9"}, "--sheet: каждая сторона листа должна быть не более 50000 мм"},
      {{"--rect-allowance", "1e9"}, "--rect-allowance: припуск должен быть не более 1000 мм"},
      {{"--S", "1", "--H", "600", "--Dv", "900", "--L1", "1600", "--L2", "1000", "--seams",
        "x+,y+,x-,y-", "--round-allowance", "1000"},
       "--round-allowance: припуск 1000 мм слишком широк"},
      // Kinds of end: one that does not exist, a field of a kind not asked for, an end too small,
      // a tilted plane through the other end, a seam a pairing does not have.
      {{"--lower", "oval"}, "--lower: «oval» — нет такого вида сечения"},
      {{"--lower", "round", "--L1", "100"}, "--L1: задается только при lower = rect"},
      {{"--corner-radius", "5", "--lower", "round"}, "--corner-radius: задается только при lower"},
      {{"--upper-L1", "100"}, "--upper-L1: задается только при upper = rect"},
      {{"--upper", "rect", "--flat", "30"}, "--flat: задается только при upper = round"},
      {{"--lower", "round", "--lower-D", "1"}, "--lower-D: диаметр нижнего круглого сечения"},
      {{"--upper", "rect", "--upper-L2", "4"}, "--upper-L2: сторона прямоугольного сечения"},
      {{"--upper", "rect", "--upper-corner-radius", "90"}, "--upper-corner-radius: радиус"},
      {{"--upper", "rect", "--upper-L1", "900", "--H", "100", "--tilt-x", "45"},
       "--tilt-x: при таком наклоне"},
      {{"--lower", "round", "--seams", "x+,x+y+/y+"}, "--seams: «x+y+/y+» — у перехода"},
  };
  for (const auto& c : cases) {
    const CommandRun run = General(c.args);
    EXPECT_EQ(run.status, 1) << c.args[0] << " " << c.args[1];
    EXPECT_TRUE(run.err.starts_with(c.error)) << run.err;
    // One line, the option named once.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.find(c.args[c.args.size() - 2] + ":", 1), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.args[0];
  }
  const CommandRun at_limit = General({"--L1", "50000", "--divisions", "4"});
  EXPECT_EQ(at_limit.status, 0) << at_limit.err;
}

// Each kind of end gives its own neutral sizes; keys of an end the piece does not have are null.
TEST(GeneralCommand, JsonNamesBothEndsAndNullsWhatTheirKindsLack) {
  const CommandRun cone = General({"--lower", "round", "--lower-D", "400", "--lower-flat", "50",
                                   "--round-reference", "neutral", "--divisions", "8", "--json"});
  ASSERT_EQ(cone.status, 0) << cone.err;
  const auto json = nlohmann::json::parse(cone.out);
  EXPECT_EQ(json["lower_end"], nlohmann::json({{"kind", "round"}, {"D", 400.0}, {"F", 50.0}}));
  EXPECT_EQ(json["upper_end"]["kind"], "round");
  EXPECT_EQ(json["inputs"]["lower"], "round");
  EXPECT_EQ(json["inputs"]["lower_D"], 400.0);
  for (const char* key : {"L1", "L2", "corner_radius", "upper_L1", "upper_corner_radius"}) {
    EXPECT_TRUE(json["inputs"][key].is_null()) << key;
  }
  for (const char* key :
       {"developed_L1", "developed_L2", "neutral_corner_radius", "rect_edge_length"}) {
    EXPECT_TRUE(json[key].is_null()) << key;
  }
  EXPECT_EQ(json["upper_edge_length"], json["round_edge_length"]);
  EXPECT_GT(json["lower_edge_length"].get<double>(), 0);

  const CommandRun hopper = General({"--upper", "rect", "--upper-L1", "120", "--upper-L2", "90",
                                     "--upper-corner-radius", "10", "--json"});
  ASSERT_EQ(hopper.status, 0) << hopper.err;
  const auto top = nlohmann::json::parse(hopper.out);
  EXPECT_EQ(top["upper_end"]["kind"], "rect");
  EXPECT_EQ(top["lower_end"]["L1"], top["developed_L1"]);
  for (const char* key : {"neutral_diameter", "neutral_flat", "round_edge_length"}) {
    EXPECT_TRUE(top[key].is_null()) << key;
  }
  EXPECT_TRUE(top["inputs"]["Dv"].is_null());
  EXPECT_EQ(top["lower_edge_length"], top["rect_edge_length"]);
}

// A wrong call names the option and what is wrong in one line, then where the help is.
TEST(GeneralCommand, WrongCallNamesTheOption) {
  // Unlike the value errors, these messages are compared whole, with the command's name before
  // them and the help hint after.
  const struct {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {{"--unknown", "1"}, "неизвестный параметр --unknown"},
      {{"--S"}, "у параметра --S нет значения"},
      {{"--S", "1", "--S", "2"}, "параметр --S задан дважды"},
      {{"--json", "--json"}, "параметр --json задан дважды"},
      {{"--pdf", "x.pdf", "--paper", "B5"},
       "неизвестная бумага «B5» у параметра --paper: A4, A3, A2, A1, A0 или fit"},
      {{"--paper", "A4"}, "параметр --paper относится к шаблону PDF и требует --pdf"},
      {{"--dxf", ""}, "у параметра --dxf пустое имя файла"},
      {{"300"}, "лишний аргумент «300»"},
      {{"--dxf-lines"}, "параметр --dxf-lines относится к файлу DXF и требует --dxf"},
  };
  for (const auto& c : cases) {
    const CommandRun run = General(c.args);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, std::string("kvel-razv general: ") + c.line +
                           "\nСправка: kvel-razv general --help\n");
    EXPECT_EQ(run.out, "");
  }
  // Help that was asked for is a result: it goes to out with status 0, and err stays empty.
  const CommandRun help = General({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Использование: kvel-razv general")) << help.out;
  EXPECT_EQ(help.err, "");
}

}  // namespace

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class GeneralPieceFile : public TempFolderTest {};

// A piece saved with --save-piece and read with --piece is the piece of the call: the same JSON
// object; an option beside --piece overrides the file's field, and the file saved again then
// differs in that field alone.
TEST_F(GeneralPieceFile, SavedPieceReadsBackAsTheCallAndOptionsBesideItOverride) {
  const std::vector<std::string> piece = {
      "--S",        "1",     "--H",     "300",   "--lower",          "round",
      "--lower-D",  "400,5", "--upper", "rect",  "--upper-L1",       "200",
      "--upper-L2", "150",   "--seams", "y+,y-", "--seam-allowance", "25/7",
      "--tilt-x",   "5"};
  std::vector<std::string> save = piece;
  save.insert(save.end(), {"--save-piece", "p.kvel", "--json"});
  const CommandRun saved = General(save);
  ASSERT_EQ(saved.status, 0) << saved.err;
  const CommandRun read = General({"--piece", "p.kvel", "--json"});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, saved.out);
  const CommandRun changed = General({"--piece", "p.kvel", "--H", "350", "--save-piece", "q.kvel"});
  ASSERT_EQ(changed.status, 0) << changed.err;
  const nlohmann::json p = nlohmann::json::parse(FileText("p.kvel"));
  nlohmann::json q = nlohmann::json::parse(FileText("q.kvel"));
  EXPECT_EQ(q["inputs"]["H"], 350.0);
  q["inputs"]["H"] = 300.0;
  EXPECT_EQ(q, p);
  // An option of another kind changes the kind; the file's fields of the old kind are not read.
  const CommandRun rectangle = General({"--piece", "p.kvel", "--lower", "rect", "--L1", "500"});
  EXPECT_EQ(rectangle.status, 0) << rectangle.err;
}

// Found when a file's largest bend angle silently dropped the --bends given beside it.
TEST_F(GeneralPieceFile, BendsBesideAFileWithALargestBendAngleTakeItsPlace) {
  ASSERT_EQ(General({"--max-bend-angle", "15", "--save-piece", "p.kvel"}).status, 0);
  const std::vector<std::string> lines = Lines(General({"--piece", "p.kvel", "--bends", "2"}).out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Линий гиба на четверть: 2");
  EXPECT_EQ(Lines(General({"--piece", "p.kvel"}).out).back(),
            "Линий гиба на четверть: 6 (выбрано для угла гиба не больше 15°; наибольший 13.91°)");
}

// The piece file is one of the call's files: when another cannot be written, neither is it.
TEST_F(GeneralPieceFile, IsWrittenAllOrNoneWithTheOtherFiles) {
  const CommandRun run = General({"--save-piece", "p.kvel", "--dxf", "нет папки/p.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("нет папки/p.dxf"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists("p.kvel"));
  const CommandRun both = General({"--save-piece", "p.kvel", "--dxf", "p.dxf"});
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_TRUE(std::filesystem::exists("p.kvel") && std::filesystem::exists("p.dxf"));
  // One file named twice is a wrong call.
  EXPECT_EQ(General({"--save-piece", "p.dxf", "--dxf", "p.dxf"}).status, 2);
  // The standard output carries the piece file alone, as it carries any other file.
  const CommandRun out = General({"--H", "250", "--save-piece", "-"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, FileText("p.kvel").replace(FileText("p.kvel").find("300.0"), 5, "250.0"));
}

// A file that is no piece stops the call with its message and exit 1, writing nothing.
TEST_F(GeneralPieceFile, ABadFileExitsOneNamingIt) {
  std::ofstream("bad.kvel") << R"({"format": "kvel-piece", "version": 1, "inputs": {"Hh": 1}})";
  const CommandRun run = General({"--piece", "bad.kvel", "--dxf", "p.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Файл «bad.kvel»: ключ «inputs»: неизвестное поле «Hh»"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists("p.dxf"));
}

}  // namespace
