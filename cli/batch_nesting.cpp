// The nesting step of kvel-razv batch.
#include "batch_nesting.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <system_error>

#include "export_file.h"
#include "nest_drawing.h"
#include "nest_figures.h"
#include "nest_tables.h"
#include "pattern_text.h"
#include "piece.h"
#include "progress_line.h"

namespace {

// Sheets up to 50 m, gaps and margins up to 1 m: beyond any stock sheet a shop buys.
constexpr double kMaxSheetSide = precise::kMaxLength;
constexpr double kMaxGap = 1000;

// A number in the program's number text, a full stop or a comma as its decimal mark.
double OptionNumber(const std::string& option, const std::string& text) {
  std::string number = text;
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
    throw UsageError(option + ": «" + text + "» не является числом");
  }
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
    if (rows[i].ok && rows[i].parts) {
      order.push_back({i + 1, rows[i].name, rows[i].parts, rows[i].quantity});
    }
  }
  return order;
}

std::string SheetFileName(int sheet, const char* extension) {
  return "sheet-" + std::to_string(sheet + 1) + "." + extension;
}

}  // namespace

std::optional<nest::NestOptions> ReadNestOptions(const CommandOptions& given) {
  const auto sheet = given.Value("--nest");
  if (!sheet) {
    for (const KnownOption& option : kNestOptions) {
      if (given.Has(option.name) && std::string(option.name) != "--nest") {
        throw UsageError(std::string("параметр ") + option.name +
                         " относится к раскладке на листы и требует --nest");
      }
    }
    return std::nullopt;
  }
  nest::NestOptions options;
  ReadSheetSize(*sheet, options);
  const std::string length_range = "от 0 до 1000 мм";
  if (const auto gap = given.Value("--gap")) {
    options.gap = OptionInRange("--gap", *gap, 0, kMaxGap, length_range);
  }
  if (const auto margin = given.Value("--margin")) {
    options.margin = OptionInRange("--margin", *margin, 0, kMaxGap, length_range);
    if (2 * options.margin >= std::min(options.sheet_width, options.sheet_height)) {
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
  if (const auto problem = nest::NestOptionsProblem(options)) throw UsageError(*problem);
  return options;
}

void RemoveStaleNesting(const std::filesystem::path& folder,
                        const std::vector<std::string>& kept, std::ostream& err) {
  const std::filesystem::path nest_folder = folder / batch::kNestFolderName;
  std::error_code listed;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(nest_folder, listed))) return;
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(nest_folder, listed)) {
    const std::string name = entry.path().filename().string();
    const bool written = std::any_of(kept.begin(), kept.end(), [&](const std::string& path) {
      return std::filesystem::path(path).filename() == name;
    });
    if (!written && batch::IsNestingFileName(name)) stale.push_back(entry.path());
  }
  std::size_t removed = 0;
  for (const std::filesystem::path& file : stale) {
    std::error_code gone;
    if (std::filesystem::remove(file, gone)) {
      ++removed;
    } else if (gone) {
      err << "раскладка: старый файл " << file.string()
          << " не удален: " << WriteFailureReason(gone.value()) << '\n';
    }
  }
  std::error_code empty;
  if (kept.empty() && std::filesystem::is_empty(nest_folder, empty)) {
    std::filesystem::remove(nest_folder, empty);
  }
  if (removed > 0 && kept.empty()) {
    err << "раскладка: файлы прошлой раскладки в " << nest_folder.string()
        << " удалены: этот запуск их не подтверждает\n";
  }
}

namespace {

// The nesting and its files; the paths written are left in `written`.
bool NestAndWrite(const std::vector<batch::RowResult>& rows, const nest::NestOptions& options,
                  const NestDrawings& drawings, const std::filesystem::path& folder,
                  const batch::CsvStyle& style, std::vector<std::string>& written,
                  std::ostream& err) {
  const std::vector<nest::OrderRow> order_rows = OrderRowsOf(rows);
  std::size_t copies = 0;
  for (const nest::OrderRow& row : order_rows) copies += row.parts->size() * static_cast<std::size_t>(row.quantity);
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
  const nest::NestingOutcome outcome = nest::NestOrder(order_rows, options, control);
  progress.Clear();

  if (std::holds_alternative<nest::NestingCancelled>(outcome)) {
    err << "раскладка прервана: папка nest не записана\n";
    return false;
  }
  if (const auto* too_large = std::get_if<nest::PartTooLarge>(&outcome)) {
    const nest::OrderRow& row = order_rows[too_large->order_row];
    err << "раскладка: часть " << too_large->part << " детали «" << row.name << "» (строка "
        << row.row << ") размером " << FormatNumber(too_large->width, 1) << " × "
        << FormatNumber(too_large->height, 1) << " мм не помещается на лист "
        << FormatNumber(options.sheet_width, 1) << " × " << FormatNumber(options.sheet_height, 1)
        << " мм с отступом " << FormatNumber(options.margin, 1)
        << " мм ни в каком повороте с шагом " << FormatNumber(options.angle_step, 1)
        << "°; ей нужен лист не меньше " << FormatNumber(too_large->needed_width, 1) << " × "
        << FormatNumber(too_large->needed_height, 1) << " мм; заказ не разложен\n";
    return false;
  }
  const nest::NestedOrder& order = std::get<nest::NestedOrder>(outcome);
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
  const auto sheets = static_cast<std::size_t>(order.sheets);
  std::vector<std::string> dxf(sheets), svg(drawings.svg ? sheets : 0);
  exports::OnEveryCore(order.sheets, [&](int sheet) {
    const auto k = static_cast<std::size_t>(sheet);
    dxf[k] = drawing.Dxf(sheet);
    if (drawings.svg) svg[k] = drawing.Svg(sheet);
  });
  for (int sheet = 0; sheet < order.sheets; ++sheet) {
    const auto k = static_cast<std::size_t>(sheet);
    files.push_back({(nest_folder / SheetFileName(sheet, "dxf")).string(), std::move(dxf[k])});
    if (drawings.svg) {
      files.push_back({(nest_folder / SheetFileName(sheet, "svg")).string(), std::move(svg[k])});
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
  err << "раскладка: " << NestFigures(order, style.decimal_mark) << "; файлы в "
      << nest_folder.string() << '\n';
  return true;
}

}  // namespace

bool NestOrderIntoFolder(const std::vector<batch::RowResult>& rows,
                         const nest::NestOptions& options, const NestDrawings& drawings,
                         const std::filesystem::path& folder, const batch::CsvStyle& style,
                         std::ostream& err) {
  // An earlier run's sheets beside this run's would pass for sheets of this order.
  std::vector<std::string> written;
  const bool nested = NestAndWrite(rows, options, drawings, folder, style, written, err);
  RemoveStaleNesting(folder, written, err);
  return nested;
}
