// The round elbow from the command line: read the options, develop its pieces, print or draw them.
#include "elbow_command.h"

#include <algorithm>

#include "command_line.h"
#include "dxf_export.h"
#include "elbow.h"
#include "elbow_fields.h"
#include "fitting_figures.h"
#include "fitting_solids.h"
#include "formed_fitting.h"
#include "general_exports.h"
#include "gui_application.h"
#include "offset.h"
#include "pattern_json.h"
#include "step_export.h"
#include "svg_export.h"

namespace {

// Messages and files write their figures with the full stop; a length is read with either mark.
constexpr char kMessageMark = '.';

// The formats a fitting is drawn in: one drawing of its distinct pieces.
constexpr exports::ExportFormat kFittingFormats[] = {
    exports::ExportFormat::Dxf, exports::ExportFormat::Svg, exports::ExportFormat::Stl,
    exports::ExportFormat::Step};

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
    "  --stl ФАЙЛ     записать согнутое изделие в STL: каждую часть на своем месте вдоль\n"
    "                 поворота, своим замкнутым именованным телом (ASCII STL)\n"
    "  --step ФАЙЛ    записать то же в STEP (AP214): каждая часть — свое тело, лист круглой\n"
    "                 части — точный цилиндр между плоскостями стыков\n"
    "\n"
    "Файлы одного вызова записываются все или ни один. Имя «-» — стандартный вывод (для одного\n"
    "файла).\n"
    "\n"
    "Код завершения: 0 — выполнено, 1 — значение отклонено или файл не записан, 2 — неверный\n"
    "вызов.\n";

const char* const kOffsetIntro =
    "Строит развертки частей утки: двух одинаковых круглых колен, повернутых навстречу,\n"
    "с прямым участком M между ними. Угол A и M находятся из смещения O и длины L:\n"
    "O = 2R(1 − cos A) + M·sin A, L = 2R·sin A + M·cos A (или задается --angle вместо\n"
    "--length).\n"
    "  --offset O     смещение осей концов утки (по умолчанию 300)\n"
    "  --length L     длина утки вдоль трубы (по умолчанию 600)\n"
    "\n";

// An offset is made of round elbows: it has neither a shape nor a rectangle's sides.
bool OffsetField(const precise::ElbowFieldRow& row) {
  return row.option != std::string("--shape") && row.shape != precise::ElbowShape::Rect;
}

std::string Usage(bool offset) {
  std::string usage = offset ? "Использование: kvel-razv offset [--offset O] [--length L]"
                             : "Использование: kvel-razv elbow";
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    if (offset && !OffsetField(row)) continue;
    usage +=
        std::string(" [") + row.option + (*row.option_value ? " " : "") + row.option_value + "]";
  }
  usage = WrapWords(usage, 96);
  usage +=
      "\n       [--json] [--dxf ФАЙЛ [--dxf-lines]] [--svg ФАЙЛ] [--stl ФАЙЛ] [--step ФАЙЛ]\n\n";
  usage += offset ? kOffsetIntro : kUsageIntro;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    if (offset && !OffsetField(row)) continue;
    usage += OptionHelp(row.option, row.option_value, row.help, row.initial);
  }
  usage += kUsageOutputs;
  return usage;
}

struct ElbowOptions {
  std::vector<std::pair<std::string, std::string>> values;  // the elbow's, as typed, in order
  bool json = false;
  bool help = false;
  ExportRequest exports;
  std::optional<std::string> offset;  // an offset's O and L as typed
  std::optional<std::string> length;
};

std::vector<KnownOption> KnownOptions(bool offset) {
  std::vector<KnownOption> known;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    if (offset && !OffsetField(row)) continue;
    known.push_back({row.option, *row.option_value != '\0'});
  }
  if (offset) {
    known.push_back({"--offset", true});
    known.push_back({"--length", true});
  }
  for (const exports::ExportFormat format : kFittingFormats) {
    known.push_back({exports::FormatRow(format).option, true});
  }
  known.push_back({"--json", false});
  known.push_back({kDxfLinesOption, false});
  return known;
}

// Throws UsageError.
ElbowOptions ReadOptions(const std::vector<std::string>& args, bool offset) {
  const CommandOptions given(args, KnownOptions(offset));
  ElbowOptions options;
  options.help = given.help();
  if (options.help) return options;
  for (const auto& [name, value] : given.given()) {
    if (precise::ElbowFieldOfOption(name)) options.values.emplace_back(name, value);
  }
  options.offset = given.Value("--offset");
  options.length = given.Value("--length");
  if (options.length && given.Has("--angle")) {
    throw UsageError("--length и --angle не задаются вместе: угол утки находится из длины");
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
  const exports::ExportFormat format = target.row->format;
  if (format == exports::ExportFormat::Stl || format == exports::ExportFormat::Step) {
    const precise::FormedFittingResult formed = precise::FormFitting(fitting, caption);
    if (!formed.refusal.empty()) {
      return {std::nullopt, "Файл \"" + target.path + "\" не записан: " + formed.refusal};
    }
    if (format == exports::ExportFormat::Stl) return {exports::FittingStl(formed.fitting), {}};
    std::string failure;
    std::optional<std::string> text =
        exports::StepTextOfModel(exports::FittingSmoothModel(formed.fitting), target.path, failure);
    return {std::move(text), std::move(failure)};
  }
  if (format == exports::ExportFormat::Dxf) {
    return {
        exports::DxfText(layout, caption,
                         request.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs),
        {}};
  }
  const QByteArray svg = exports::SvgBytes(layout, QString::fromStdString(FittingCaption(fitting)));
  return {std::string(svg.constData(), static_cast<std::size_t>(svg.size())), {}};
}

// The fitting the options describe: an elbow, or an offset of two.
precise::Fitting BuildFitting(const ElbowOptions& options, bool offset) {
  const precise::ElbowInput elbow = precise::ReadElbow(options.values);
  if (!offset) return precise::BuildElbow(elbow, kMessageMark);
  precise::OffsetInput input{.elbow = elbow};
  if (options.offset) input.offset = precise::ReadFittingNumber("--offset", *options.offset);
  const bool angle_given = std::any_of(options.values.begin(), options.values.end(),
                                       [](const auto& value) { return value.first == "--angle"; });
  if (options.length) {
    input.length = precise::ReadFittingNumber("--length", *options.length);
  } else if (angle_given) {
    input.length = std::nullopt;
  }
  return precise::BuildOffset(input, kMessageMark);
}

int RunFittingCommand(const std::vector<std::string>& args, bool offset, std::ostream& out,
                      std::ostream& err) {
  const auto start = OptionsToRun<ElbowOptions>(
      offset ? "kvel-razv offset" : "kvel-razv elbow",
      [&args, offset] { return ReadOptions(args, offset); }, Usage(offset), out, err);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const ElbowOptions& options = std::get<ElbowOptions>(start);
  try {
    const precise::Fitting fitting = BuildFitting(options, offset);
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

}  // namespace

int RunElbowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunFittingCommand(args, false, out, err);
}

int RunOffsetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunFittingCommand(args, true, out, err);
}
