// Batch work on a table of records: each row's result, its files only when it is ok, and nothing
// written outside the output folder, whatever the names say.
#include "batch_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "pattern_engine.h"
#include "piece_columns.h"
#include "results_sheet.h"

namespace {

namespace fs = std::filesystem;
using batch::RowResult;

// A stand-in cutting file: enough to see which files were written, through the same whole-file
// writer the real formats use.
batch::PatternFormat FakeFormat(const std::string& extension) {
  return {extension,
          [extension](const precise::FlatPattern& pattern, const exports::DrawingLayout&,
                      const std::string& path) -> std::optional<std::string> {
            if (WriteFileAtomically(path, extension + " " + std::to_string(pattern.width()))) {
              return "cannot write " + path;
            }
            return std::nullopt;
          }};
}

// A fresh folder for each test; the output folder is one level inside it, so that a file escaping
// the output folder shows up beside it.
class BatchRun : public testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("kvel-batch-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    out_ = root_ / "out";
    fs::create_directories(out_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<RowResult> Run(const std::string& csv, std::vector<batch::PatternFormat> formats) {
    batch::PatternFiles files(out_, std::move(formats));
    return batch::RunBatch(batch::ReadCsv(csv), files);
  }

  // Every file under the test's folder, relative to it.
  std::set<std::string> FilesUnderRoot() const {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (!entry.is_directory()) found.insert(fs::relative(entry.path(), root_).string());
    }
    return found;
  }

  fs::path root_;
  fs::path out_;
};

// The window's initial piece, and a piece folding over itself (a thin round section far beside
// the rectangle): S, H, Dv, L1, L2 and the offsets.
const std::string kGood = "0.5,300,500,160,200";
const std::string kFolds = "0.5,5,26,140,400,260,-4000";
const std::string kHeader = "name,S,H,Dv,L1,L2,offset_x,offset_y\n";

struct RowCase {
  std::string record;  // name,S,H,Dv,L1,L2
  bool ok;
  std::string message_part;  // in the row's message
};

TEST_F(BatchRun, EachRowStandsOnItsOwnAndOnlyOkRowsWriteFiles) {
  const std::vector<RowCase> rows = {
      {"good," + kGood, true, ""},
      {"bad-number,0.5,3x0,500,160,200", false, "H:"},
      {"missing-field,0.5,,500,160,200", false, "H: нет значения"},
      {"short-record,0.5,300", false, "Dv: нет значения"},
      {"long-record," + kGood + ",0,0,7", false, "полей"},
      {"rule-broken,0.05,300,500,160,200", false, "S:"},
      {"../x," + kGood, false, "разделитель пути"},
      {"a/b," + kGood, false, "разделитель пути"},
      {"/tmp/abs," + kGood, false, "разделитель пути"},
      // Without a name a row is named after its piece, as the window names its files.
      {"," + kGood, true, ""},
      {"..," + kGood, false, "не может быть именем файла"},
      {"\"bell\x07\"," + kGood, false, "управляющий символ"},
      {"\"two\nlines\"," + kGood, false, "управляющий символ"},
      {"good," + kGood, false, "уже было"},
      {"bad-number,0.5,300,500,160,200", false, "уже было"},
      {"folds," + kFolds, false, "накладывается"},
      {"second good," + kGood, true, ""},
      {"  trimmed  ," + kGood, true, ""},
      {"   ," + kGood, false, "имя «500x300x160x200x0.5» уже было"},
      {"   ," + kGood + ",50,0", true, ""},
      // A row without a name whose piece does not read says why the piece does not read.
      {",0.5,3x0,500,160,200", false, "H: «3x0»"},
  };
  std::string csv = kHeader;
  for (const RowCase& row : rows) csv += row.record + "\n";
  csv += ",,,,,,,\n";  // an empty spreadsheet row: no piece, no result

  const std::vector<RowResult> results = Run(csv, {FakeFormat("dxf"), FakeFormat("svg")});

  ASSERT_EQ(results.size(), rows.size());
  std::set<std::string> expected_files;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowResult& result = results[i];
    SCOPED_TRACE(rows[i].record);
    EXPECT_EQ(result.ok, rows[i].ok) << result.message;
    EXPECT_NE(result.message.find(rows[i].message_part), std::string::npos) << result.message;
    if (result.ok) {
      EXPECT_EQ(result.files,
                (std::vector<std::string>{result.name + ".dxf", result.name + ".svg"}));
      expected_files.insert("out/" + result.name + ".dxf");
      expected_files.insert("out/" + result.name + ".svg");
    } else {
      EXPECT_TRUE(result.files.empty());
    }
  }
  EXPECT_EQ(results[11].name, "bell\x07") << "names are reported as given";
  EXPECT_EQ(results[17].name, "trimmed");
  EXPECT_EQ(results[9].name, "500x300x160x200x0.5");
  EXPECT_EQ(results[19].name, "500x300x160x200x0.5_X50_Y0");
  EXPECT_EQ(FilesUnderRoot(), expected_files);
}

TEST_F(BatchRun, ReferenceColumnsTakeTheSizesAsNamed) {
  // An empty cell keeps the classic rules; a neutral row gives the sizes typed to the engine.
  const auto results =
      Run("name,S,H,Dv,L1,L2,rect_reference,round_reference\n"
          "classic,2,300,350,600,400,,\n"
          "neutral,2,300,350,600,400,neutral,neutral\n"
          "outside,2,300,350,600,400,outside,outside\n"
          "misspelt,2,300,350,600,400,outer,\n"
          "eaten,2,300,3,600,400,,outside\n",
          {});
  ASSERT_EQ(results.size(), 5u);
  for (int i : {0, 1, 2}) ASSERT_TRUE(results[i].ok) << results[i].message;
  precise::PieceInput neutral;
  neutral.S = 2;
  neutral.Dv = 350;
  neutral.L1 = 600;
  neutral.L2 = 400;
  neutral.rect_reference = neutral.round_reference = precise::DimensionReference::Neutral;
  EXPECT_EQ(results[1].figures->width, batch::FiguresOf(precise::BuildFlatPattern(neutral)).width);
  // Outside sizes lose the sheet's thickness: a smaller pattern than the neutral one.
  EXPECT_LT(results[2].figures->width, results[1].figures->width);
  EXPECT_NE(results[3].message.find("rect_reference: «outer»"), std::string::npos)
      << results[3].message;
  EXPECT_NE(results[4].message.find("Dv: размер между внутренними"), std::string::npos)
      << results[4].message;
}

// A kind column lets each row choose its ends; a row's own fields are required, a field of a kind
// it does not have is refused, and the results sheet tells the pieces apart.
TEST_F(BatchRun, KindColumnsChooseEachRowsEnds) {
  const auto results =
      Run("name,S,H,lower,Dv,L1,L2,lower_D,upper,upper_L1,upper_L2\n"
          "transition,0.5,300,,500,160,200,,,,\n"
          "cone,0.5,300,round,250,,,400,,,\n"
          "hopper,0.5,300,rect,,400,300,,rect,200,150\n"
          "upside-down,0.5,300,round,,,,500,rect,160,200\n"
          "no-diameter,0.5,300,round,250,,,,,,\n"
          "sides-of-a-circle,0.5,300,round,250,160,,400,,,\n"
          "no-such-kind,0.5,300,oval,250,,,400,,,\n",
          {});
  ASSERT_EQ(results.size(), 7u);
  for (int i : {0, 1, 2, 3}) ASSERT_TRUE(results[i].ok) << results[i].message;
  EXPECT_NE(results[4].message.find("lower_D: нет значения"), std::string::npos)
      << results[4].message;
  EXPECT_NE(results[5].message.find("L1: задается только при lower = rect"), std::string::npos)
      << results[5].message;
  EXPECT_NE(results[6].message.find("lower: «oval»"), std::string::npos) << results[6].message;

  precise::PieceInput cone;
  cone.lower = precise::EndKind::Round;
  cone.lower_D = 400;
  cone.Dv = 250;
  EXPECT_EQ(results[1].figures->width, batch::FiguresOf(precise::BuildFlatPattern(cone)).width);

  const batch::CsvTable table = batch::ReadCsv(batch::ResultsSheet(results, batch::CsvStyle{}));
  const std::vector<std::string>& header = table.header;
  std::vector<std::vector<std::string>> sheet = {header};
  sheet.insert(sheet.end(), table.records.begin(), table.records.end());
  const auto column = [&header](const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  ASSERT_LT(column("upper_edge_length"), header.size());
  EXPECT_EQ(header.back(), "files");
  EXPECT_EQ(sheet[1][column("lower")], "rect");
  EXPECT_EQ(sheet[2][column("lower")], "round");
  EXPECT_EQ(sheet[3][column("upper")], "rect");
  // The round edge is the upper end's: a rectangle above has none.
  EXPECT_EQ(sheet[3][column("round_edge_length")], "");
  EXPECT_EQ(sheet[2][column("round_edge_length")], sheet[2][column("upper_edge_length")]);
  EXPECT_EQ(sheet[5][column("lower")], "");
}

TEST_F(BatchRun, FoldWithoutCuttingFilesIsOkWithAWarning) {
  const auto results = Run(kHeader + "folds," + kFolds + "\n", {});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  ASSERT_TRUE(results[0].figures);
  EXPECT_TRUE(results[0].figures->folds_over);
  EXPECT_NE(results[0].message.find("Внимание"), std::string::npos);
  EXPECT_TRUE(FilesUnderRoot().empty());
}

// A spreadsheet in a comma-decimal locale saves ';' with decimal commas, often with a BOM.
TEST_F(BatchRun, SemicolonFileWithDecimalCommasGivesTheSameFigures) {
  const std::string comma_file =
      "name,S,H,Dv,L1,L2,offset_x,offset_y,divisions,bends\n"
      "initial,0.5,300,500,160,200,,,,\n"
      "outside,1.5,250.25,400,600,300,,,,\n"
      "offset,0.8,400,315.5,250,200,20.5,-10.25,64,8\n";
  std::string semicolon_file =
      "\xEF\xBB\xBF"
      "NAME;s;h;dv;l1;l2;Offset_X;OFFSET_Y;Divisions;Bends\r\n";
  std::istringstream lines(comma_file.substr(comma_file.find('\n') + 1));
  for (std::string line; std::getline(lines, line);) {
    for (char& c : line) c = c == ',' ? ';' : c == '.' ? ',' : c;
    semicolon_file += line + "\r\n";
  }

  const auto by_comma = Run(comma_file, {});
  const auto by_semicolon = Run(semicolon_file, {});
  ASSERT_EQ(by_comma.size(), 3u);
  ASSERT_EQ(by_semicolon.size(), 3u);
  for (std::size_t i = 0; i < by_comma.size(); ++i) {
    SCOPED_TRACE(by_comma[i].name);
    ASSERT_TRUE(by_comma[i].ok) << by_comma[i].message;
    ASSERT_TRUE(by_semicolon[i].ok) << by_semicolon[i].message;
    const batch::PieceFigures& a = *by_comma[i].figures;
    const batch::PieceFigures& b = *by_semicolon[i].figures;
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.area, b.area);
    EXPECT_EQ(a.round_edge_length, b.round_edge_length);
    EXPECT_EQ(a.masses.steel, b.masses.steel);
    EXPECT_EQ(a.divisions, b.divisions);
  }
  EXPECT_EQ(by_semicolon[2].figures->divisions, 64);

  // A decimal point has no place in a ';' file: a German-style "1.500" must not read as 1.5.
  const auto pointed = Run("name;S;H;Dv;L1;L2\np;0.5;300;500;160;200\n", {});
  EXPECT_FALSE(pointed.at(0).ok);
  EXPECT_NE(pointed[0].message.find("S:"), std::string::npos) << pointed[0].message;
}

TEST_F(BatchRun, HeaderThatDoesNotDescribePiecesIsRefusedNamingTheColumn) {
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"name,S,H,Dv,L1,L2,colour", "«colour»"},
      {"name,S,H,Dv,L1", "«L2»"},
      {"S,H,Dv,L1,L2", "«name»"},
      {"name,S,H,Dv,L1,L2,s", "«s» встречается дважды"},
      {"name,S,H,Dv,L1,L2,", "у столбца 7"},
  };
  for (const auto& [header, part] : headers) {
    SCOPED_TRACE(header);
    try {
      Run(header + "\np,0.5,300,500,160,200\n", {});
      ADD_FAILURE() << "accepted";
    } catch (const batch::BatchFileError& error) {
      EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
    }
  }
}

TEST_F(BatchRun, FailingFormatLeavesNoFileOfItsRow) {
  batch::PatternFormat failing{"pdf", [](const precise::FlatPattern&, const exports::DrawingLayout&,
                                         const std::string& path) {
                                 return std::optional<std::string>("cannot write " + path);
                               }};
  const auto results = Run("name,S,H,Dv,L1,L2\np," + kGood + "\n", {FakeFormat("dxf"), failing});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_NE(results[0].message.find("p.pdf"), std::string::npos);
  EXPECT_TRUE(results[0].files.empty());
  EXPECT_TRUE(FilesUnderRoot().empty());
}

// A link in the output folder must not carry a piece's file elsewhere, and a folder that folds
// letter case (two names, one file) must not let one row overwrite another's file; the second is
// made here with a hard link, which looks the same to the program.
TEST_F(BatchRun, TargetsThatAreNotThisRowsOwnFilesAreLeftAlone) {
  std::ofstream(root_ / "outside.dxf") << "keep";
  fs::create_symlink(root_ / "outside.dxf", out_ / "linked.dxf");
  const auto linked = Run("name,S,H,Dv,L1,L2\nlinked," + kGood + "\n", {FakeFormat("dxf")});
  EXPECT_FALSE(linked.at(0).ok);
  std::ifstream outside(root_ / "outside.dxf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "keep");

  batch::PatternFiles files(out_, {FakeFormat("dxf")});
  const auto first = batch::RunBatch(batch::ReadCsv("name,S,H,Dv,L1,L2\nA," + kGood + "\n"), files);
  ASSERT_TRUE(first.at(0).ok) << first[0].message;
  fs::create_hard_link(out_ / "A.dxf", out_ / "a.dxf");
  const auto second =
      batch::RunBatch(batch::ReadCsv("name,S,H,Dv,L1,L2\na," + kGood + "\n"), files);
  EXPECT_FALSE(second.at(0).ok);
  EXPECT_NE(second[0].message.find("другой строки"), std::string::npos) << second[0].message;
}

// Files an earlier run wrote for a name whose row now fails would sit beside a results line that
// says it failed: they go. Files of other rows, of kinds this run does not write, and anything
// that is not a plain file stay.
TEST_F(BatchRun, AFailingRowLeavesNoFileOfAnEarlierRun) {
  for (const char* old : {"p.dxf", "p.svg", "p.pdf", "q.dxf", "q.svg", "folds.dxf"}) {
    std::ofstream(out_ / old) << "old";
  }
  fs::create_directory(out_ / "d.dxf");
  const std::string csv = kHeader + "p,0.5,3x0,500,160,200\n" + "q," + kGood + "\n" +
                          "q,0.5,3x0,500,160,200\n" + "folds," + kFolds + "\n" +
                          "d,0.5,3x0,500,160,200\n";
  const auto results = Run(csv, {FakeFormat("dxf"), FakeFormat("svg")});
  ASSERT_EQ(results.size(), 5u);
  EXPECT_TRUE(results[1].ok);
  std::ifstream q(out_ / "q.dxf");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(q), {}), "old");
  EXPECT_EQ(FilesUnderRoot(), (std::set<std::string>{"out/p.pdf", "out/q.dxf", "out/q.svg"}));
  EXPECT_TRUE(fs::is_directory(out_ / "d.dxf"));
}

TEST(ResultsSheet, FiguresRoundedForReadingAndTextCellsThatAreNotFormulas) {
  const std::vector<std::pair<std::string, std::string>> cells = {
      {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
      {"+1", "'+1"},
      {"-7", "'-7"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"П-1 = 2", "П-1 = 2"},
      {"", ""},
  };
  for (const auto& [cell, written] : cells) EXPECT_EQ(batch::TextCell(cell), written) << cell;

  RowResult figures;
  figures.name = "a";
  figures.ok = true;
  figures.figures = batch::PieceFigures{
      1172.8449, 536.6751, 380812.5001, 1569.1949, 1172.8449, 536.6751, {1.49549, 0.5163, 1.6749},
      64,        false};
  figures.figures->cut_area = 412345.4999;
  figures.figures->cut_masses = {1.61849, 0.5588, 1.81249};
  figures.files = {"a.dxf", "a.svg"};
  const batch::CsvTable rounded =
      batch::ReadCsv(batch::ResultsSheet({figures}, batch::CsvStyle{';', ',', false, "\r\n"}));
  EXPECT_EQ(rounded.records.at(0),
            (std::vector<std::string>{
                "a",       "ok",     "",      "1172,84", "536,68", "380813", "1569,19",
                "1172,84", "536,68", "1,495", "0,516",   "1,675",  "412345", "1,618",
                "0,559",   "1,812",  "64",    "false",   "1",      "",       "a.dxf|a.svg"}));

  RowResult row;
  row.name = "=1+1";
  row.message = "-";
  row.files = {"=1+1.dxf"};
  const batch::CsvTable read_back = batch::ReadCsv(batch::ResultsSheet({row}, batch::CsvStyle{}));
  ASSERT_EQ(read_back.records.size(), 1u);
  EXPECT_EQ(read_back.records[0][0], "'=1+1");
  EXPECT_EQ(read_back.records[0][2], "'-");
  EXPECT_EQ(read_back.records[0].back(), "'=1+1.dxf");
}

}  // namespace

TEST_F(BatchRun, QuantityIsAWholeNumberFromOneToTenThousandAndKeepsTheParts) {
  struct Case {
    const char* quantity;
    bool ok;
    int expected;
  } cases[] = {
      {"", true, 1},     {"1", true, 1},      {" 7 ", true, 7},  {"10000", true, 10000},
      {"0", false, 0},   {"10001", false, 0}, {"2.5", false, 0}, {"-3", false, 0},
      {"двa", false, 0}, {"1e3", false, 0},   {"+4", false, 0},
  };
  std::string csv = "name,S,H,Dv,L1,L2,quantity\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    csv += "p" + std::to_string(i) + ",0.5,300,500,160,200,\"" + cases[i].quantity + "\"\n";
  }
  batch::PatternFiles files(out_, {});
  const std::vector<RowResult> rows =
      batch::RunBatch(batch::ReadCsv(csv), files, {}, /*keep_parts=*/true);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].quantity);
    EXPECT_EQ(rows[i].ok, cases[i].ok) << rows[i].message;
    if (cases[i].ok) {
      EXPECT_EQ(rows[i].quantity, cases[i].expected);
      ASSERT_NE(rows[i].parts, nullptr);
      EXPECT_EQ(rows[i].parts->size(), 1u);
    } else {
      EXPECT_NE(rows[i].message.find("quantity"), std::string::npos) << rows[i].message;
      EXPECT_EQ(rows[i].parts, nullptr);
    }
  }
  // Without nesting no row holds on to its parts.
  const std::vector<RowResult> plain = Run("name,S,H,Dv,L1,L2\np,0.5,300,500,160,200\n", {});
  EXPECT_EQ(plain.at(0).parts, nullptr);
}

TEST_F(BatchRun, QuantitiesCountInTheTotalsOfTheRowsBuilt) {
  const std::string csv =
      "name,S,H,Dv,L1,L2,seams,quantity\n"
      "four,1,300,400,600,300,\"x-,y-,x+,y+\",3\n"
      "one,0.5,300,500,160,200,,2\n"
      "bad,0.5,3OO,500,160,200,,5\n";
  const std::vector<RowResult> rows = Run(csv, {});
  ASSERT_EQ(rows.size(), 3u);
  const batch::CsvTable sheet =
      batch::ReadCsv(batch::ResultsSheet(rows, batch::CsvStyle{}, /*quantities=*/true));
  ASSERT_EQ(sheet.records.size(), 4u);
  // The sheet's numbers as written, whatever the C library's locale.
  const auto Number = [](const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  const auto column = [&](const char* name) {
    return static_cast<std::size_t>(std::find(sheet.header.begin(), sheet.header.end(), name) -
                                    sheet.header.begin());
  };
  const std::vector<std::string>& total = sheet.records.back();
  EXPECT_EQ(total[column("status")], "total");
  EXPECT_EQ(total[column("quantity")], "5");  // the failed row's 5 not counted
  EXPECT_EQ(total[column("parts")], std::to_string(3 * 4 + 2 * 1));
  // Each total is the rows' own figures, each counted its quantity of times.
  for (const char* name : {"mass_steel", "cut_mass_steel", "blank_mass_steel"}) {
    const double sum =
        3 * Number(sheet.records[0][column(name)]) + 2 * Number(sheet.records[1][column(name)]);
    EXPECT_NEAR(Number(total[column(name)]), sum, 0.003) << name;
  }
  // Allowances and blanks only add steel.
  EXPECT_GE(Number(sheet.records[0][column("blank_mass_steel")]),
            Number(sheet.records[0][column("cut_mass_steel")]));
  EXPECT_EQ(sheet.records[1][column("cut_mass_steel")], sheet.records[1][column("mass_steel")]);
}
