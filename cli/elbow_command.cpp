// The round elbow from the command line: read the options, develop its pieces, print or draw them.
#include "elbow_command.h"

#include <algorithm>

#include "command_line.h"
#include "elbow_fields.h"
#include "fitting_exports.h"
#include "fitting_fields.h"
#include "fitting_outputs.h"
#include "general_exports.h"

namespace {

// Messages and files write their figures with the full stop; a length is read with either mark.
constexpr char kMessageMark = '.';

const char* const kUsageIntro =
    "Строит развертки частей круглого сегментного колена по нейтральному слою, точно (до\n"
    "0.05 мм): две торцевые части в половину звена и N − 2 целых звена между ними. Длины\n"
    "в миллиметрах, углы в градусах, десятичный разделитель — точка или запятая.\n"
    "\n";

// These lines are typed by hand, while the options of the elbow's fields come from
// ElbowFieldTable(). An output option added to KnownOptions() has to be described here and in the
// synopsis of Usage() as well.
const char* const kUsageOutputs =
    "  --json         вывести колено одним объектом JSON: входные данные, угол и каждую\n"
    "                 различную часть с ее ролью, числом и разверткой\n"
    "  --dxf ФАЙЛ     записать части в DXF R12 для раскроя: каждую различную часть один раз,\n"
    "                 с подписью роли и числа; кривые кромки дугами окружностей\n"
    "  --dxf-lines    кривые кромки в DXF короткими отрезками вместо дуг\n"
    "  --svg ФАЙЛ     записать тот же чертеж в SVG в натуральную величину (в миллиметрах)\n"
    "  --pdf ФАЙЛ     записать шаблон 1:1 в PDF: обзорный лист с размерами каждой части, ее\n"
    "                 ролью и числом, таблица разметки, затем чертеж по листам\n"
    "  --paper P      бумага шаблона: A4 (по умолчанию), A3, A2, A1, A0 или fit (одна\n"
    "                 страница по размеру чертежа)\n"
    "  --many-sheets  записать шаблон, даже если он займет больше 60 листов\n"
    "  --marking-table ФАЙЛ\n"
    "                 записать таблицу разметки круглых частей в CSV: длины на каждой линии\n"
    "                 деления от базовой линии, 0.1 мм (у прямоугольного колена ее нет)\n"
    "  --csv-style S  разделитель и десятичный знак таблицы: comma или semicolon\n"
    "  --stl ФАЙЛ     записать согнутое изделие в STL: каждую часть на своем месте вдоль\n"
    "                 поворота, своим замкнутым именованным телом (ASCII STL)\n"
    "  --step ФАЙЛ    записать то же в STEP (AP214): каждая часть — свое тело, лист круглой\n"
    "                 части — точный цилиндр между плоскостями стыков\n"
    "\n"
    "Таблицы гибов (--bend-table) у колена нет: его части вальцуют, а не гнут на листогибе.\n"
    "\n"
    "Файлы одного вызова записываются все или ни один. Имя «-» — стандартный вывод (для одного\n"
    "файла).\n"
    "\n"
    "Код завершения: 0 — выполнено, 1 — значение отклонено или файл не записан, 2 — неверный\n"
    "вызов.\n";

// Worked example of the two equations: R = 100, M = 50 and A = 90° give O = 200 + 50 = 250 and L =
// 200 + 0 = 200. The defaults 300 and 600 stand here as plain text, unlike those of the table
// rows, which OptionHelp takes from row.initial.
const char* const kOffsetIntro =
    "Строит развертки частей утки: двух одинаковых колен (круглых или прямоугольных, --shape),\n"
    "повернутых навстречу, с прямым участком M между ними. Угол A и M находятся из смещения O\n"
    "и длины L: O = 2R(1 − cos A) + M·sin A, L = 2R·sin A + M·cos A (или задается --angle\n"
    "вместо --length). R — радиус колен по оси.\n"
    "  --offset O     смещение осей концов утки (по умолчанию 300)\n"
    "  --length L     длина утки вдоль трубы (по умолчанию 600)\n"
    "\n";

// The text for both commands: the synopsis line, the intro of the one asked for, then the field
// table's options and the outputs, which the two share.
std::string Usage(bool offset) {
  std::string usage = offset ? "Использование: kvel-razv offset [--offset O] [--length L]"
                             : "Использование: kvel-razv elbow";
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    // An empty option_value marks a switch, which gets no space and no value after its name;
    // KnownOptions() reads the same sign.
    usage +=
        std::string(" [") + row.option + (*row.option_value ? " " : "") + row.option_value + "]";
  }
  // Wrapped before the fixed lines are added: those bring their own line breaks, which WrapWords
  // would count as part of a running line.
  usage = WrapWords(usage, 96);
  usage +=
      "\n       [--json] [--dxf ФАЙЛ [--dxf-lines]] [--svg ФАЙЛ] [--pdf ФАЙЛ [--paper P]\n"
      "       [--many-sheets]] [--stl ФАЙЛ] [--step ФАЙЛ] [--marking-table ФАЙЛ [--csv-style "
      "S]]\n\n";
  usage += offset ? kOffsetIntro : kUsageIntro;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    usage += OptionHelp(row.option, row.option_value, row.help, row.initial);
  }
  usage += kUsageOutputs;
  return usage;
}

struct ElbowOptions {
  // Holds just the options ElbowFieldOfOption recognizes, still as text; they are turned into
  // figures later, in BuildFitting.
  std::vector<std::pair<std::string, std::string>> values;  // the elbow's, as typed, in order
  bool json = false;
  bool help = false;
  ExportRequest exports;
  // Both stay empty for an elbow, because KnownOptions() lists --offset and --length for the
  // offset command alone and the reader refuses them elsewhere as unknown.
  std::optional<std::string> offset;  // an offset's O and L as typed
  std::optional<std::string> length;
};

// The list decides what CommandOptions accepts and which options consume the next argument, so an
// option missing here is refused before ReadOptions can look at it.
std::vector<KnownOption> KnownOptions(bool offset) {
  std::vector<KnownOption> known;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    known.push_back({row.option, *row.option_value != '\0'});
  }
  if (offset) {
    known.push_back({"--offset", true});
    known.push_back({"--length", true});
  }
  for (const exports::ExportFormat format : exports::kFittingFormats) {
    known.push_back({exports::FormatRow(format).option, true});
  }
  // Known so that it is refused with its reason, not as an unknown option.
  known.push_back({exports::FormatRow(exports::ExportFormat::BendTable).option, true});
  known.push_back({"--json", false});
  known.push_back({kDxfLinesOption, false});
  known.push_back({"--paper", true});
  known.push_back({kManySheetsOption, false});
  known.push_back({kCsvStyleOption, true});
  return known;
}

// Throws UsageError.
ElbowOptions ReadOptions(const std::vector<std::string>& args, bool offset) {
  // The temporary list lives until the constructor returns, which is long enough: CommandOptions
  // searches it while reading and keeps copies of the names and values, not the span.
  const CommandOptions given(args, KnownOptions(offset));
  ElbowOptions options;
  options.help = given.help();
  // Returning here skips the checks below, so --help beside --json and "--dxf -" still shows the
  // help. Unknown, repeated or incomplete options have already thrown by now.
  if (options.help) return options;
  for (const auto& [name, value] : given.given()) {
    if (precise::ElbowFieldOfOption(name)) options.values.emplace_back(name, value);
  }
  options.offset = given.Value("--offset");
  options.length = given.Value("--length");
  // With both given the offset would be determined twice, since the angle follows from the length.
  // For an elbow options.length is empty, so --angle passes.
  if (options.length && given.Has("--angle")) {
    throw UsageError("--length и --angle не задаются вместе: угол утки находится из длины");
  }
  options.json = given.Has("--json");
  options.exports = ReadExportRequest(given);
  // The JSON object and the file's bytes would otherwise run together in one stream, and neither
  // could be read from it.
  if (options.json && WritesToStandardOutput(options.exports)) {
    throw UsageError("--json и файл в стандартный вывод (-) не выводятся вместе");
  }
  return options;
}

// The fitting the options describe: an elbow, or an offset of two.
precise::Fitting BuildFitting(const ElbowOptions& options, bool offset) {
  // A copy, as the options are const: the elbow's values come first in the order typed, then
  // --offset and --length, wherever they stood in the call. Options left out are not added, which
  // leaves their defaults to ReadFittingInput.
  std::vector<std::pair<std::string, std::string>> given = options.values;
  if (options.offset) given.emplace_back("--offset", *options.offset);
  if (options.length) given.emplace_back("--length", *options.length);
  return precise::BuildFitting(
      precise::ReadFittingInput(offset ? precise::FittingKind::Offset : precise::FittingKind::Elbow,
                                given),
      kMessageMark);
}

// The shared body of both commands. OptionsToRun settles a wrong call (status 2) and --help
// (status 0); for a call to run, the fitting is built and handed to WriteFittingOutputs, whose
// status is returned.
int RunFittingCommand(const std::vector<std::string>& args, bool offset, std::ostream& out,
                      std::ostream& err) {
  const auto start = OptionsToRun<ElbowOptions>(
      offset ? "kvel-razv offset" : "kvel-razv elbow",
      [&args, offset] { return ReadOptions(args, offset); }, Usage(offset), out, err);
  if (const int* status = std::get_if<int>(&start)) return *status;
  // Refers into start, which therefore has to stay alive until the outputs are written.
  const ElbowOptions& options = std::get<ElbowOptions>(start);
  try {
    // BuildFitting runs as an argument, so it is finished before WriteFittingOutputs prints
    // anything: a rejected value leaves the standard output empty.
    return WriteFittingOutputs(BuildFitting(options, offset), options.json, options.exports, out,
                               err);
  } catch (const precise::FittingInputError& error) {
    // A rejected value is a failure of the run, not a wrong call: its message goes out without the
    // pointer to --help, and control falls through to status 1.
    err << error.what() << '\n';
  }
  return kExitFailed;
}

}  // namespace

int RunElbowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunFittingCommand(args, false, out, err);
}

int RunOffsetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunFittingCommand(args, true, out, err);
}
