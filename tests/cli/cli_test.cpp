// End-to-end runs of the kvel-razv command: outputs, files and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "credit_check.h"
#include "fold_check.h"
#include "initial_report.h"

namespace {

namespace fs = std::filesystem;

// What one run of the command left behind: its exit status and both output streams, already read
// back from disk.
struct CommandRun {
  // -1 lies outside the 0 to 255 of real exit statuses, so a run that did not end normally cannot
  // pass for one that did.
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps the bytes as written, which matters where scripts with "\r\n" line ends are
// compared. A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// A message of the program with its carriage returns made line ends, as the command prints it.
std::string Lines(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

// Wraps a text in single quotes so the shell passes it on as one argument, unchanged. A quote
// inside closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An
// empty text becomes '', which still counts as an argument; the "empty" row below needs that.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A fresh working folder for each test, as a user's batch folder would be.
class KvelRazv : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running at the same time out of each
    // other's folders.
    folder_ =
        fs::temp_directory_path() / ("kvel-razv-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier, interrupted run may carry the same
    // name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the command through the shell with the test's folder as its working folder, so the files
  // it reads and writes by relative name stay there. The && keeps the program from starting at all
  // if the folder cannot be entered.
  CommandRun RunCommand(const std::vector<std::string>& args) {
    std::string command = "cd " + Quoted(folder_.string()) + " && " + Quoted(KVEL_RAZV_PATH);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >stdout.txt 2>stderr.txt";
    CommandRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be unpacked, and
    // only after a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(folder_ / "stdout.txt");
    run.err = ReadFile(folder_ / "stderr.txt");
    // Removed once read, so that between runs the folder holds just what the test or the program
    // put there.
    fs::remove(folder_ / "stdout.txt");
    fs::remove(folder_ / "stderr.txt");
    return run;
  }

  fs::path folder_;
};

// The whole expected output for the initial texts, compared exactly: the three result lines, then
// the report and a closing line end.
const std::string kInitialResults =
    "B1 = 1174.00\n"
    "B2 = 535.50\n"
    "type = 1\n" +
    InitialReport("\n") + "\n";

TEST_F(KvelRazv, InitialTextsPrintTheResults) {
  const CommandRun run = RunCommand({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kInitialResults);
  EXPECT_EQ(run.err, "");
  // The same texts given explicitly, in any order.
  EXPECT_EQ(
      RunCommand({"--L2", "200", "--S", "0.5", "--Dv", "500", "--H", "300", "--L1", "160"}).out,
      kInitialResults);
}

// Only H differs from the initial texts, 100 in place of 300, and that alone turns the development
// from type 1 to type 2.
TEST_F(KvelRazv, TypeTwoWithALowHeight) {
  const CommandRun run = RunCommand({"--H", "100"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("B1 = 622.34\nB2 = 566.92\ntype = 2\n"), std::string::npos) << run.out;
}

TEST_F(KvelRazv, ScriptWrittenWithTheSettingsFileOrTheOption) {
  std::ofstream(folder_ / "Kvel_ini.txt", std::ios::binary) << "15359\r\n";
  CommandRun run = RunCommand({"--scr"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kInitialResults) + "file = 500x300x160x200x0.5.scr\n");
  EXPECT_EQ(ReadFile(folder_ / "500x300x160x200x0.5.scr"), ReadFile(WORKED_EXAMPLE_SCRIPT));

  // Without the settings file the number can come only from the option, and with the first script
  // gone the second comparison cannot pass on a leftover.
  fs::remove(folder_ / "Kvel_ini.txt");
  fs::remove(folder_ / "500x300x160x200x0.5.scr");
  run = RunCommand({"--scr", "--osmode", "15359"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(folder_ / "500x300x160x200x0.5.scr"), ReadFile(WORKED_EXAMPLE_SCRIPT));

  // The object-snap text keeps at most six characters.
  run = RunCommand({"--scr", "--osmode", "153591234"});
  const std::string script = ReadFile(folder_ / "500x300x160x200x0.5.scr");
  // The expected tail is 19 characters long: three line ends of 2, "_osmode" with 7 and the 6
  // digits kept of 153591234.
  EXPECT_EQ(script.substr(script.size() - 19), "\r\n_osmode\r\n153591\r\n");
}

// SetUp leaves the folder empty and no --osmode is given, so the run must stop before it prints
// even the results.
TEST_F(KvelRazv, ScriptWithoutTheSettingsFileCalculatesNothing) {
  const CommandRun run = RunCommand({"--scr"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "Не найден файл Kvel_ini.txt!\nЕще раз прочтите пункт 4а)\n"
            "описания работы программы.\n");
}

// The file name joins Dv, H, L1, L2 and S with "x", so the initial texts give 500x300x160x200x0.5.
TEST_F(KvelRazv, ScriptThatCannotBeWrittenFails) {
  // A folder in the file's place cannot be replaced by a file, whoever runs the command.
  fs::create_directory(folder_ / "500x300x160x200x0.5.scr");
  const CommandRun run = RunCommand({"--scr", "--osmode", "15359"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("500x300x160x200x0.5.scr"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("file = "), std::string::npos);
}

TEST_F(KvelRazv, RejectionsConversionErrorsAndFaults) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* err;
  };
  // Appended to all five initial values, this scales the piece without changing its proportions.
  // Each value still fits a double, but a product of two does not: 500e160 squared is 2.5e325,
  // above the limit of about 1.8e308.
  const std::string big = "e160";
  const Row rows[] = {
      {"thin sheet", {"--S", "0.09"}, "Толщина материала\nдолжна быть не менее 0.1 мм!\n"},
      {"low piece", {"--H", "0.9"}, "Необходимо увеличить\nвысоту перехода!\n"},
      {"comma", {"--L2", "1,5"}, "'1,5' is not a valid floating point value.\n"},
      {"empty", {"--Dv", ""}, "'' is not a valid floating point value.\n"},
      {"overflow in the construction",
       {"--S", "0.5" + big, "--H", "300" + big, "--Dv", "500" + big, "--L1", "160" + big, "--L2",
        "200" + big},
       "Floating point overflow.\n"},
  };
  for (const Row& row : rows) {
    const CommandRun run = RunCommand(row.args);
    EXPECT_EQ(run.status, 1) << row.name;
    EXPECT_EQ(run.out, "") << row.name;
    EXPECT_EQ(run.err, row.err) << row.name;
  }
}

// A fold is a warning, not a failure: the status stays 0 and the results are still printed.
TEST_F(KvelRazv, FoldOverPrintsResultsAndWarns) {
  const CommandRun run =
      RunCommand({"--S", "1", "--H", "100", "--Dv", "900", "--L1", "600", "--L2", "600"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("type = 2\n"), std::string::npos) << run.out;
  // The window's warning, a line for each of its lines, after the results.
  EXPECT_EQ(run.err, Lines(kFoldOverWarning) + "\n");
}

// The credit text stands alone on standard output, in place of the results.
TEST_F(KvelRazv, CreditSumPrintsTheCreditLine) {
  // 0.5 + 4000 + 2000 + 2000 + 274.5 = 8275
  const CommandRun run =
      RunCommand({"--S", "0.5", "--Dv", "4000", "--L1", "2000", "--L2", "2000", "--H", "274.5"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(kCreditText) + "\n");
  EXPECT_EQ(run.err, "");
}

// Wrong usage exits with 2, apart from the 1 of rejected values. The four cases are an option
// without its value, an unknown option, a bare value, and a missing value after a valid flag. The
// usage text goes to the error stream here, but to standard output with status 0 when --help asks
// for it.
TEST_F(KvelRazv, WrongUsage) {
  const std::vector<std::vector<std::string>> uses = {
      {"--S"}, {"--thickness", "1"}, {"500"}, {"--scr", "--osmode"}};
  for (const auto& args : uses) {
    const CommandRun run = RunCommand(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_NE(run.err.find("Usage: kvel-razv"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
  const CommandRun help = RunCommand({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kvel-razv"), std::string::npos);
}

}  // namespace
