// The batch subcommand: reads the options and the file, runs the batch, writes the results sheet.
#include "batch_command.h"

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "atomic_file.h"
#include "batch_nesting.h"
#include "batch_run.h"
#include "command_line.h"
#include "csv_reader.h"
#include "export_file.h"
#include "export_formats.h"
#include "general_exports.h"
#include "nest_tables.h"
#include "gui_application.h"
#include "pattern_exports.h"
#include "pattern_files.h"
#include "piece_columns.h"
#include "piece_fields.h"
#include "progress_line.h"
#include "results_sheet.h"

namespace {

const char* const kCommand = "kvel-razv batch";

const char* const kSynopsis =
    "Использование: kvel-razv batch ФАЙЛ [--out ПАПКА] [--dxf [--dxf-lines]] [--svg] [--pdf "
    "[--paper P]\n"
    "                               [--many-sheets]] [--stl] [--step]\n"
    "                               [--nest WxH] [--stock FILE] [--gap MM] [--margin MM] [--flip]\n"
    "                               [--angles DEG] [--nest-seconds S]\n"
    "\n"
    "Строит точную развертку каждой детали из ФАЙЛА, таблицы CSV со строкой заголовков (так же,\n"
    "как kvel-razv general), и записывает лист результатов ПАПКА/results.csv: по строке на каждую\n"
    "строку заказа в том же порядке, с разделителем и десятичным знаком самого файла.\n"
    "\n";

const char* const kNestUsage =
    "  --nest WxH   разложить части всех деталей заказа на листы W × H мм и записать ПАПКА/nest/:\n"
    "               nest.csv (где какая часть), sheets.csv (использование листов),\n"
    "               sheet-N-ЛИСТ.dxf на каждый лист (и .svg, sheets.pdf при --svg, --pdf);\n"
    "               детали разной толщины S и материала ложатся на разные листы, последний\n"
    "               лист каждого — к одному краю, с линией отреза остатка\n"
    "  --stock FILE листы склада, таблица CSV: S, material, width, height, count (пусто —\n"
    "               сколько нужно); толщинам и материалам, которых в ней нет, — листы --nest\n"
    "  --gap MM     промежуток между частями на листе (по умолчанию 10)\n"
    "  --margin MM  отступ от края листа (по умолчанию 10)\n"
    "  --flip       разрешить переворачивать части (по умолчанию нет: у покрытого листа и\n"
    "               фальцев есть лицевая сторона)\n"
    "  --angles DEG шаг поворота частей от их наименьшего описанного прямоугольника\n"
    "               (по умолчанию 90; 360 — без поворотов)\n"
    "  --nest-seconds S  время всей раскладки, до 3600 (по умолчанию 60); что поиск не уложил\n"
    "               к концу, кладется на следующие листы быстрым способом в то же время\n";

const char* const kUsageEnd =
    "\n"
    "Строка с ошибкой объясняется в результатах и не пишет файлов; остальные строятся дальше.\n"
    "Код завершения: 0 — все строки построены, 1 — в какой-то строке ошибка (результаты полные)\n"
    "или результаты не записаны, 2 — неверный вызов или файл, который не читается как заказ.\n";

// The switches that only mean something beside one format's files, listed after its own.
struct FormatSwitch {
  const char* usage;  // "--paper P"
  exports::ExportFormat format;
  const char* help;
};
constexpr FormatSwitch kFormatSwitches[] = {
    {kDxfLinesOption, exports::ExportFormat::Dxf,
     "круглая кромка в NAME.dxf короткими отрезками, для программ без дуг (bulge)"},
    {"--paper P", exports::ExportFormat::Pdf,
     "бумага шаблона: A4 (по умолчанию), A3, A2, A1, A0 или fit"},
    {kManySheetsOption, exports::ExportFormat::Pdf, "записывать и шаблоны больше чем на 60 листов"},
};

std::string OptionLine(const std::string& option, const std::string& help) {
  // An option longer than the column («--marking-table») keeps two spaces before its help.
  const std::size_t width = TextWidth(option);
  return "  " + option + std::string(width + 2 < 13 ? 13 - width : 2, ' ') + help + "\n";
}

// The columns from the piece's field table, the switches from the format table.
std::string Usage() {
  std::string required;
  std::string optional;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    const bool always =
        row.required_in_batch && precise::FieldApplies(precise::PieceInput(), row.field);
    std::string& list = always ? required : optional;
    list += (list.empty() ? "" : ", ") + std::string(row.name);
  }
  std::string usage = kSynopsis;
  usage += WrapWords("Столбцы (в любом порядке и регистре): name, " + required +
                         "; по желанию quantity (сколько деталей строки нужно, от 1 до 10 000; по "
                         "умолчанию 1), " +
                         optional +
                         ". Файл с разделителем «;» принимает десятичные запятые. Имя (name) "
                         "дает имена файлам детали: простое имя файла не длиннее 100 знаков, "
                         "одно на весь заказ.",
                     95) +
           "\n\n";
  usage +=
      OptionLine("--out ПАПКА",
                 "папка для результатов и файлов (по умолчанию текущая; создается, если ее нет)");
  for (const exports::ExportFormatRow& row : exports::kExportFormats) {
    usage += OptionLine(row.option, row.batch_help);
    for (const FormatSwitch& modifier : kFormatSwitches) {
      if (modifier.format == row.format) usage += OptionLine(modifier.usage, modifier.help);
    }
  }
  return usage + kNestUsage + kUsageEnd;
}

struct BatchOptions {
  std::string file;
  std::string out;                                       // empty: the current folder
  std::vector<const exports::ExportFormatRow*> formats;  // in the order of the format table
  bool dxf_lines = false;
  exports::Paper paper = exports::Paper::A4;
  bool many_sheets = false;
  std::optional<OrderNesting> nest;
  bool help = false;

  bool Asks(exports::ExportFormat format) const {
    return std::any_of(
        formats.begin(), formats.end(),
        [format](const exports::ExportFormatRow* row) { return row->format == format; });
  }
};

std::vector<KnownOption> KnownOptions() {
  std::vector<KnownOption> known = {
      {"--out", true}, {"--paper", true}, {kManySheetsOption, false}, {kDxfLinesOption, false}};
  for (const exports::ExportFormatRow& row : exports::kExportFormats) {
    known.push_back({row.option, false});
  }
  known.insert(known.end(), std::begin(kNestOptions), std::end(kNestOptions));
  return known;
}

// Throws UsageError.
BatchOptions ReadOptions(const std::vector<std::string>& args) {
  const CommandOptions given(args, KnownOptions(), 1);
  BatchOptions options;
  options.help = given.help();
  if (options.help) return options;
  if (given.plain().empty()) throw UsageError("не задан файл заказа (таблица CSV)");
  options.file = given.plain().front();
  options.out = given.Value("--out").value_or("");
  for (const exports::ExportFormatRow& row : exports::kExportFormats) {
    if (given.Has(row.option)) options.formats.push_back(&row);
  }
  options.dxf_lines = given.Has(kDxfLinesOption);
  options.many_sheets = given.Has(kManySheetsOption);
  if (const auto paper = given.Value("--paper")) options.paper = PaperOption(*paper);
  CheckFormatOptions(given,
                     [&options](exports::ExportFormat format) { return options.Asks(format); });
  options.nest = ReadNestOptions(given);
  return options;
}

// The cutting-file formats asked for, in the order of the files of a row.
// The row's drawing, laid out once for all its files by the PatternFiles' preparation.
using RowLayout = std::shared_ptr<std::optional<exports::DrawingLayout>>;

// The shop tables take the order file's CSV style, as the results sheet does.
std::vector<batch::PatternFormat> FormatsOf(const BatchOptions& options, const RowLayout& layout,
                                            const batch::CsvStyle& style) {
  std::vector<batch::PatternFormat> formats;
  for (const exports::ExportFormatRow* row : options.formats) {
    batch::PatternFormat format{
        row->extension,
        [row, layout, paper = options.paper,
         curves = options.dxf_lines ? exports::DxfCurves::Lines : exports::DxfCurves::Arcs,
         style](const precise::FlatPattern& pattern, const std::string& path) {
          return exports::SaveExport(*row,
                                     {.pattern = pattern,
                                      .layout = layout->value(),
                                      .paper = paper,
                                      .curves = curves,
                                      .csv_style = style},
                                     path);
        }};
    // A template of too many sheets is declined alone: the row's cutting and solid files are
    // what the shop needs first.
    if (row->takes_paper) {
      format.declines = [row, paper = options.paper,
                         many_sheets = options.many_sheets](const precise::FlatPattern& pattern) {
        std::optional<std::string> why = exports::FitPageTooLarge(pattern, paper);
        if (!why && !many_sheets) why = TooManySheetsForCommand(pattern, paper);
        if (why) why = std::string("шаблон ") + row->name + " не записан: " + *why;
        return why;
      };
    }
    formats.push_back(std::move(format));
  }
  return formats;
}

// The output folder, made when missing; false with the reason on err when it cannot be used: not
// a folder, or one that takes no new file (nor its nest folder, when there is one), found before
// any row is worked.
bool PrepareFolder(const std::filesystem::path& folder, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string reason;
  if (error) {
    reason = WriteFailureReason(error.value());
  } else if (!std::filesystem::is_directory(folder, error)) {
    reason = "это не папка";
  } else if (const auto refused = CheckWriteTarget((folder / batch::kResultsFileName).string())) {
    reason = WriteFailureReason(*refused);
  } else {
    const std::filesystem::path nest_folder = folder / batch::kNestFolderName;
    if (std::filesystem::is_directory(nest_folder, error)) {
      if (const auto refused =
              CheckWriteTarget((nest_folder / batch::kNestTableFileName).string())) {
        err << kCommand << ": не удается использовать папку " << Quoted(nest_folder.string())
            << ": " << WriteFailureReason(*refused) << '\n';
        return false;
      }
    }
    return true;
  }
  err << kCommand << ": не удается использовать папку " << Quoted(folder.string()) << ": "
      << reason << '\n';
  return false;
}

std::string Summary(std::size_t ok, std::size_t errors, const std::string& results) {
  return "построено: " + std::to_string(ok) + ", с ошибкой: " + std::to_string(errors) +
         "; результаты в " + results;
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto start = OptionsToRun<BatchOptions>(
      kCommand, [&args] { return ReadOptions(args); }, Usage(), out, err);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const BatchOptions& options = std::get<BatchOptions>(start);

  std::string content;
  if (const auto reason = ReadWholeFile(options.file, content)) {
    err << kCommand << ": не удается прочитать файл " << Quoted(options.file) << ": " << *reason
        << '\n';
    return kExitUsage;
  }

  const std::filesystem::path folder = options.out;
  const std::string results_path = (folder / batch::kResultsFileName).string();
  try {
    const batch::CsvTable table = batch::ReadCsv(content);
    const RowLayout row_layout = std::make_shared<std::optional<exports::DrawingLayout>>();
    const std::vector<batch::PatternFormat> formats = FormatsOf(options, row_layout, table.style);
    // Before any folder is made.
    const bool quantities = batch::ReadHeader(table.header).quantity.has_value();
    if (!PrepareFolder(folder.empty() ? "." : folder, err)) return kExitUsage;

    // The pictures need Qt's GUI module: made once the run is sure to start, not in the first row.
    const bool pictures =
        std::any_of(options.formats.begin(), options.formats.end(),
                    [](const exports::ExportFormatRow* row) { return row->needs_gui; });
    const auto application = pictures ? exports::EnsureGuiApplication() : nullptr;
    if (pictures) {
      // Each picture takes a few hundred kilobytes of short-lived buffers; with glibc's defaults
      // they go back to the kernel after every file and are faulted in again for the next, which
      // cost a fifth of a run's time. The run keeps them instead.
      mallopt(M_MMAP_THRESHOLD, 64 << 20);
      mallopt(M_TRIM_THRESHOLD, 256 << 20);
    }
    batch::PatternFiles files(folder, formats, [&row_layout](const precise::FlatPattern& pattern) {
      *row_layout = exports::LayOutDrawing(pattern);
    });
    ProgressLine progress(err, "строка");
    const std::vector<batch::RowResult> rows = batch::RunBatch(
        table, files, [&](std::size_t done, std::size_t total) { progress.Update(done, total); },
        options.nest.has_value());
    progress.Clear();
    const bool nested =
        !options.nest || NestOrderIntoFolder(rows, *options.nest,
                                             {options.Asks(exports::ExportFormat::Svg),
                                              options.Asks(exports::ExportFormat::Pdf)},
                                             folder, table.style, err);
    // A nesting of an earlier run would pass for one of this order.
    if (!options.nest) RemoveStaleNesting(folder, {}, err);

    if (const auto error =
            WriteFileAtomically(results_path, batch::ResultsSheet(rows, table.style, quantities))) {
      err << kCommand << ": " << exports::WriteFailureMessage(results_path, *error) << '\n';
      return kExitFailed;
    }
    std::size_t ok = 0;
    for (const batch::RowResult& row : rows) ok += row.ok ? 1 : 0;
    err << Summary(ok, rows.size() - ok, results_path) << '\n';
    return ok == rows.size() && nested ? kExitOk : kExitFailed;
  } catch (const batch::CsvSyntaxError& error) {
    err << kCommand << ": " << options.file << ": " << error.what() << '\n';
  } catch (const batch::BatchFileError& error) {
    err << kCommand << ": " << options.file << ": " << error.what() << '\n';
  }
  return kExitUsage;
}
