// End-to-end runs of the kvel-razv command: outputs, files and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

  CommandRun RunCommand(const std::vector<std::string>& args,
                        const std::string& standard_output = "stdout.txt") {
    std::string command = "cd " + Quoted(folder_.string()) + " && " + Quoted(KVEL_RAZV_PATH);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted(standard_output) + " 2>stderr.txt";
    CommandRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(folder_ / "stdout.txt");
    run.err = ReadFile(folder_ / "stderr.txt");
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

  fs::remove(folder_ / "Kvel_ini.txt");
  fs::remove(folder_ / "500x300x160x200x0.5.scr");
  run = RunCommand({"--scr", "--osmode", "15359"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(folder_ / "500x300x160x200x0.5.scr"), ReadFile(WORKED_EXAMPLE_SCRIPT));

  // Six characters, the most the option takes.
  run = RunCommand({"--scr", "--osmode", "153591"});
  const std::string script = ReadFile(folder_ / "500x300x160x200x0.5.scr");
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
  const std::string big = "e160";
  const Row rows[] = {
      {"thin sheet", {"--S", "0.09"}, "Толщина материала\nдолжна быть не менее 0.1 мм!\n"},
      {"low piece", {"--H", "0.9"}, "Необходимо увеличить\nвысоту перехода!\n"},
      // A text that cannot be read: the option, then the calculation's own text.
      {"comma",
       {"--L2", "1,5"},
       "Параметр --L2 «1,5» не прочитан:\n'1,5' is not a valid floating point value.\n"},
      {"empty",
       {"--Dv", ""},
       "Параметр --Dv «» не прочитан:\n'' is not a valid floating point value.\n"},
      {"not a number",
       {"--H", "5", "--S", "abc"},
       "Параметр --S «abc» не прочитан:\n'abc' is not a valid floating point value.\n"},
      {"beyond a double",
       {"--S", "1e400"},
       "Параметр --S «1e400» не прочитан:\nFloating point overflow.\n"},
      // A fault of the construction: the options that differ from the defaults.
      {"invalid operation in the construction",
       {"--H", "1e9", "--S", "0.5"},
       "Расчет развертки при --H «1e9» не удался:\nInvalid floating point operation.\n"},
      {"overflow in the construction",
       {"--S", "0.5" + big, "--H", "300" + big, "--Dv", "500" + big, "--L1", "160" + big, "--L2",
        "200" + big},
       "Расчет развертки при --S «0.5e160», --H «300e160», --Dv «500e160», --L1 «160e160», --L2 "
       "«200e160» не удался:\nFloating point overflow.\n"},
      // The script restores exactly what it is given, at most six characters.
      {"object snaps too long",
       {"--scr", "--osmode", "1234567"},
       "Параметр --osmode «1234567»: значение привязок должно быть не длиннее 6 знаков\n"},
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

// A wrong call of any of the three commands: one line naming the option and what is wrong, then
// where the help is; exit status 2.
TEST_F(KvelRazv, WrongCallNamesTheOption) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } rows[] = {
      {{"--S"}, "kvel-razv: у параметра --S нет значения\nСправка: kvel-razv --help\n"},
      {{"--thickness", "1"},
       "kvel-razv: неизвестный параметр --thickness\nСправка: kvel-razv --help\n"},
      {{"500"}, "kvel-razv: лишний аргумент «500»\nСправка: kvel-razv --help\n"},
      {{"--H", "1", "--H", "2"},
       "kvel-razv: параметр --H задан дважды\nСправка: kvel-razv --help\n"},
      {{"--scr", "--osmode"},
       "kvel-razv: у параметра --osmode нет значения\nСправка: kvel-razv --help\n"},
      // An option is never the value of the option before it.
      {{"--S", "--H", "300"},
       "kvel-razv: у параметра --S нет значения\nСправка: kvel-razv --help\n"},
      {{"general", "--dxf", "--svg", "x.svg"},
       "kvel-razv general: у параметра --dxf нет значения\nСправка: kvel-razv general --help\n"},
      {{"general", "--S", "--help"},
       "kvel-razv general: у параметра --S нет значения\nСправка: kvel-razv general --help\n"},
      {{"general", "--paper", "B5"},
       "kvel-razv general: неизвестная бумага «B5» у параметра --paper: A4, A3, A2, A1, A0 или "
       "fit\nСправка: kvel-razv general --help\n"},
      // Found when --max-bend-angle silently dropped --bends.
      {{"general", "--bends", "4", "--max-bend-angle", "12"},
       "kvel-razv general: --bends и --max-bend-angle не задаются вместе: с наибольшим углом гиба "
       "число линий гиба выбирается само; задайте одно из двух\nСправка: kvel-razv general "
       "--help\n"},
      {{"general", "--csv-style", "tab", "--bend-table", "b.csv"},
       "kvel-razv general: неизвестный стиль «tab» у параметра --csv-style: comma или "
       "semicolon\nСправка: kvel-razv general --help\n"},
      {{"general", "--csv-style", "comma"},
       "kvel-razv general: параметр --csv-style относится к таблицам CSV и требует --bend-table "
       "или --marking-table\nСправка: kvel-razv general --help\n"},
      {{"batch"},
       "kvel-razv batch: не задан файл заказа (таблица CSV)\nСправка: kvel-razv batch --help\n"},
      {{"batch", "a.csv", "b.csv"},
       "kvel-razv batch: лишний аргумент «b.csv»\nСправка: kvel-razv batch --help\n"},
      {{"batch", "a.csv", "--pdf", "--pdf"},
       "kvel-razv batch: параметр --pdf задан дважды\nСправка: kvel-razv batch --help\n"},
  };
  for (const auto& row : rows) {
    const CommandRun run = RunCommand(row.args);
    EXPECT_EQ(run.status, 2) << row.err;
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.out, "");
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"general", "--help"}, {"batch", "--help"}}) {
    const CommandRun help = RunCommand(args);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Использование: kvel-razv")) << help.out;
  }
}

// The files of kvel-razv general: devices and FIFOs written into, never replaced; "-" for the
// standard output; a call's files written all or none.
class GeneralFiles : public KvelRazv {
 protected:
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  CommandRun General(std::vector<std::string> args) {
    args.insert(args.begin(), "general");
    return RunCommand(args);
  }
};

TEST_F(GeneralFiles, DeviceIsWrittenIntoAndStaysADevice) {
  struct stat before {};
  ASSERT_EQ(stat("/dev/null", &before), 0);
  const CommandRun null = General({"--dxf", "/dev/null"});
  EXPECT_EQ(null.status, 0) << null.err;
  struct stat after {};
  ASSERT_EQ(stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);

  const CommandRun full = General({"--dxf", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("\"/dev/full\""), std::string::npos) << full.err;
  ASSERT_EQ(stat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
}

// A result the standard output could not take (a full disk) is a failure, and the files of the
// call wait for it: none is written.
TEST_F(GeneralFiles, AFullStandardOutputFailsTheCall) {
  const std::vector<std::vector<std::string>> calls = {
      {},
      {"general"},
      {"general", "--json"},
      {"general", "--json", "--dxf", "piece.dxf"},
      {"general", "--svg", "piece.svg"},
  };
  for (const std::vector<std::string>& args : calls) {
    const std::string call = args.empty() ? "classic" : args.back();
    const CommandRun run = RunCommand(args, "/dev/full");
    EXPECT_EQ(run.status, 1) << call;
    EXPECT_EQ(run.err, "Не удалось записать в стандартный вывод\n") << call;
    EXPECT_TRUE(Entries().empty()) << call;
  }
}

TEST_F(GeneralFiles, FifoIsWrittenIntoAndStaysAFifo) {
  const fs::path fifo = folder_ / "pipe.dxf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string received;
  std::thread reader([&] { received = ReadFile(fifo); });
  const CommandRun run = General({"--dxf", "pipe.dxf"});
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(received.ends_with("\r\nEOF\r\n")) << received.size();
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(GeneralFiles, DashIsTheStandardOutputForOneFile) {
  const CommandRun run = General({"--pdf", "-", "--dxf", "piece.dxf"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The standard output carries the file alone, no summary.
  EXPECT_TRUE(run.out.starts_with("%PDF-")) << run.out.substr(0, 40);
  EXPECT_NE(run.out.find("%%EOF", run.out.size() - 8), std::string::npos);
  EXPECT_EQ(Entries(), std::vector<std::string>{"piece.dxf"});
}

TEST_F(GeneralFiles, OneFailedTargetWritesNoFile) {
  fs::create_directory(folder_ / "taken.svg");
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* named;
  } rows[] = {
      {"missing folder", {"--dxf", "ok.dxf", "--pdf", "missing/x.pdf"}, "\"missing/x.pdf\""},
      {"folder in the place", {"--dxf", "ok.dxf", "--svg", "taken.svg"}, "\"taken.svg\""},
      {"full device", {"--dxf", "ok.dxf", "--svg", "/dev/full"}, "\"/dev/full\""},
  };
  for (const auto& row : rows) {
    const CommandRun run = General(row.args);
    EXPECT_EQ(run.status, 1) << row.name;
    EXPECT_NE(run.err.find(row.named), std::string::npos) << row.name << ": " << run.err;
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken.svg"}) << row.name;
  }
}

TEST_F(GeneralFiles, SameFileTwiceIsAUsageError) {
  const std::vector<std::vector<std::string>> calls = {
      {"--dxf", "same.x", "--svg", "same.x"},
      {"--dxf", "same.x", "--pdf", "./same.x"},
      {"--dxf", "-", "--svg", "-"},
      {"--json", "--pdf", "-"},
  };
  for (const auto& args : calls) {
    const CommandRun run = General(args);
    EXPECT_EQ(run.status, 2) << args[1] << " " << args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Entries().empty());
  }
}

// Found when `--step /dev/stdout | …` put the summary ahead of the STEP text: the standard output
// reached by name carries the file alone, as "-" does.
TEST_F(GeneralFiles, StandardOutputByNameCarriesTheFileAlone) {
  for (const char* name : {"/dev/stdout", "/proc/self/fd/1"}) {
    const std::string command = "cd " + Quoted(folder_.string()) + " && " + Quoted(KVEL_RAZV_PATH) +
                                " general --H 250 --step " + name + " | cat >piped.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    const std::string piped = ReadFile(folder_ / "piped.txt");
    EXPECT_EQ(piped.rfind("ISO-10303-21;", 0), 0u) << name << ": " << piped.substr(0, 200);
    EXPECT_EQ(piped.find("Ширина развертки"), std::string::npos) << name;
    fs::remove(folder_ / "piped.txt");
    EXPECT_EQ(General({"--json", "--step", name}).status, 2) << name;
  }
}

// A template of hundreds of sheets is refused before any is drawn, naming the count, the papers
// that need fewer and the way to insist.
TEST_F(GeneralFiles, TooManySheetsAreRefusedWithTheCountAndFewerPapers) {
  const std::vector<std::string> huge = {"--S",  "5",    "--H",  "2000", "--Dv",
                                         "3000", "--L1", "4000", "--L2", "3500"};
  std::vector<std::string> args = huge;
  for (const char* more : {"--dxf", "h.dxf", "--pdf", "h.pdf"}) args.push_back(more);
  const CommandRun run = General(args);
  EXPECT_EQ(run.status, 1);
  for (const char* part :
       {"\"h.pdf\" не записан", "на бумаге A4 занял бы 608 листов", "A0 — 44", "--many-sheets"}) {
    EXPECT_NE(run.err.find(part), std::string::npos) << part << " in " << run.err;
  }
  EXPECT_TRUE(Entries().empty());
  // The count with its word: 261 лист, 254 листа.
  for (const auto& [diameter, count] : {std::pair{"1300", "261 лист,"}, {"1200", "254 листа,"}}) {
    const CommandRun fewer = General({"--S", "2", "--H", "1500", "--Dv", diameter, "--L1", "2500",
                                      "--L2", "2000", "--pdf", "h.pdf"});
    EXPECT_NE(fewer.err.find(std::string("занял бы ") + count), std::string::npos) << fewer.err;
  }

  // --many-sheets belongs to a PDF.
  args = huge;
  args.push_back("--many-sheets");
  EXPECT_EQ(General(args).status, 2);
}

// Every paper a refusal names as printing the template is then accepted: the A4 template of a
// 3000 × 2000 → Ø2000 piece named fit, whose page is past the viewers' limit, and papers that still
// need more than 60 sheets.
TEST_F(GeneralFiles, RefusalSuggestsAPaperItThenRefuses) {
  struct Case {
    const char* name;
    std::vector<std::string> piece;
    const char* paper;
  };
  const std::vector<Case> cases = {
      {"tall piece on A4",
       {"--S", "1", "--H", "1000", "--L1", "3000", "--L2", "2000", "--Dv", "2000"},
       "A4"},
      {"low piece on A4",
       {"--S", "1", "--H", "500", "--L1", "3000", "--L2", "2000", "--Dv", "2000"},
       "A4"},
      {"tall piece fitted",
       {"--S", "1", "--H", "1000", "--L1", "3000", "--L2", "2000", "--Dv", "2000"},
       "fit"},
      {"huge piece on A3",
       {"--S", "5", "--H", "2000", "--Dv", "3000", "--L1", "4000", "--L2", "3500"},
       "A3"},
  };
  const std::vector<std::string> papers = {"A4", "A3", "A2", "A1", "A0", "fit"};
  for (const Case& c : cases) {
    std::vector<std::string> args = c.piece;
    for (const char* more : {"--pdf", "t.pdf", "--paper"}) args.push_back(more);
    args.push_back(c.paper);
    const CommandRun refused = General(args);
    ASSERT_EQ(refused.status, 1) << c.name << ": " << refused.err;
    // The suggestions follow the reason: each as «A2 — 49 листов» or «fit — одна страница».
    std::size_t from = refused.err.find("Без подтверждения печатается");
    if (from == std::string::npos) from = refused.err.find("шаблон на листах");
    ASSERT_NE(from, std::string::npos) << c.name << ": " << refused.err;
    const std::string suggestions = refused.err.substr(from);
    int named = 0;
    for (const std::string& paper : papers) {
      if (paper == c.paper || suggestions.find(paper + " — ") == std::string::npos) continue;
      ++named;
      args.back() = paper;
      const CommandRun run = General(args);
      EXPECT_EQ(run.status, 0) << c.name << ": " << paper << " was suggested by «" << refused.err
                               << "» and then: " << run.err;
      std::filesystem::remove(folder_ / "t.pdf");
    }
    EXPECT_GT(named, 0) << c.name << ": " << refused.err;
  }
}

// A fitted page past 200 in (5,080 mm) on a side opens in no PDF viewer of Acrobat's kind: it is
// refused, --many-sheets or not, naming its size and the tiled papers that print it; a page just
// under the limit is written.
TEST_F(GeneralFiles, FitPagePastTheViewersLimitIsRefusedNamingTiledPapers) {
  const std::vector<std::string> wide = {"--S",  "3",    "--H",  "1500", "--Dv",    "2000",
                                         "--L1", "3000", "--L2", "2000", "--paper", "fit"};
  for (const bool insist : {false, true}) {
    std::vector<std::string> args = wide;
    for (const char* more : {"--dxf", "w.dxf", "--pdf", "w.pdf"}) args.push_back(more);
    if (insist) args.push_back("--many-sheets");
    const CommandRun run = General(args);
    EXPECT_EQ(run.status, 1);
    for (const char* part :
         {"\"w.pdf\" не записан", "7963 × 3235 мм", "5080 мм", "A1 — 46", "A0 — 23"}) {
      EXPECT_NE(run.err.find(part), std::string::npos) << part << " in " << run.err;
    }
    EXPECT_TRUE(Entries().empty());
  }
  const CommandRun under = General({"--S", "1", "--H", "600", "--Dv", "900", "--L1", "1600", "--L2",
                                    "1000", "--pdf", "u.pdf", "--paper", "fit"});
  EXPECT_EQ(under.status, 0) << under.err;
  EXPECT_FALSE(Entries().empty());
}

}  // namespace
