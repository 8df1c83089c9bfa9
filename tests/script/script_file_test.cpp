// The script file: its name and caption, its 57 lines against a golden file, and writing it so
// that a failure is reported and never leaves a truncated script behind.
#include "script_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "classic_run.h"
#include "temp_folder.h"

namespace {

// The golden files are looked up here by the very name that ScriptFileName gives, so a fixture
// must be named exactly like the script it is compared with.
const std::filesystem::path kFixtures = KVEL_SCRIPT_FIXTURES;

// Only the pair CR LF ends a line, so a lone CR or LF stays inside its line and shows up in a
// comparison. "a\r\n" gives one line "a", while "a\r\nb" gives "a" and "b (no line end)". The
// marker makes a lost final line end count as a difference; empty text gives no lines.
std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start) + " (no line end)");
  return lines;
}

// Byte-for-byte comparison that names the first line that differs.
testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
  if (expected == actual) return testing::AssertionSuccess();
  const std::vector<std::string> want = SplitCrLfLines(expected);
  const std::vector<std::string> got = SplitCrLfLines(actual);
  // Runs to the longer of the two lists, so a text that merely stops early is reported at its
  // first absent line as "(missing)".
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(missing)";
    const std::string g = i < got.size() ? got[i] : "(missing)";
    if (w != g) {
      return testing::AssertionFailure()
             << "line " << i + 1 << " differs: expected \"" << w << "\", got \"" << g << "\"";
    }
  }
  return testing::AssertionFailure() << "the line ends differ";
}

// Lines are numbered from 1, as in an editor. A number past the end makes at() throw, and so does
// 0, which wraps to a huge index; the test then fails instead of reading outside the list. The
// line is returned by value because the list is a temporary.
std::string Line(const std::string& content, std::size_t number) {
  return SplitCrLfLines(content).at(number - 1);
}

}  // namespace

class ScriptFileTest : public TempFolderTest {};

TEST_F(ScriptFileTest, WorkedExampleMatchesGoldenFileByteForByte) {
  const ClassicDevelopment development = Calculated(kInitialEditTexts).development;
  const std::string name = ScriptFileName({"500", "300", "160", "200", "0.5"});
  // These texts put S last, whereas EditTexts has it first. The name is asserted before use
  // because it also selects the golden file.
  ASSERT_EQ(name, "500x300x160x200x0.5.scr");

  ASSERT_EQ(WriteScriptFile(name, ScriptFileContent(development, "15359")), std::nullopt);

  // The script was written under a bare relative name and is read back through folder_, so this
  // holds only while folder_ is the working folder.
  EXPECT_TRUE(SameBytes(ReadBytes(kFixtures / name), ReadBytes(folder_ / name)));
}

TEST_F(ScriptFileTest, TypeTwoDevelopmentZoomsToPointFiveAndNine) {
  // In the order S, H, Dv, L1, L2 this is a piece with H = 50 and Dv = 300.
  const ClassicDevelopment development =
      Calculated(Texts("0.5", "50", "300", "160", "200")).development;
  ASSERT_EQ(DevelopmentType(development), 2);
  const std::string content = ScriptFileContent(development, "");
  EXPECT_EQ(Line(content, 54), "-246.6809,-10.0000");
  EXPECT_EQ(Line(content, 55), "246.6809,326.9246");
}

// The zoom window from a record filled by hand: the type is decided again from XC and XB.
TEST(ScriptZoomWindow, CornersFollowTheTypeOfTheRecord) {
  struct Row {
    const char* name;
    double xB, xC, x5, x9, y9, yC;
    const char* firstCorner;
    const char* secondCorner;
  };
  // With C right of B the half width is x9 + 10 = 510 and the top yC + 10 = 410. Otherwise the
  // half width is 1.2 * x5 = 120 and the top y9 + 10 = 310, and equal x already counts as this
  // second case. In the last row 1.2 * x5 lies almost exactly on 100.00135, halfway between two
  // printed values, so the last bits of the factor decide the rounding.
  const Row rows[] = {
      {"type1_C_right_of_B", 1, 2, 100, 500, 300, 400, "-510.0000,-10.0000", "510.0000,410.0000"},
      {"C_level_with_B_gives_type2", 2, 2, 100, 500, 300, 400, "-120.0000,-10.0000",
       "120.0000,310.0000"},
      // 1.2 is the extended constant: the double 1.2 would give 100.0013 here.
      {"type2_extended_constant_1_2", 3, 2, 0x1.4d567c3ece2a5p+6, 500, 300, 400,
       "-100.0014,-10.0000", "100.0014,310.0000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClassicDevelopment development;
    development.b.x = row.xB;
    development.c.x = row.xC;
    development.points[5].x = row.x5;
    development.points[9] = {row.x9, row.y9};
    development.c.y = row.yC;
    const std::string content = ScriptFileContent(development, "");
    EXPECT_EQ(Line(content, 54), row.firstCorner);
    EXPECT_EQ(Line(content, 55), row.secondCorner);
  }
}

// The content ends in two CR LF pairs: the first closes the "_osmode" line and the second an empty
// line, which still counts towards the 57.
TEST(ScriptContent, EmptyOsmodeTextGivesAnEmptyLastLine) {
  const std::string content = ScriptFileContent(ClassicDevelopment{}, "");
  EXPECT_EQ(SplitCrLfLines(content).size(), 57u);
  EXPECT_TRUE(content.ends_with("_osmode\r\n\r\n"));
}

TEST(ScriptContent, OsmodeTextIsCopiedByteForByte) {
  // The literal is split because a hex escape takes in every hex digit that follows, so "\xBF1"
  // would be read as one escape.
  const std::string osmode_text =
      "\xEF\xBB\xBF"
      "1 \x01";
  EXPECT_TRUE(ScriptFileContent(ClassicDevelopment{}, osmode_text)
                  .ends_with("_osmode\r\n\xEF\xBB\xBF"
                             "1 \x01\r\n"));
}

// A point at x = 0 and its mirror both print without a minus sign.
TEST(ScriptContent, MirroredZeroPrintsWithoutSign) {
  ClassicDevelopment development;
  development.points[9].y = 12.5;
  const std::string content = ScriptFileContent(development, "");
  EXPECT_EQ(Line(content, 12), "0.0000,12.5000");
  EXPECT_EQ(Line(content, 25), "0.0000,12.5000");
}

TEST(ScriptFileName, JoinsTheEditTextsAndKeepsFiftyCharacters) {
  struct Row {
    const char* name;
    ScriptNameTexts texts;
    std::string expected;
  };
  const std::string zhe = "Ж";  // two bytes in UTF-8
  std::string fortyNineZhe;
  for (int i = 0; i < 49; ++i) fortyNineZhe += zhe;
  // The limit covers the whole name with its extension. The third row would be 56 characters long,
  // so the cut at 50 takes ".5.scr". The last row keeps "1" and 49 letters, 50 characters in 99
  // bytes; a cut at 50 bytes would split a letter.
  const Row rows[] = {
      {"initial_texts", {"500", "300", "160", "200", "0.5"}, "500x300x160x200x0.5.scr"},
      {"texts_as_typed", {"500", "300", "160", "200", "0.50"}, "500x300x160x200x0.50.scr"},
      {"cut_removes_extension",
       {"500.0000000001", "300.0000000001", "160.0000000001", "200", "0.5"},
       "500.0000000001x300.0000000001x160.0000000001x200x0"},
      {"cut_counts_characters_not_bytes",
       {"1" + fortyNineZhe, "300", "160", "200", "0.5"},
       "1" + fortyNineZhe},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ScriptFileName(row.texts), row.expected);
  }
}

TEST(ScriptFileName, CaptionQuotesTheWholeName) {
  const std::string name = "500.0000000001x300.0000000001x160.0000000001x200x0";
  EXPECT_EQ(ScriptButtonCaption(name), "Файл  \"" + name + "\"");
}

TEST_F(ScriptFileTest, ReplacesAnExistingFileWholeAndLeavesNothingElse) {
  const std::string content = ScriptFileContent(ClassicDevelopment{}, "15359");
  const std::string name = "500x300x160x200x0.5.scr";
  // The old file is four times as long as the new content, so overwriting it without truncation
  // would leave a tail of "z".
  WriteBytes(name, std::string(4 * content.size(), 'z'));

  ASSERT_EQ(WriteScriptFile(name, content), std::nullopt);
  // The second write replaces a file that the function itself made, which must work just as well.
  ASSERT_EQ(WriteScriptFile(name, content), std::nullopt);

  EXPECT_EQ(ReadBytes(name), content);
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

// The file gets the permissions of any newly created file, not those of a private temporary.
TEST_F(ScriptFileTest, WrittenFileIsReadableByOthersAsUmaskAllows) {
  // The umask belongs to the whole process, so it is fixed for one call and put back before the
  // assertions, which may leave the test early. A new file asks for 0666, and 022 takes away the
  // write bits of group and others, which gives 0644.
  const mode_t previous = umask(022);
  const auto written = WriteScriptFile("a.scr", "_osmode\r\n");
  umask(previous);
  ASSERT_EQ(written, std::nullopt);
  struct stat info {};
  ASSERT_EQ(stat("a.scr", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A target that cannot be replaced (here a folder of that name, which stops the superuser too).
TEST_F(ScriptFileTest, TargetThatCannotBeReplacedIsReportedAndNothingIsLeft) {
  const std::string name = "500x300x160x200x0.5.scr";
  std::filesystem::create_directory(name);
  // The file inside lets the test see that the folder's contents survive the failed write.
  WriteBytes(name + "/keep", "old");

  const auto message = WriteScriptFile(name, "_osmode\r\n");

  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, "Не удалось записать файл \"" + name + "\":\r" + std::strerror(EISDIR));
  EXPECT_EQ(ReadBytes(name + "/keep"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

// A write that fails part way (the file-size limit stops it) must not leave a truncated script in
// place of the good one, nor a temporary file.
TEST_F(ScriptFileTest, WriteFailingPartWayKeepsThePreviousScript) {
  const std::string name = "a.scr";
  WriteBytes(name, "previous script\r\n");
  // 65536 bytes against a limit of 1000, so the write can begin but not finish.
  const std::string content(64 * 1024, 'x');

  rlimit previousLimit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
  rlimit small = previousLimit;
  // Only the soft limit is lowered; with the hard limit untouched, the old value can be restored
  // without privileges.
  small.rlim_cur = 1000;
  // By default SIGXFSZ ends the process. Once it is ignored, the write fails with EFBIG instead,
  // so this must come before the limit is lowered.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto message = WriteScriptFile(name, content);
  // Restored before any assertion, since the limit would also hit later tests and any output sent
  // to a file.
  setrlimit(RLIMIT_FSIZE, &previousLimit);
  signal(SIGXFSZ, previousHandler);

  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, "Не удалось записать файл \"a.scr\":\r" + std::string(std::strerror(EFBIG)));
  EXPECT_EQ(ReadBytes(name), "previous script\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

TEST_F(ScriptFileTest, FolderWithoutWritePermissionIsReported) {
  if (RunningAsRoot()) GTEST_SKIP() << "permissions do not stop the superuser";
  // Without write permission no file can be created in the folder, though it can still be listed
  // and entered. The permissions come back before the assertions, so a failure does not leave the
  // folder locked.
  std::filesystem::permissions(
      folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto message = WriteScriptFile("a.scr", "_osmode\r\n");
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);

  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, "Не удалось записать файл \"a.scr\":\r" + std::string(std::strerror(EACCES)));
  EXPECT_TRUE(Entries().empty());
}

// A script the user made read-only stays as it is, as it would if it were written in place.
TEST_F(ScriptFileTest, ReadOnlyScriptIsNotReplaced) {
  if (RunningAsRoot()) GTEST_SKIP() << "permissions do not stop the superuser";
  WriteBytes("a.scr", "kept\r\n");
  // The folder stays writable, and on POSIX a rename over a file needs only the folder's
  // permission. The refusal therefore has to come from respecting the mode of the script itself.
  std::filesystem::permissions("a.scr", std::filesystem::perms::owner_read);

  const auto message = WriteScriptFile("a.scr", "_osmode\r\n");

  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, "Не удалось записать файл \"a.scr\":\r" + std::string(std::strerror(EACCES)));
  EXPECT_EQ(ReadBytes("a.scr"), "kept\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.scr"});
}
