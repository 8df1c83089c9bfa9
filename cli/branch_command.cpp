// The branch from the command line: read the options, develop it, print or draw it.
#include "branch_command.h"

#include "branch.h"
#include "branch_fields.h"
#include "command_line.h"
#include "fitting_outputs.h"
#include "general_exports.h"

namespace {

// Messages write their figures with the full stop; a length is read with either mark.
constexpr char kMessageMark = '.';

// The files a branch is written in: its drawing, and the saddle's marking table.
constexpr exports::ExportFormat kBranchFormats[] = {
    exports::ExportFormat::Dxf, exports::ExportFormat::Svg, exports::ExportFormat::MarkingTable};

// Placed between the synopsis and the options of the branch's fields, and ends with a blank line
// to part it from them.
const char* const kUsageIntro =
    "Строит врезку круглой трубы в круглую магистраль по нейтральным слоям обеих, точно\n"
    "(до 0.05 мм): развертку врезки — полосу шириной в окружность врезки, ограниченную линией\n"
    "врезки, — и контур отверстия на развертке магистрали. Ось врезки пересекает ось\n"
    "магистрали под углом A (90 — тройник), со смещением E вбок; открытый конец врезки лежит\n"
    "в L от оси магистрали вдоль оси врезки. Длины в миллиметрах, углы в градусах,\n"
    "десятичный разделитель — точка или запятая.\n"
    "\n";

// Describes the output options by hand, while the field options come from BranchFieldTable. A
// format added to kBranchFormats is accepted by the parser at once but needs its text here and in
// the synopsis list in Usage.
const char* const kUsageOutputs =
    "  --json         вывести врезку одним объектом JSON: входные данные, образующие, размеры\n"
    "                 отверстия, линию врезки по делениям и части (branch, hole, main)\n"
    "  --dxf ФАЙЛ     записать развертки в DXF R12 для раскроя: отверстие — внутренним\n"
    "                 контуром реза в развертке магистрали (с --main-length) или одно на слое\n"
    "                 HOLE для разметки по трубе; кривые кромки дугами окружностей\n"
    "  --dxf-lines    кривые кромки в DXF короткими отрезками вместо дуг\n"
    "  --svg ФАЙЛ     записать тот же чертеж в SVG в натуральную величину (в миллиметрах)\n"
    "  --marking-table ФАЙЛ  записать таблицу разметки линии врезки (CSV): длину образующей\n"
    "                 на каждом делении и точку отверстия на развертке магистрали\n"
    "  --csv-style comma|semicolon  разделитель таблицы разметки\n"
    "\n"
    "Файлы одного вызова записываются все или ни один. Имя «-» — стандартный вывод (для одного\n"
    "файла).\n"
    "\n"
    "Код завершения: 0 — выполнено, 1 — значение отклонено или файл не записан, 2 — неверный\n"
    "вызов.\n";

// Goes through the field table twice, once for the synopsis and once for the detailed help.
// KnownOptions reads the same table, so a new field is shown and accepted without a change here.
std::string Usage() {
  const std::string lead = "Использование: kvel-razv branch ";
  std::vector<std::string> words;
  for (const precise::BranchFieldRow& row : precise::BranchFieldTable()) {
    words.push_back(std::string("[") + row.option + " " + row.option_value + "]");
  }
  // Each bracketed group is a single element even where it has spaces inside, so --dxf-lines stays
  // nested in the group of the --dxf option it belongs to.
  for (const char* word : {"[--json]", "[--dxf ФАЙЛ [--dxf-lines]]", "[--svg ФАЙЛ]",
                           "[--marking-table ФАЙЛ]", "[--csv-style comma|semicolon]"}) {
    words.emplace_back(word);
  }
  std::string usage = UsageLines(lead, words) + "\n\n";
  usage += kUsageIntro;
  for (const precise::BranchFieldRow& row : precise::BranchFieldTable()) {
    usage += OptionHelp(row.option, row.option_value, row.help, row.initial);
  }
  usage += kUsageOutputs;
  return usage;
}

struct BranchOptions {
  // Kept as text: the numbers are read later by ReadBranch. A value it rejects therefore ends with
  // status 1, while an unknown option ends as wrong usage with status 2.
  std::vector<std::pair<std::string, std::string>> values;  // the branch's, as typed, in order
  bool json = false;
  bool help = false;
  ExportRequest exports;
};

// The format options take a value here, the file to write, whereas the batch command has them as
// plain switches.
std::vector<KnownOption> KnownOptions() {
  std::vector<KnownOption> known;
  for (const precise::BranchFieldRow& row : precise::BranchFieldTable()) {
    known.push_back({row.option, true});
  }
  for (const exports::ExportFormat format : kBranchFormats) {
    known.push_back({exports::FormatRow(format).option, true});
  }
  known.push_back({"--json", false});
  known.push_back({kDxfLinesOption, false});
  known.push_back({kCsvStyleOption, true});
  return known;
}

// Throws UsageError.
BranchOptions ReadOptions(const std::vector<std::string>& args) {
  const CommandOptions given(args, KnownOptions());
  BranchOptions options;
  options.help = given.help();
  if (options.help) return options;
  for (const auto& [name, value] : given.given()) {
    // given() also holds options such as --json and --dxf; those have no branch field and are left
    // for the reads below.
    if (precise::BranchFieldOfOption(name)) options.values.emplace_back(name, value);
  }
  options.json = given.Has("--json");
  options.exports = ReadExportRequest(given);
  // Both would go to the same stream, and a reader could not tell the JSON object from the drawing
  // or table mixed with it. Checked here, before anything is built or written.
  if (options.json && WritesToStandardOutput(options.exports)) {
    throw UsageError("--json и файл в стандартный вывод (-) не выводятся вместе");
  }
  return options;
}

}  // namespace

// Settles the options first, then builds the whole branch before any output starts, so a rejected
// dimension leaves no file behind. The texts pass through ReadBranch and BuildBranch to one
// Fitting, from which WriteFittingOutputs makes the summary, the JSON or the files.
int RunBranchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto start = OptionsToRun<BranchOptions>(
      "kvel-razv branch", [&args] { return ReadOptions(args); }, Usage(), out, err);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const BranchOptions& options = std::get<BranchOptions>(start);
  try {
    const precise::Fitting fitting =
        precise::BuildBranch(precise::ReadBranch(options.values), kMessageMark);
    // The exit status for files that cannot be written comes from this call; the handler below
    // deals with rejected input.
    return WriteFittingOutputs(fitting, options.json, options.exports, out, err);
  } catch (const precise::FittingInputError& error) {
    err << error.what() << '\n';
  }
  // Reached only after the handler, since the try block returns on success.
  return kExitFailed;
}
