// The nesting step of kvel-razv batch.
#include "batch_nesting.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "export_file.h"
#include "gui_application.h"
#include "nest_drawing.h"
#include "nest_figures.h"
#include "nest_tables.h"
#include "number_text.h"
#include "order_output.h"
#include "pattern_text.h"
#include "piece.h"
#include "piece_fields.h"
#include "progress_line.h"

namespace {

// Sheets up to 50 m, gaps and margins up to 1 m: beyond any stock sheet a shop buys.
constexpr double kMaxSheetSide = precise::kMaxLength;
constexpr double kMaxGap = 1000;

// A number read as every typed length is (calc/number_text.h), a full stop or a comma as its
// decimal mark.
double OptionNumber(const std::string& option, const std::string& text) {
  std::string number = text;
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  double value = NAN;
  try {
    value = static_cast<double>(ParseReal(number, '.'));
  } catch (const ConversionError&) {
  }
  if (!std::isfinite(value)) throw UsageError(option + ": «" + text + "» не является числом");
  return value;
}

double OptionInRange(const std::string& option, const std::string& text, double low, double high,
                     const std::string& range) {
  const double value = OptionNumber(option, text);
  if (!(value >= low && value <= high)) {
    throw UsageError(option + ": «" + text + "» — нужно число " + range);
  }
  return value;
}

void ReadSheetSize(const std::string& text, nest::NestOptions& options) {
  for (const std::string times : {"×", "x", "X", "*"}) {
    const std::size_t at = text.find(times);
    if (at == std::string::npos) continue;
    const std::string range = "больше 0 и не больше 50 000 мм";
    options.sheet_width = OptionNumber("--nest", text.substr(0, at));
    options.sheet_height = OptionNumber("--nest", text.substr(at + times.size()));
    for (double side : {options.sheet_width, options.sheet_height}) {
      if (!(side > 0 && side <= kMaxSheetSide)) {
        throw UsageError("--nest: «" + text + "» — стороны листа должны быть " + range);
      }
    }
    return;
  }
  throw UsageError("--nest: «" + text + "» — размер листа задают двумя числами через x, " +
                   "например 2500x1250");
}

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void NoteInterrupt(int) { g_interrupted = 1; }

// Ctrl+C while the nesting runs stops it instead of the process, so that nothing is left half
// written; the previous handler comes back afterwards.
class InterruptWatch {
 public:
  InterruptWatch() {
    g_interrupted = 0;
    previous_ = std::signal(SIGINT, NoteInterrupt);
  }
  ~InterruptWatch() { std::signal(SIGINT, previous_); }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  bool interrupted() const { return g_interrupted != 0; }

 private:
  void (*previous_)(int) = SIG_DFL;
};

std::vector<nest::OrderRow> OrderRowsOf(const std::vector<batch::RowResult>& rows) {
  std::vector<nest::OrderRow> order;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].ok && rows[i].parts && rows[i].figures) {
      order.push_back({i + 1, rows[i].name, rows[i].parts, rows[i].quantity,
                       rows[i].figures->thickness, rows[i].figures->material, rows[i].roles});
    }
  }
  return order;
}

// «sheet-3-S2-aluminium.dxf»: the order's sheets numbered through, each naming its gauge.
std::string SheetFileName(const nest::NestedGauges& order, int sheet, const char* extension) {
  return "sheet-" + std::to_string(sheet + 1) + "-" + nest::GaugeTag(order.GroupOf(sheet).gauge) +
         "." + extension;
}

constexpr const char* kStockColumns = "S, material, width, height, count";
constexpr int kMaxStockCount = 100000;

std::string TrimmedCell(const std::vector<std::string>& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.size()) return {};
  const std::string& cell = record[*column];
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// A number of a stock file's cell, in the file's decimal mark.
std::optional<double> CellNumber(std::string text, char decimal_mark) {
  for (char& c : text) {
    if (c == decimal_mark) c = '.';
  }
  double value = NAN;
  try {
    value = static_cast<double>(ParseReal(text, '.'));
  } catch (const ConversionError&) {
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::pair<nest::Gauge, nest::SheetStock>> ReadStock(const std::string& file,
                                                                std::string_view text,
                                                                double margin) {
  const std::string where = "--stock: файл " + Quoted(file);
  batch::CsvTable table;
  try {
    table = batch::ReadCsv(text);
  } catch (const batch::CsvSyntaxError& error) {
    throw UsageError(where + ": " + error.what());
  }
  const char* const names[] = {"S", "material", "width", "height", "count"};
  std::optional<std::size_t> columns[std::size(names)];
  for (std::size_t c = 0; c < table.header.size(); ++c) {
    std::string heading = TrimmedCell(table.header, c);
    std::size_t known = 0;
    while (known < std::size(names) &&
           !std::equal(heading.begin(), heading.end(), names[known],
                       names[known] + std::char_traits<char>::length(names[known]),
                       [](char a, char b) {
                         return std::tolower(static_cast<unsigned char>(a)) ==
                                std::tolower(static_cast<unsigned char>(b));
                       })) {
      ++known;
    }
    if (known == std::size(names)) {
      throw UsageError(where + ": неизвестный столбец «" + heading +
                       "» (столбцы: " + kStockColumns + ")");
    }
    if (columns[known]) throw UsageError(where + ": столбец «" + heading + "» встречается дважды");
    columns[known] = c;
  }
  for (std::size_t k : {0, 2, 3}) {
    if (!columns[k]) {
      throw UsageError(where + ": в заголовке нет столбца «" + names[k] +
                       "» (столбцы: " + kStockColumns + ")");
    }
  }
  const char mark = table.style.decimal_mark;
  std::vector<std::pair<nest::Gauge, nest::SheetStock>> stock;
  std::vector<std::size_t> rows_of;  // each entry's row in the file
  for (std::size_t r = 0; r < table.records.size(); ++r) {
    const std::vector<std::string>& record = table.records[r];
    const std::string row = ", строка " + std::to_string(r + 1);
    if (record.size() > table.header.size()) {
      throw UsageError(where + row + ": в строке " + std::to_string(record.size()) +
                       " полей, а в заголовке " + std::to_string(table.header.size()));
    }
    const auto number = [&](std::size_t k, double low, double high, const std::string& range) {
      const std::string cell = TrimmedCell(record, columns[k]);
      const std::string at = where + row + ", столбец «" + names[k] + "»: ";
      if (cell.empty()) throw UsageError(at + "нет значения");
      const auto value = CellNumber(cell, mark);
      if (!value) throw UsageError(at + "«" + cell + "» не является числом");
      if (!(*value >= low && *value <= high)) {
        throw UsageError(at + "«" + cell + "» — нужно число " + range);
      }
      return *value;
    };
    nest::Gauge gauge;
    gauge.thickness = number(0, 0.1, precise::kMaxThickness, "от 0,1 до 100 мм");
    if (const std::string cell = TrimmedCell(record, columns[1]); !cell.empty()) {
      precise::PieceInput piece;
      try {
        precise::FieldRow(precise::PieceField::Material).read(piece, cell, mark);
      } catch (const precise::PieceInputError& error) {
        throw UsageError(where + row + ", столбец «material»: " + error.reason());
      }
      gauge.material = piece.material;
    }
    nest::SheetStock sheets;
    const std::string side_range = "больше 0 и не больше 50 000 мм";
    sheets.width = number(2, 0, kMaxSheetSide, side_range);
    sheets.height = number(3, 0, kMaxSheetSide, side_range);
    if (!(sheets.width > 0 && sheets.height > 0)) {
      throw UsageError(where + row + ": стороны листа должны быть " + side_range);
    }
    if (2 * margin >= std::min(sheets.width, sheets.height)) {
      throw UsageError(where + row + ": отступ от края " + FormatNumber(margin, 1) +
                       " мм не оставляет на листе " + FormatNumber(sheets.width, 1) + " × " +
                       FormatNumber(sheets.height, 1) + " мм места");
    }
    if (const std::string cell = TrimmedCell(record, columns[4]); !cell.empty()) {
      int count = -1;
      const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), count);
      if (error != std::errc() || end != cell.data() + cell.size() || count < 0 ||
          count > kMaxStockCount) {
        throw UsageError(where + row + ", столбец «count»: «" + cell +
                         "» — нужно целое число листов от 0 до 100 000 (пусто — сколько нужно)");
      }
      sheets.count = count;
    }
    for (std::size_t k = 0; k < stock.size(); ++k) {
      if (stock[k].first == gauge) {
        throw UsageError(where + row + ": листы " + nest::GaugeText(gauge, mark) +
                         " уже заданы в строке " + std::to_string(rows_of[k] + 1));
      }
    }
    stock.push_back({gauge, sheets});
    rows_of.push_back(r);
  }
  if (stock.empty()) throw UsageError(where + ": в файле нет ни одного листа");
  return stock;
}

std::optional<OrderNesting> ReadNestOptions(const CommandOptions& given) {
  const auto sheet = given.Value("--nest");
  const auto stock_file = given.Value("--stock");
  if (!sheet && !stock_file) {
    for (const KnownOption& option : kNestOptions) {
      if (given.Has(option.name)) {
        throw UsageError(std::string("параметр ") + option.name +
                         " относится к раскладке на листы и требует --nest или --stock");
      }
    }
    return std::nullopt;
  }
  OrderNesting nesting;
  nest::NestOptions& options = nesting.options;
  if (sheet) ReadSheetSize(*sheet, options);
  const std::string length_range = "от 0 до 1000 мм";
  if (const auto gap = given.Value("--gap")) {
    options.gap = OptionInRange("--gap", *gap, 0, kMaxGap, length_range);
  }
  if (const auto margin = given.Value("--margin")) {
    options.margin = OptionInRange("--margin", *margin, 0, kMaxGap, length_range);
    if (sheet && 2 * options.margin >= std::min(options.sheet_width, options.sheet_height)) {
      throw UsageError("--margin: «" + *margin + "» — отступ не оставляет на листе " + *sheet +
                       " места");
    }
  }
  options.flip = given.Has("--flip");
  if (const auto angles = given.Value("--angles")) {
    options.angle_step = OptionInRange("--angles", *angles, 1, 360, "от 1 до 360 градусов");
  }
  if (const auto seconds = given.Value("--nest-seconds")) {
    options.seconds =
        OptionInRange("--nest-seconds", *seconds, 0.1, nest::kMaxNestSeconds, "от 0,1 до 3600 с");
  }
  if (sheet) {
    if (const auto problem = nest::NestOptionsProblem(options)) throw UsageError(*problem);
    nesting.stock.others = nest::SheetStock{options.sheet_width, options.sheet_height, {}};
  } else {
    // The option checks need a sheet; every stock sheet is checked against the margin itself.
    nest::NestOptions checked = options;
    checked.sheet_width = checked.sheet_height = 2 * options.margin + 1;
    if (const auto problem = nest::NestOptionsProblem(checked)) throw UsageError(*problem);
  }
  if (stock_file) {
    std::string text;
    if (const auto reason = ReadWholeFile(*stock_file, text)) {
      throw UsageError("--stock: не удается прочитать файл " + Quoted(*stock_file) + ": " +
                       *reason);
    }
    nesting.stock.gauges = ReadStock(*stock_file, text, options.margin);
    nesting.stock_file = *stock_file;
  }
  return nesting;
}

namespace {

// The nesting and its files; the paths written are left in `written`.
bool NestAndWrite(const std::vector<batch::RowResult>& rows, const OrderNesting& nesting,
                  const NestDrawings& drawings, const std::filesystem::path& folder,
                  const batch::CsvStyle& style, std::vector<std::string>& written,
                  std::ostream& err) {
  const nest::NestOptions& options = nesting.options;
  const std::vector<nest::OrderRow> order_rows = OrderRowsOf(rows);
  std::size_t copies = 0;
  for (const nest::OrderRow& row : order_rows) {
    copies += row.parts->size() * static_cast<std::size_t>(row.quantity);
  }
  if (copies == 0) {
    err << "раскладка: ни одна деталь заказа не построена, раскладывать нечего\n";
    return false;
  }
  if (copies > static_cast<std::size_t>(nest::kMaxNestedCopies)) {
    err << "раскладка: в заказе " << copies << " частей, больше " << nest::kMaxNestedCopies
        << ", которые раскладываются за один раз; разделите заказ\n";
    return false;
  }

  const InterruptWatch interrupt;
  ProgressLine progress(err, "раскладка: уложено частей");
  nest::NestingControl control;
  control.progress = [&](std::size_t placed, std::size_t total) { progress.Update(placed, total); };
  control.cancelled = [&] { return interrupt.interrupted(); };
  const nest::GaugeNestingOutcome outcome =
      nest::NestByGauge(order_rows, nesting.stock, options, control);
  progress.Clear();

  if (std::holds_alternative<nest::NestingCancelled>(outcome)) {
    err << "раскладка прервана: папка nest не записана\n";
    return false;
  }
  if (const auto* none = std::get_if<nest::NoStock>(&outcome)) {
    const nest::OrderRow& row = order_rows[none->order_row];
    err << "раскладка: для листа " << nest::GaugeText(none->gauge, style.decimal_mark)
        << " (деталь «" << row.name << "», строка " << row.row << ") нет листов в файле "
        << Quoted(nesting.stock_file) << ", а --nest не задан; заказ не разложен\n";
    return false;
  }
  if (const auto* too_large = std::get_if<nest::PartTooLarge>(&outcome)) {
    const nest::OrderRow& row = order_rows[too_large->order_row];
    const nest::SheetStock& sheet = *nesting.stock.For(nest::GaugeOf(row));
    err << "раскладка: часть " << too_large->part << " детали «" << row.name << "» (строка "
        << row.row << ") размером " << FormatNumber(too_large->width, 1) << " × "
        << FormatNumber(too_large->height, 1) << " мм не помещается на лист "
        << FormatNumber(sheet.width, 1) << " × " << FormatNumber(sheet.height, 1)
        << " мм с отступом " << FormatNumber(options.margin, 1)
        << " мм ни в каком повороте с шагом " << FormatNumber(options.angle_step, 1)
        << "°; ей нужен лист не меньше " << FormatNumber(too_large->needed_width, 1) << " × "
        << FormatNumber(too_large->needed_height, 1) << " мм; заказ не разложен\n";
    return false;
  }
  const nest::NestedGauges& order = std::get<nest::NestedGauges>(outcome);
  // The labels are fitted into their parts by the width of their letters.
  const auto application = exports::EnsureGuiApplication();
  const exports::NestDrawing drawing(order_rows, order, options);
  if (const auto fault = drawing.Fault()) {
    err << "раскладка не записана: внутренняя ошибка раскладки — " << *fault
        << "; такие листы резать нельзя\n";
    return false;
  }

  const std::filesystem::path nest_folder = folder / batch::kNestFolderName;
  std::error_code made;
  std::filesystem::create_directories(nest_folder, made);
  std::vector<FileToWrite> files = {
      {(nest_folder / batch::kNestTableFileName).string(),
       batch::NestTable(order_rows, order, style)},
      {(nest_folder / batch::kSheetsTableFileName).string(), batch::SheetsTable(order, style)}};
  // Each sheet's files are made on a core of their own and written together below, all or none.
  const int sheets = static_cast<int>(order.sheets.size());
  std::vector<std::string> dxf(order.sheets.size()), svg(drawings.svg ? order.sheets.size() : 0);
  exports::OnEveryCore(sheets, [&](int sheet) {
    const auto k = static_cast<std::size_t>(sheet);
    dxf[k] = drawing.Dxf(sheet);
    if (drawings.svg) svg[k] = drawing.Svg(sheet);
  });
  for (int sheet = 0; sheet < sheets; ++sheet) {
    const auto k = static_cast<std::size_t>(sheet);
    files.push_back(
        {(nest_folder / SheetFileName(order, sheet, "dxf")).string(), std::move(dxf[k])});
    if (drawings.svg) {
      files.push_back(
          {(nest_folder / SheetFileName(order, sheet, "svg")).string(), std::move(svg[k])});
    }
  }
  if (drawings.pdf) {
    files.push_back({(nest_folder / batch::kSheetsPdfFileName).string(), drawing.Pdf()});
  }
  if (const auto failure = exports::WriteExportFiles(files)) {
    err << "раскладка не записана: " << *failure << '\n';
    return false;
  }
  for (const FileToWrite& file : files) written.push_back(file.path);
  if (order.quick_placer_used) {
    err << "раскладка: за " << FormatNumber(options.seconds, 1)
        << " с уложены не все части; остальные положены на следующие листы быстрым способом "
           "(больше времени: --nest-seconds)\n";
  }
  const std::vector<std::string> summary = NestSummary(order_rows, order, style.decimal_mark);
  for (std::size_t k = 0; k < summary.size(); ++k) {
    err << (k == 0 ? "раскладка: " : "  ") << summary[k] << '\n';
  }
  err << "  файлы в " << nest_folder.string() << '\n';
  if (const std::size_t unplaced = order.UnplacedCount()) {
    err << "раскладка: на складе не хватило листов, не уложено частей: " << unplaced
        << " (в nest.csv — без листа)\n";
    return false;
  }
  return true;
}

}  // namespace

bool NestOrderIntoFolder(const std::vector<batch::RowResult>& rows, const OrderNesting& nesting,
                         const NestDrawings& drawings, const std::filesystem::path& folder,
                         const batch::CsvStyle& style, std::ostream& err) {
  // An earlier run's sheets beside this run's would pass for sheets of this order.
  std::vector<std::string> written;
  const bool nested = NestAndWrite(rows, nesting, drawings, folder, style, written, err);
  batch::RemoveStaleNesting(folder, written, err);
  return nested;
}
