// The nesting of an order: its options read, its rows nested and checked, DIR/nest/ written.
#include "nest_run.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "export_file.h"
#include "gui_application.h"
#include "nest_figures.h"
#include "nest_tables.h"
#include "number_text.h"
#include "order_output.h"
#include "pattern_text.h"
#include "piece.h"
#include "piece_fields.h"
#include "whole_file.h"

namespace batch {
namespace {

// Sheets up to 50 m, gaps and margins up to 1 m: beyond any stock sheet a shop buys.
constexpr double kMaxSheetSide = precise::kMaxLength;
constexpr double kMaxGap = 1000;
// States kMaxSheetSide in words for the messages; the two have to change together.
const char* const kSideRange = "больше 0 и не больше 50 000 мм";

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

// A number read as every typed length is (calc/number_text.h), a full stop or a comma as its
// decimal mark.
double OptionNumber(const std::string& option, const std::string& text) {
  std::string number = text;
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  // Starts as NaN so that a text that does not parse, whose exception is swallowed, and a number
  // that is not finite end in the same message.
  double value = NAN;
  try {
    value = static_cast<double>(ParseReal(number, '.'));
  } catch (const ConversionError&) {
  }
  if (!std::isfinite(value)) throw NestOptionError(option + ": «" + text + "» не является числом");
  return value;
}

// Both bounds are allowed. `range` is only the wording of `low` and `high` for the message, so a
// caller changing one must change the other.
double OptionInRange(const std::string& option, const std::string& text, double low, double high,
                     const std::string& range) {
  const double value = OptionNumber(option, text);
  if (!(value >= low && value <= high)) {
    throw NestOptionError(option + ": «" + text + "» — нужно число " + range);
  }
  return value;
}

// Splits the text at the first separator found and writes both sides into `options` before
// checking them. "2500x1250" splits at 4, into "2500" and, from 5 on, "1250".
void ReadSheetSize(const std::string& option, const std::string& text, nest::NestOptions& options) {
  for (const std::string times : {"×", "x", "X", "*"}) {
    const std::size_t at = text.find(times);
    if (at == std::string::npos) continue;
    options.sheet_width = OptionNumber(option, text.substr(0, at));
    // Skips the separator by its own length, because "×" takes two bytes in UTF-8.
    options.sheet_height = OptionNumber(option, text.substr(at + times.size()));
    for (double side : {options.sheet_width, options.sheet_height}) {
      if (!(side > 0 && side <= kMaxSheetSide)) {
        throw NestOptionError(option + ": «" + text + "» — стороны листа должны быть " +
                              kSideRange);
      }
    }
    return;
  }
  throw NestOptionError(option + ": «" + text + "» — размер листа задают двумя числами через x, " +
                        "например 2500x1250");
}

// Shown in messages only; the names actually matched are listed in ReadStock and must agree with
// these.
constexpr const char* kStockColumns = "S, material, width, height, count";
// The message about a wrong count spells this limit out as 100 000.
constexpr int kMaxStockCount = 100000;

// An absent column, a short record and a cell of spaces all give the empty string, so ReadStock
// treats an optional column left out like one left blank.
std::string TrimmedCell(const std::vector<std::string>& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.size()) return {};
  const std::string& cell = record[*column];
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// A number of a stock file's cell, in the file's decimal mark.
std::optional<double> CellNumber(std::string text, char decimal_mark) {
  // Only the file's own mark is replaced, unlike in OptionNumber, which takes a comma in any case.
  // With a decimal comma "0,7" becomes "0.7".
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

// Takes the rows that were built and kept their parts and figures. Each carries its place among
// the results, from 1, and keeps it when earlier rows are skipped: with the first and third built,
// the order holds numbers 1 and 3. An index into the order is therefore not a row number.
std::vector<nest::OrderRow> OrderRowsOf(const std::vector<RowResult>& rows) {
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
  // Sheets are counted from 0 in the code and from 1 in file names, so index 2 gives "sheet-3-".
  return "sheet-" + std::to_string(sheet + 1) + "-" + nest::GaugeTag(order.GroupOf(sheet).gauge) +
         "." + extension;
}

// The nesting's files, written together; the paths written are left in `written`.
bool WriteNestingFiles(const NestedOrder& nested, const NestDrawings& drawings,
                       const std::filesystem::path& folder, const CsvStyle& style,
                       const NestOptionNames& names, std::vector<std::string>& written,
                       std::ostream& err) {
  const nest::NestedGauges& order = nested.gauges();
  const exports::NestDrawing& drawing = nested.drawing();
  // The SVG's texts are outlines of the letters.
  const auto application = exports::EnsureGuiApplication();
  const std::filesystem::path nest_folder = folder / kNestFolderName;
  std::error_code made;
  // With an error code passed, this call does not throw for a folder it cannot make; the failure
  // then shows when the files are written.
  std::filesystem::create_directories(nest_folder, made);
  std::vector<FileToWrite> files = {
      {(nest_folder / kNestTableFileName).string(), NestTable(nested.rows(), order, style)},
      {(nest_folder / kSheetsTableFileName).string(), SheetsTable(order, style)}};
  // Each sheet's files are made on a core of their own and written together below, all or none.
  const int sheets = static_cast<int>(order.sheets.size());
  // Sized before the parallel work so that each sheet fills an element of its own and needs no
  // lock; growing the vectors inside it would be a data race. Without SVG the second one stays
  // empty and must not be indexed.
  std::vector<std::string> dxf(order.sheets.size()), svg(drawings.svg ? order.sheets.size() : 0);
  // Calls one shared drawing from several threads at once, so Dxf and Svg must not change state
  // they have in common.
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
  // One document for the whole order, made on the calling thread once the sheets are done.
  if (drawings.pdf) {
    files.push_back({(nest_folder / kSheetsPdfFileName).string(), drawing.Pdf()});
  }
  if (const auto failure = exports::WriteExportFiles(files)) {
    err << "раскладка не записана: " << *failure << '\n';
    return false;
  }
  // Filled only after everything was written, so after a failed write the caller finds the list
  // empty and knows that no file there belongs to this run.
  for (const FileToWrite& file : files) written.push_back(file.path);
  // A notice, not a failure: the result stays good even when the time ran out.
  if (order.quick_placer_used) {
    err << "раскладка: за " << FormatNumber(nested.options().seconds, 1)
        << " с уложены не все части; остальные положены на следующие листы быстрым способом "
           "(больше времени: "
        << names.seconds << ")\n";
  }
  const std::vector<std::string> summary = NestSummary(nested.rows(), order, style.decimal_mark);
  for (std::size_t k = 0; k < summary.size(); ++k) {
    err << (k == 0 ? "раскладка: " : "  ") << summary[k] << '\n';
  }
  err << "  файлы в " << nest_folder.string() << '\n';
  // False here does not mean that nothing was written: the files are in the folder and listed in
  // `written`, but the order is incomplete, and the caller has to hear of it.
  if (const std::size_t unplaced = order.UnplacedCount()) {
    err << "раскладка: на складе не хватило листов, не уложено частей: " << unplaced
        << " (в nest.csv — без листа)\n";
    return false;
  }
  return true;
}

}  // namespace

// Maps the header to the known columns, then turns each record into one gauge with its sheet. The
// first problem throws, so a caller gets the whole stock or none of it. `margin` has to be final
// by now, as every sheet is checked against it.
std::vector<std::pair<nest::Gauge, nest::SheetStock>> ReadStock(const std::string& option,
                                                                const std::string& file,
                                                                std::string_view text,
                                                                double margin) {
  const std::string where = option + ": файл " + Quoted(file);
  CsvTable table;
  try {
    table = ReadCsv(text);
  } catch (const CsvSyntaxError& error) {
    throw NestOptionError(where + ": " + error.what());
  }
  const char* const names[] = {"S", "material", "width", "height", "count"};
  // Indexed like `names`: the bare numbers 0 to 4 used below for S, material, width, height and
  // count are places in these two arrays.
  std::optional<std::size_t> columns[std::size(names)];
  for (std::size_t c = 0; c < table.header.size(); ++c) {
    std::string heading = TrimmedCell(table.header, c);
    std::size_t known = 0;
    // Compares length as well as letters, ignoring case: "WIDTH" is found and "wid" is not.
    // Running to the end of `names` means unknown, which is also how an empty heading is refused.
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
      throw NestOptionError(where + ": неизвестный столбец «" + heading +
                            "» (столбцы: " + kStockColumns + ")");
    }
    // Without this check a repeated heading would silently replace the column found first.
    if (columns[known]) {
      throw NestOptionError(where + ": столбец «" + heading + "» встречается дважды");
    }
    columns[known] = c;
  }
  // S, width and height are required; material and count may be left out.
  for (const std::size_t k : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
    if (!columns[k]) {
      throw NestOptionError(where + ": в заголовке нет столбца «" + names[k] +
                            "» (столбцы: " + kStockColumns + ")");
    }
  }
  const char mark = table.style.decimal_mark;
  std::vector<std::pair<nest::Gauge, nest::SheetStock>> stock;
  std::vector<std::size_t> rows_of;  // each entry's row in the file
  for (std::size_t r = 0; r < table.records.size(); ++r) {
    const std::vector<std::string>& record = table.records[r];
    // Counts the records after the header from 1, so it can differ from the line in the file when
    // that has blank lines or line breaks inside quotes.
    const std::string row = ", строка " + std::to_string(r + 1);
    if (record.size() > table.header.size()) {
      throw NestOptionError(where + row + ": в строке " + std::to_string(record.size()) +
                            " полей, а в заголовке " + std::to_string(table.header.size()));
    }
    // Reads a required number of this record by its place in `names`, both bounds allowed. Every
    // failure names the file, the row and the column.
    const auto number = [&](std::size_t k, double low, double high, const std::string& range) {
      const std::string cell = TrimmedCell(record, columns[k]);
      const std::string at = where + row + ", столбец «" + names[k] + "»: ";
      if (cell.empty()) throw NestOptionError(at + "нет значения");
      const auto value = CellNumber(cell, mark);
      if (!value) throw NestOptionError(at + "«" + cell + "» не является числом");
      if (!(*value >= low && *value <= high)) {
        throw NestOptionError(at + "«" + cell + "» — нужно число " + range);
      }
      return *value;
    };
    nest::Gauge gauge;
    gauge.thickness = number(0, 0.1, precise::kMaxThickness, "от 0,1 до 100 мм");
    if (const std::string cell = TrimmedCell(record, columns[1]); !cell.empty()) {
      // A piece made only to borrow its material field's reader, so that a stock file takes the
      // same spellings as an order. Nothing but the material is used from it.
      precise::PieceInput piece;
      try {
        precise::FieldRow(precise::PieceField::Material).read(piece, cell, mark);
      } catch (const precise::PieceInputError& error) {
        throw NestOptionError(where + row + ", столбец «material»: " + error.reason());
      }
      gauge.material = piece.material;
    }
    nest::SheetStock sheets;
    sheets.width = number(2, 0, kMaxSheetSide, kSideRange);
    sheets.height = number(3, 0, kMaxSheetSide, kSideRange);
    // The bounds above let 0 through, so a side of 0 is refused here.
    if (!(sheets.width > 0 && sheets.height > 0)) {
      throw NestOptionError(where + row + ": стороны листа должны быть " + kSideRange);
    }
    // The margin is taken from both edges, and something must be left between them: with a margin
    // of 10 a sheet 20 mm wide is refused, one of 21 mm is not.
    if (2 * margin >= std::min(sheets.width, sheets.height)) {
      throw NestOptionError(where + row + ": отступ от края " + FormatNumber(margin, 1) +
                            " мм не оставляет на листе " + FormatNumber(sheets.width, 1) + " × " +
                            FormatNumber(sheets.height, 1) + " мм места");
    }
    if (const std::string cell = TrimmedCell(record, columns[4]); !cell.empty()) {
      // The number has to fill the whole cell: for "12a" the parse stops at the "a", short of the
      // end, and the cell is refused. 0 is a valid count and differs from an empty cell, which
      // leaves the count as SheetStock sets it.
      int count = -1;
      const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), count);
      if (error != std::errc() || end != cell.data() + cell.size() || count < 0 ||
          count > kMaxStockCount) {
        throw NestOptionError(where + row + ", столбец «count»: «" + cell +
                              "» — нужно целое число листов от 0 до 100 000 (пусто — сколько "
                              "нужно)");
      }
      sheets.count = count;
    }
    // Keeps each gauge to a single entry. `rows_of` runs parallel to `stock` and supplies the
    // earlier row for the message: the same gauge in the first and third records is reported at
    // row 3 as already given in row 1.
    for (std::size_t k = 0; k < stock.size(); ++k) {
      if (stock[k].first == gauge) {
        throw NestOptionError(where + row + ": листы " + nest::GaugeText(gauge, mark) +
                              " уже заданы в строке " + std::to_string(rows_of[k] + 1));
      }
    }
    stock.push_back({gauge, sheets});
    rows_of.push_back(r);
  }
  if (stock.empty()) throw NestOptionError(where + ": в файле нет ни одного листа");
  return stock;
}

// Reads the options in the order they depend on one another: the sheet before the margin that must
// fit it, and the margin before the stock file whose sheets are checked against it. An option
// without a text keeps the default of NestOptions.
OrderNesting ReadNesting(const NestTexts& texts, const NestOptionNames& names) {
  const std::optional<std::string>& sheet = texts.sheet;
  OrderNesting nesting;
  nest::NestOptions& options = nesting.options;
  if (sheet) ReadSheetSize(names.sheet, *sheet, options);
  const std::string length_range = "от 0 до 1000 мм";
  if (texts.gap) options.gap = OptionInRange(names.gap, *texts.gap, 0, kMaxGap, length_range);
  if (texts.margin) {
    options.margin = OptionInRange(names.margin, *texts.margin, 0, kMaxGap, length_range);
    // For a sheet of 2500x1250 a margin of 625 is refused, as 2 * 625 reaches 1250, while 624
    // leaves a strip of 2 mm.
    if (sheet && 2 * options.margin >= std::min(options.sheet_width, options.sheet_height)) {
      throw NestOptionError(names.margin + ": «" + *texts.margin +
                            "» — отступ не оставляет на листе " + *sheet + " места");
    }
  }
  options.flip = texts.flip;
  if (texts.angles) {
    options.angle_step = OptionInRange(names.angles, *texts.angles, 1, 360, "от 1 до 360 градусов");
  }
  if (texts.seconds) {
    options.seconds = OptionInRange(names.seconds, *texts.seconds, 0.1, nest::kMaxNestSeconds,
                                    "от 0,1 до 3600 с");
  }
  if (sheet) {
    if (const auto problem = nest::NestOptionsProblem(options)) throw NestOptionError(*problem);
    // Set only when a sheet size was given. It serves the gauges the stock file does not list;
    // without it such a gauge ends the nesting with NoStock.
    nesting.stock.others = nest::SheetStock{options.sheet_width, options.sheet_height, {}};
  } else {
    // The option checks need a sheet; every stock sheet is checked against the margin itself.
    nest::NestOptions checked = options;
    checked.sheet_width = checked.sheet_height = 2 * options.margin + 1;
    if (const auto problem = nest::NestOptionsProblem(checked)) throw NestOptionError(*problem);
  }
  if (const std::optional<std::string>& file = texts.stock_file) {
    std::string text;
    if (const auto reason = ReadWholeFile(*file, text)) {
      throw NestOptionError(names.stock + ": не удается прочитать файл " + Quoted(*file) + ": " +
                            *reason);
    }
    nesting.stock.gauges = ReadStock(names.stock, *file, text, options.margin);
    // Kept for the message of NestBuiltRows about a gauge the file has no sheets for.
    nesting.stock_file = *file;
  }
  return nesting;
}

// The drawing is made from the members, not from the parameters, which have been moved from by
// then. Members are initialised in the order of their declaration, so `drawing_` has to be
// declared after the other three.
NestedOrder::NestedOrder(std::vector<nest::OrderRow> rows, nest::NestedGauges gauges,
                         nest::NestOptions options)
    : rows_(std::move(rows)),
      gauges_(std::move(gauges)),
      options_(options),
      drawing_(rows_, gauges_, options_) {}

// Tells whether these results would give the order this nesting was made from. It rebuilds the
// order rows and compares place, name, quantity, gauge and the cut outline of each part.
bool NestedOrder::Of(const std::vector<RowResult>& rows) const {
  const std::vector<nest::OrderRow> built = OrderRowsOf(rows);
  // Equal sizes are what allow `rows_` to be read by the same index below; the part counts are
  // compared before the parts for the same reason.
  if (built.size() != rows_.size()) return false;
  for (std::size_t i = 0; i < built.size(); ++i) {
    const nest::OrderRow& a = built[i];
    const nest::OrderRow& b = rows_[i];
    if (a.row != b.row || a.name != b.name || a.quantity != b.quantity ||
        nest::GaugeOf(a) != nest::GaugeOf(b) || a.parts->size() != b.parts->size()) {
      return false;
    }
    for (std::size_t k = 0; k < a.parts->size(); ++k) {
      const std::vector<precise::Point2>& p = (*a.parts)[k].cut;
      const std::vector<precise::Point2>& q = (*b.parts)[k].cut;
      // Coordinates are compared exactly, without a tolerance, so the smallest change in an
      // outline makes the nesting count as another order's.
      if (!std::equal(p.begin(), p.end(), q.begin(), q.end(),
                      [](const precise::Point2& u, const precise::Point2& v) {
                        return u.x == v.x && u.y == v.y;
                      })) {
        return false;
      }
    }
  }
  return true;
}

// `nested` is set only when a nesting came out whole and passed its check; on every other way out
// `message` says why. Cancelling is flagged as well, so that a caller can tell it from a refusal.
NestAttempt NestBuiltRows(const std::vector<RowResult>& rows, const OrderNesting& nesting,
                          const NestOptionNames& names, char decimal_mark,
                          const nest::NestingControl& control) {
  NestAttempt attempt;
  const nest::NestOptions& options = nesting.options;
  std::vector<nest::OrderRow> order_rows = OrderRowsOf(rows);
  std::size_t copies = 0;
  for (const nest::OrderRow& row : order_rows) {
    // Counts parts, not pieces: a row of 2 parts taken 10 times and a row of 1 part taken 5 times
    // make 25. The limit below is checked on this sum before any nesting starts.
    copies += row.parts->size() * static_cast<std::size_t>(row.quantity);
  }
  if (copies == 0) {
    attempt.message = "раскладка: ни одна деталь заказа не построена, раскладывать нечего";
    return attempt;
  }
  if (copies > static_cast<std::size_t>(nest::kMaxNestedCopies)) {
    attempt.message = "раскладка: в заказе " + std::to_string(copies) + " частей, больше " +
                      std::to_string(nest::kMaxNestedCopies) +
                      ", которые раскладываются за один раз; разделите заказ";
    return attempt;
  }

  // The outcome is one of several alternatives. The three that end without a nesting return below,
  // and std::get further down relies on that: it would throw if one of them got that far. The rows
  // are not moved yet, because the messages still need them.
  nest::GaugeNestingOutcome outcome =
      nest::NestByGauge(order_rows, nesting.stock, options, control);
  if (std::holds_alternative<nest::NestingCancelled>(outcome)) {
    attempt.cancelled = true;
    attempt.message = "раскладка прервана: папка nest не записана";
    return attempt;
  }
  if (const auto* none = std::get_if<nest::NoStock>(&outcome)) {
    // The index points into `order_rows`, where unbuilt rows are left out, so the number shown to
    // the user is the one the row carries.
    const nest::OrderRow& row = order_rows[none->order_row];
    attempt.message = "раскладка: для листа " + nest::GaugeText(none->gauge, decimal_mark) +
                      " (деталь «" + row.name + "», строка " + std::to_string(row.row) +
                      ") нет листов в файле " + Quoted(nesting.stock_file) + ", а " +
                      names.no_sheet + "; заказ не разложен";
    return attempt;
  }
  if (const auto* too_large = std::get_if<nest::PartTooLarge>(&outcome)) {
    const nest::OrderRow& row = order_rows[too_large->order_row];
    // Dereferenced without a check: a gauge that has no sheet leaves through NoStock above, and
    // this part was measured against one.
    const nest::SheetStock& sheet = *nesting.stock.For(nest::GaugeOf(row));
    attempt.message = "раскладка: часть " + std::to_string(too_large->part) + " детали «" +
                      row.name + "» (строка " + std::to_string(row.row) + ") размером " +
                      FormatNumber(too_large->width, 1) + " × " +
                      FormatNumber(too_large->height, 1) + " мм не помещается на лист " +
                      FormatNumber(sheet.width, 1) + " × " + FormatNumber(sheet.height, 1) +
                      " мм с отступом " + FormatNumber(options.margin, 1) +
                      " мм ни в каком повороте с шагом " + FormatNumber(options.angle_step, 1) +
                      "°; ей нужен лист не меньше " + FormatNumber(too_large->needed_width, 1) +
                      " × " + FormatNumber(too_large->needed_height, 1) + " мм; заказ не разложен";
    return attempt;
  }
  // The labels are fitted into their parts by the width of their letters.
  const auto application = exports::EnsureGuiApplication();
  auto nested = std::make_shared<const NestedOrder>(
      std::move(order_rows), std::move(std::get<nest::NestedGauges>(outcome)), options);
  // Checked before `nested` is handed over, so a caller gets no sheets to write from a nesting
  // whose drawing reports a fault.
  if (const auto fault = nested->drawing().Fault()) {
    attempt.message = "раскладка не записана: внутренняя ошибка раскладки — " + *fault +
                      "; такие листы резать нельзя";
    return attempt;
  }
  attempt.nested = std::move(nested);
  return attempt;
}

bool WriteNesting(const NestedOrder& nested, const NestDrawings& drawings,
                  const std::filesystem::path& folder, const CsvStyle& style,
                  const NestOptionNames& names, std::ostream& err) {
  // An earlier run's sheets beside this run's would pass for sheets of this order.
  std::vector<std::string> written;
  const bool ok = WriteNestingFiles(nested, drawings, folder, style, names, written, err);
  // Comes after the writing, as it needs the list of this run's files, and runs whether or not the
  // writing succeeded. After a failed write the list is empty.
  RemoveStaleNesting(folder, written, err);
  return ok;
}

// Nests the built rows and writes the result in one go. False covers a refused or cancelled
// nesting, a failed write and a stock too short for all the parts; the reason has gone to `err` in
// each case.
bool NestOrderIntoFolder(const std::vector<RowResult>& rows, const OrderNesting& nesting,
                         const NestDrawings& drawings, const std::filesystem::path& folder,
                         const CsvStyle& style, const NestOptionNames& names,
                         const nest::NestingControl& control, std::ostream& err) {
  // One application for the labels' fitting and the drawings' texts.
  const auto application = exports::EnsureGuiApplication();
  const NestAttempt attempt = NestBuiltRows(rows, nesting, names, style.decimal_mark, control);
  if (!attempt.nested) {
    err << attempt.message << '\n';
    // The empty list says that no file in the folder belongs to this run, so sheets left from an
    // earlier one are not taken for this order's.
    RemoveStaleNesting(folder, {}, err);
    return false;
  }
  return WriteNesting(*attempt.nested, drawings, folder, style, names, err);
}

}  // namespace batch
