// The headless companion command: the window's Calculate command without the window.
#include "classic_command.h"

#include <optional>

#include "batch_command.h"
#include "classic_development.h"
#include "construction.h"
#include "credit_check.h"
#include "error_box_text.h"
#include "float_fault.h"
#include "fold_check.h"
#include "general_command.h"
#include "input_steps.h"
#include "number_text.h"
#include "script_file.h"
#include "settings_file.h"

namespace {

const char* const kUsage =
    "Использование: kvel-razv [--S ТЕКСТ] [--H ТЕКСТ] [--Dv ТЕКСТ] [--L1 ТЕКСТ] [--L2 ТЕКСТ]\n"
    "                         [--scr] [--osmode ТЕКСТ]\n"
    "       kvel-razv general ...      (точная развертка; kvel-razv general --help)\n"
    "       kvel-razv batch ФАЙЛ ...   (заказ из таблицы CSV; kvel-razv batch --help)\n"
    "       kvel-razv --help\n"
    "\n"
    "Рассчитывает развертку перехода с прямоугольного сечения на круглое так же, как кнопка\n"
    "«Рассчитать развертку» в окне программы, и выводит габариты развертки B1 и B2, ее тип\n"
    "и девять строк отчета.\n"
    "\n"
    "  --S ТЕКСТ       толщина материала, как ее вводят в поле окна (по умолчанию 0.5)\n"
    "  --H ТЕКСТ       высота перехода (по умолчанию 300)\n"
    "  --Dv ТЕКСТ      диаметр круглого сечения (по умолчанию 500)\n"
    "  --L1 ТЕКСТ      меньшая сторона прямоугольного сечения (по умолчанию 160)\n"
    "  --L2 ТЕКСТ      большая сторона прямоугольного сечения (по умолчанию 200)\n"
    "  --scr           записать также сценарий AutoCAD (.scr) в текущую папку\n"
    "  --osmode ТЕКСТ  значение привязок для сценария (не более 6 знаков); без него оно\n"
    "                  берется из файла Kvel_ini.txt в текущей папке\n"
    "\n"
    "Код завершения: 0 — выполнено, 1 — значение отклонено или расчет не удался,\n"
    "2 — неверный вызов.\n";

struct Options {
  EditTexts texts{"0.5", "300", "500", "160", "200"};
  bool writeScript = false;
  std::optional<std::string> osmode;
  bool help = false;
};

const OptionSpec kOptions[] = {
    {"--S", true},   {"--H", true},      {"--Dv", true},     {"--L1", true},
    {"--L2", true},  {"--scr", false},   {"--osmode", true},
};

// Reads the arguments; throws UsageError when they are not a valid use of the command.
Options ReadOptions(const std::vector<std::string>& args) {
  const CommandOptions given(args, kOptions);
  Options options;
  options.help = given.help();
  const std::pair<const char*, std::string*> texts[] = {
      {"--S", &options.texts.S},   {"--H", &options.texts.H},   {"--Dv", &options.texts.Dv},
      {"--L1", &options.texts.L1}, {"--L2", &options.texts.L2},
  };
  for (const auto& [option, text] : texts) {
    if (const auto value = given.Value(option)) *text = *value;
  }
  options.writeScript = given.Has("--scr");
  options.osmode = given.Value("--osmode");
  return options;
}

// The program's texts break lines with a carriage return; a terminal wants a line end.
std::string AsLines(const std::string& text) {
  std::string lines = text;
  for (char& c : lines) {
    if (c == '\r') c = '\n';
  }
  return lines;
}

// Collects what the window would show as the construction goes.
class CollectedResults : public ResultView {
 public:
  void SetOverallDimensions(const std::string& b1_caption, const std::string& b2_caption) override {
    b1 = b1_caption;
    b2 = b2_caption;
  }
  void SetReportText(const std::string& text) override { report = text; }

  std::string b1;
  std::string b2;
  std::string report;
};

// Takes the object-snap text for the script; false when the settings file is missing.
bool TakeOsmodeText(const Options& options, std::ostream& err) {
  if (options.osmode) {
    g_classic_development.osmode_text = options.osmode->substr(0, kOsmodeTextMaxLength);
    SetDecimalSeparator('.');
    return true;
  }
  if (ReadSettingsFile(g_classic_development) == SettingsOutcome::FileMissing) {
    err << AsLines(kSettingsMissingMessage) << '\n';
    return false;
  }
  return true;
}

int Calculate(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.writeScript) {
    if (!TakeOsmodeText(options, err)) return kExitFailed;
  } else {
    SetDecimalSeparator('.');
  }

  if (const auto rejection = ReadInputs(g_classic_development, options.texts)) {
    err << AsLines(rejection->message) << '\n';
    return kExitFailed;
  }
  if (CreditSumMatches(g_classic_development)) {
    out << kCreditText << '\n';
    return kExitOk;
  }

  CollectedResults results;
  ConstructDevelopment(g_classic_development, results);
  out << "B1 = " << results.b1 << '\n';
  out << "B2 = " << results.b2 << '\n';
  out << "type = " << DevelopmentType(g_classic_development) << '\n';
  out << AsLines(results.report) << '\n';
  if (DevelopmentFoldsOver(g_classic_development)) err << AsLines(kFoldOverWarning) << '\n';

  if (options.writeScript) {
    const std::string name = ScriptFileName(
        {options.texts.Dv, options.texts.H, options.texts.L1, options.texts.L2, options.texts.S});
    if (const auto failure = WriteScriptFile(name, ScriptFileContent(g_classic_development))) {
      err << AsLines(ErrorBoxText(*failure)) << '\n';
      return kExitFailed;
    }
    out << "file = " << name << '\n';
  }
  return kExitOk;
}

}  // namespace

int RunKvelRazv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "general") {
    return RunGeneralCommand({args.begin() + 1, args.end()}, out, err);
  }
  if (!args.empty() && args[0] == "batch") {
    return RunBatchCommand({args.begin() + 1, args.end()}, out, err);
  }
  std::optional<Options> options;
  try {
    options = ReadOptions(args);
  } catch (const UsageError& error) {
    return ReportUsageError("kvel-razv", error, err);
  }
  if (options->help) {
    out << kUsage;
    return kExitOk;
  }
  try {
    return Calculate(*options, out, err);
  } catch (const ConversionError& error) {
    err << AsLines(ErrorBoxText(error.what())) << '\n';
  } catch (const FloatingPointFault& fault) {
    err << AsLines(ErrorBoxText(fault.what())) << '\n';
  }
  return kExitFailed;
}
