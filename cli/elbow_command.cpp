// The round elbow from the command line: read the options, develop its pieces, print or draw them.
#include "elbow_command.h"

#include <algorithm>

#include "command_line.h"
#include "dxf_export.h"
#include "elbow.h"
#include "elbow_fields.h"
#include "fitting_figures.h"
#include "general_exports.h"
#include "gui_application.h"
#include "pattern_json.h"
#include "svg_export.h"

namespace {

// Messages and files write their figures with the full stop; a length is read with either mark.
constexpr char kMessageMark = '.';

// The formats a fitting is drawn in: one drawing of its distinct pieces.
constexpr exports::ExportFormat kFittingFormats[] = {exports::ExportFormat::Dxf,
                                                     exports::ExportFormat::Svg};

const char* const kUsageIntro =
    "Строит развертки частей круглого сегментного колена по нейтральному слою, точно (до\n"
    "0.05 мм): две торцевые части в половину звена и N − 2 целых звена между ними. Длины\n"
    "в миллиметрах, углы в градусах, десятичный разделитель — точка или запятая.\n"
    "\n";

const char* const kUsageOutputs =
    "  --json         вывести колено одним объектом JSON: входные данные, угол и каждую\n"
    "                 различную часть с ее ролью, числом и разверткой\n"
    "  --dxf ФАЙЛ     записать части в DXF R12 для раскроя: каждую различную часть один раз,\n"
    "                 с подписью роли и числа; кривые кромки дугами окружностей\n"
    "  --dxf-lines    кривые кромки в DXF короткими отрезками вместо дуг\n"
    "  --svg ФАЙЛ     записать тот же чертеж в SVG в натуральную величину (в миллиметрах)\n"
    "\n"
    "Файлы одного вызова записываются все или ни один. Имя «-» — стандартный вывод (для одного\n"
    "файла).\n"
    "\n"
    "Код завершения: 0 — выполнено, 1 — значение отклонено или файл не записан, 2 — неверный\n"
    "вызов.\n";

std::string Usage() {
  std::string usage = "Использование: kvel-razv elbow";
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    usage +=
        std::string(" [") + row.option + (*row.option_value ? " " : "") + row.option_value + "]";
  }
  usage = WrapWords(usage, 96);
  usage += "\n       [--json] [--dxf ФАЙЛ [--dxf-lines]] [--svg ФАЙЛ]\n\n";
  usage += kUsageIntro;
  const std::string indent(17, ' ');
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    std::string head =
        std::string("  ") + row.option + (*row.option_value ? " " : "") + row.option_value;
    head.resize(std::max(head.size() + 2, indent.size()), ' ');
    std::string help = row.help;
    if (*row.initial != '\0') help += std::string(" (по умолчанию ") + row.initial + ")";
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1)) {
      help.insert(at + 1, indent);
    }
    usage += head + help + '\n';
  }
  usage += kUsageOutputs;
  return usage;
}

struct ElbowOptions {
  std::vector<std::pair<std::string, std::string>> values;  // the elbow's, as typed, in order
  bool json = false;
  bool help = false;
  ExportRequest exports;
};

std::vector<KnownOption> KnownOptions() {
  std::vector<KnownOption> known;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    known.push_back({row.option, *row.option_value != '\0'});
  }
  for (const exports::ExportFormat format : kFittingFormats) {
    known.push_back({exports::FormatRow(format).option, true});
  }
  known.push_back({"--json", false});
  known.push_back({kDxfLinesOption, false});
  return known;
}

// Throws UsageError.
ElbowOptions ReadOptions(const std::vector<std::string>& args) {
  const CommandOptions given(args, KnownOptions());
  ElbowOptions options;
  options.help = given.help();
  if (options.help) return options;
  for (const auto& [name, value] : given.given()) {
    if (precise::ElbowFieldOfOption(name)) options.values.emplace_back(name, value);
  }
  options.json = given.Has("--json");
  options.exports = ReadExportRequest(given);
  if (options.json && WritesToStandardOutput(options.exports)) {
    throw UsageError("--json и файл в стандартный вывод (-) не выводятся вместе");
  }
  return options;
}

// The drawing of the fitting in the target's format.
exports::ExportFormatRow::Bytes FittingFile(const precise::Fitting& fitting,
                                            const exports::DrawingLayout& layout,
                                            const ExportRequest& request,
                                            const ExportTarget& target) {
  const std::string caption = FittingCaption(fitting, CaptionScript::Ascii);
  if (target.row->format == exports::ExportFormat::Dxf) {
    return {
        exports::DxfText(layout, caption,
                         request.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs),
        {}};
  }
  const QByteArray svg = exports::SvgBytes(layout, QString::fromStdString(FittingCaption(fitting)));
  return {std::string(svg.constData(), static_cast<std::size_t>(svg.size())), {}};
}

}  // namespace

int RunElbowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto start = OptionsToRun<ElbowOptions>(
      "kvel-razv elbow", [&args] { return ReadOptions(args); }, Usage(), out, err);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const ElbowOptions& options = std::get<ElbowOptions>(start);
  try {
    const precise::Fitting fitting =
        precise::BuildElbow(precise::ReadElbow(options.values), kMessageMark);
    if (options.json) {
      out << precise::FittingJson(fitting) << '\n';
    } else if (!WritesToStandardOutput(options.exports)) {
      for (const std::string& line : FittingSummaryLines(fitting, kMessageMark)) {
        out << line << '\n';
      }
    }
    if (!StandardOutputWritten(out, err)) return kExitFailed;
    const std::vector<ExportTarget>& targets = options.exports.targets;
    if (targets.empty()) return kExitOk;
    const bool pictures = options.exports.Asks(exports::ExportFormat::Svg);
    const auto application = pictures ? exports::EnsureGuiApplication() : nullptr;
    const exports::DrawingLayout layout = exports::LayOutDrawing(fitting);
    const bool written = WriteMadeFiles(
        targets,
        [&](const ExportTarget& target) {
          return FittingFile(fitting, layout, options.exports, target);
        },
        out, err);
    return written ? kExitOk : kExitFailed;
  } catch (const precise::FittingInputError& error) {
    err << error.what() << '\n';
  }
  return kExitFailed;
}
