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
#include "fitting_fields.h"
#include "general_exports.h"
#include "gui_application.h"
#include "nest_tables.h"
#include "order_output.h"
#include "pattern_exports.h"
#include "pattern_files.h"
#include "piece_columns.h"
#include "piece_fields.h"
#include "progress_line.h"
#include "results_sheet.h"

namespace {

// Leads each failure message that RunBatchCommand writes to err itself, and is handed to
// OptionsToRun as the command's name.
const char* const kCommand = "kvel-razv batch";

// The options in this synopsis are typed by hand. A format added to exports::kExportFormats
// appears by itself in the option list further down the help and is accepted by the parser, but it
// shows here only once it is added to this text.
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

// The defaults and limits quoted here are plain text. The values themselves are read through
// ReadNestOptions, and the option names the parser accepts come from kNestOptions, so a change to
// either has to be repeated here.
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

// Starts with a blank line to close the option list. The exit codes described must match what
// RunBatchCommand returns.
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
// These entries feed the help alone. A new switch also needs a place in KnownOptions and
// ReadOptions before it has an effect. Switches of one format are listed in the order they have
// here, so --paper comes before --many-sheets under the PDF option.
constexpr FormatSwitch kFormatSwitches[] = {
    {kDxfLinesOption, exports::ExportFormat::Dxf,
     "круглая кромка в NAME.dxf короткими отрезками, для программ без дуг (bulge)"},
    {"--paper P", exports::ExportFormat::Pdf,
     "бумага шаблона: A4 (по умолчанию), A3, A2, A1, A0 или fit"},
    {kManySheetsOption, exports::ExportFormat::Pdf, "записывать и шаблоны больше чем на 60 листов"},
};

// Lays out one option of the help so that short options share a help column. The width comes from
// TextWidth and not size(), because Cyrillic letters, as in «--out ПАПКА», take more than one byte
// each in UTF-8.
std::string OptionLine(const std::string& option, const std::string& help) {
  // An option longer than the column («--marking-table») keeps two spaces before its help.
  const std::size_t width = TextWidth(option);
  // A 5-wide option such as --svg gets 13 - 5 = 8 spaces, which puts its help after 2 + 5 + 8 = 15
  // columns; the 13-wide --many-sheets gets 2. The test comes before the subtraction because width
  // is unsigned, and 13 - width would wrap to a huge count for anything wider than 13.
  return "  " + option + std::string(width + 2 < 13 ? 13 - width : 2, ' ') + help + "\n";
}

// The columns from the piece's field table, the switches from the format table.
std::string Usage() {
  std::string required;
  std::string optional;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    // A column is listed as required only if it also applies to a default-constructed PieceInput.
    // One that is required in batch but does not apply to that default piece lands among the
    // optional columns.
    const bool always =
        row.required_in_batch && precise::FieldApplies(precise::PieceInput(), row.field);
    std::string& list = always ? required : optional;
    list += (list.empty() ? "" : ", ") + std::string(row.name);
  }
  std::string usage = kSynopsis;
  // name and quantity are written out here and not taken from the field table, together with their
  // limits (100 characters, 1 to 10 000). These figures do not follow a change in the code that
  // checks them.
  usage += WrapWords("Столбцы (в любом порядке и регистре): name, " + required +
                         "; по желанию quantity (сколько деталей строки нужно, от 1 до 10 000; по "
                         "умолчанию 1), " +
                         optional +
                         ". Файл с разделителем «;» принимает десятичные запятые. Имя (name) "
                         "дает имена файлам детали: простое имя файла не длиннее 100 знаков, "
                         "одно на весь заказ.",
                     95) +
           "\n\n";
  std::string fitting_columns;
  for (const precise::ElbowFieldRow& row : precise::ElbowFieldTable()) {
    fitting_columns += (fitting_columns.empty() ? "" : ", ") + std::string(row.name);
  }
  // The comma is added without a test for an empty list, so this relies on the elbow loop above
  // having put at least one name in.
  for (const precise::OffsetFieldRow& row : precise::OffsetFieldTable()) {
    fitting_columns += ", " + std::string(row.name);
  }
  usage += WrapWords(
               "Столбец fitting делает строку коленом (elbow) или уткой (offset); пусто или "
               "transition — переход. Поля колен и уток — столбцы их имен в JSON: " +
                   fitting_columns +
                   " (alternate — 1 или 0). Колену нужны S, D (или W и B при shape rect), "
                   "radius, angle и у круглого pieces; утке — offset и length или angle.",
               95) +
           "\n\n";
  usage +=
      OptionLine("--out ПАПКА",
                 "папка для результатов и файлов (по умолчанию текущая; создается, если ее нет)");
  for (const exports::ExportFormatRow& row : exports::kExportFormats) {
    usage += OptionLine(row.option, row.batch_help);
    // Puts the switches of a format straight after that format's own option, whatever place the
    // format has in the table.
    for (const FormatSwitch& modifier : kFormatSwitches) {
      if (modifier.format == row.format) usage += OptionLine(modifier.usage, modifier.help);
    }
  }
  return usage + kNestUsage + kUsageEnd;
}

// The command line once read. When help is set, ReadOptions has returned early and the other
// fields still hold their defaults, so they say nothing about what was typed.
struct BatchOptions {
  std::string file;
  std::string out;                                       // empty: the current folder
  std::vector<const exports::ExportFormatRow*> formats;  // in the order of the format table
  bool dxf_lines = false;
  exports::Paper paper = exports::Paper::A4;
  bool many_sheets = false;
  // Empty when no nesting was asked for; RunBatchCommand then passes WriteOrderFiles an empty
  // nesting step.
  std::optional<batch::OrderNesting> nest;
  bool help = false;

  // Used both to check that a switch has its format beside it and to choose which drawings the
  // nesting makes.
  bool Asks(exports::ExportFormat format) const {
    return std::any_of(
        formats.begin(), formats.end(),
        [format](const exports::ExportFormatRow* row) { return row->format == format; });
  }
};

// The flag tells whether an option takes a value. The format options take none here, unlike in the
// branch command where each names a file: an order has many pieces, and their file names come from
// the name column.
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
  // Returns before the check for the order's file, so that --help works alone.
  if (options.help) return options;
  if (given.plain().empty()) throw UsageError("не задан файл заказа (таблица CSV)");
  options.file = given.plain().front();
  options.out = given.Value("--out").value_or("");
  // Walks the table and not the arguments, so the formats come out in table order however they
  // were typed, and each at most once. The pointers stay valid because the table is a
  // namespace-scope constant.
  for (const exports::ExportFormatRow& row : exports::kExportFormats) {
    if (given.Has(row.option)) options.formats.push_back(&row);
  }
  options.dxf_lines = given.Has(kDxfLinesOption);
  options.many_sheets = given.Has(kManySheetsOption);
  if (const auto paper = given.Value("--paper")) options.paper = PaperOption(*paper);
  // Has to follow the loop that fills options.formats, since the callback looks there; run
  // earlier, it would find no format asked for.
  CheckFormatOptions(given,
                     [&options](exports::ExportFormat format) { return options.Asks(format); });
  // This also reads the stock file, so a bad one is reported as wrong usage before the order
  // itself is opened.
  options.nest = ReadNestOptions(given);
  return options;
}

// What the order's rows are written as.
batch::OrderFormats FormatsOf(const BatchOptions& options) {
  // Designated initializers must keep the declaration order of OrderFormats' members. The hint
  // carries the command-line name of the switch to the batch code, which puts it in its own
  // messages.
  return {
      .formats = options.formats,
      .dxf_lines = options.dxf_lines,
      .paper = options.paper,
      .many_sheets = options.many_sheets,
      .many_sheets_hint = std::string("чтобы записать все равно, добавьте ") + kManySheetsOption};
}

}  // namespace

// Reads the options, then the whole order file, and parses it into a table before anything is
// written. WriteOrderFiles then builds the rows and calls the nesting step if there is one; the
// outcome of both decides the exit status.
int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto start = OptionsToRun<BatchOptions>(
      kCommand, [&args] { return ReadOptions(args); }, Usage(), out, err);
  // An int here is a finished exit status, as after --help or wrong usage; otherwise the variant
  // holds the options to run with.
  if (const int* status = std::get_if<int>(&start)) return *status;
  const BatchOptions& options = std::get<BatchOptions>(start);

  std::string content;
  if (const auto reason = ReadWholeFile(options.file, content)) {
    err << kCommand << ": не удается прочитать файл " << Quoted(options.file) << ": " << *reason
        << '\n';
    return kExitUsage;
  }

  const std::filesystem::path folder = options.out;
  try {
    const batch::CsvTable table = batch::ReadCsv(content);
    ProgressLine progress(err, "строка");
    batch::NestStep nest;
    if (options.nest) {
      // The lambda captures locals by reference, so it may be called only while this block runs,
      // which holds because it is handed to WriteOrderFiles below.
      nest = [&](const std::vector<batch::RowResult>& built) {
        // NestFromCommand draws a progress line of its own on the same stream, so the row counter
        // has to be wiped first.
        progress.Clear();
        return NestFromCommand(
            built, *options.nest,
            {options.Asks(exports::ExportFormat::Svg), options.Asks(exports::ExportFormat::Pdf)},
            folder, table.style, err);
      };
    }
    const batch::OrderRun run = batch::WriteOrderFiles(
        table, FormatsOf(options), folder,
        [&](std::size_t done, std::size_t total) { progress.Update(done, total); }, nest, err);
    progress.Clear();
    if (run.stop != batch::OrderRun::Stop::None) {
      err << kCommand << ": " << run.message << '\n';
      // A stop at the output folder counts as a wrong call, like an unreadable order; any other
      // stop counts as a failed run.
      return run.stop == batch::OrderRun::Stop::Folder ? kExitUsage : kExitFailed;
    }
    const std::vector<batch::RowResult>& rows = run.rows;
    const bool nested = run.nested;
    std::size_t ok = 0;
    for (const batch::RowResult& row : rows) ok += row.ok ? 1 : 0;
    err << batch::OrderSummary(run) << '\n';
    // Success needs both halves: 10 rows built out of 10 still give kExitFailed if the nesting
    // failed, and so do 9 out of 10 with a good nesting.
    return ok == rows.size() && nested ? kExitOk : kExitFailed;
  } catch (const batch::CsvSyntaxError& error) {
    err << kCommand << ": " << options.file << ": " << error.what() << '\n';
  } catch (const batch::BatchFileError& error) {
    err << kCommand << ": " << options.file << ": " << error.what() << '\n';
  }
  // Reached only from the two handlers above: a file that is not valid CSV or does not describe an
  // order ends as wrong usage, not as a failed row.
  return kExitUsage;
}
