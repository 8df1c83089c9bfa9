// Nesting an order's built rows on stock sheets and writing DIR/nest/, for kvel-razv batch and the
// order window alike: the options read from their texts, the nesting with its final check, and
// the files written all or none.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csv_reader.h"
#include "gauge_nesting.h"
#include "nest_drawing.h"
#include "row_result.h"

namespace batch {

// What a front end calls each nesting option in its messages: the command its options
// ("--gap"), the window its fields («поле «Промежуток»»).
struct NestOptionNames {
  std::string sheet;
  std::string stock;
  std::string gap;
  std::string margin;
  std::string angles;
  std::string seconds;
  // That no sheet is given beside the stock: "--nest не задан", «поле «Лист» пусто».
  std::string no_sheet;
};

// The nesting options as typed, each nothing when not given (its default then holds). Numbers
// take a full stop or a comma as their decimal mark; the sheet is "WxH" (or W×H, W*H).
struct NestTexts {
  std::optional<std::string> sheet;
  std::optional<std::string> stock_file;
  std::optional<std::string> gap;
  std::optional<std::string> margin;
  std::optional<std::string> angles;
  std::optional<std::string> seconds;
  bool flip = false;
};

// A nesting option that does not read, is out of its range, or a stock file that does not read:
// the message names the option (as the front end calls it), and for a stock file the file, the
// row and the column.
class NestOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The nesting asked for: the gap, margin, turns and time, and the sheets of each gauge (those of
// the stock file, and the sheet for every gauge it does not name).
struct OrderNesting {
  nest::NestOptions options;
  nest::Stock stock;
  std::string stock_file;  // as given; empty without one
};

// The nesting of the texts, which give a sheet, a stock file or both. Throws NestOptionError.
OrderNesting ReadNesting(const NestTexts& texts, const NestOptionNames& names);

// The sheets of a stock file's text (CSV: S, material, width, height, count; the order file's
// separator and decimal mark rules), each leaving room inside the margin. Throws NestOptionError
// starting with `option` and naming `file`, the row and the column.
std::vector<std::pair<nest::Gauge, nest::SheetStock>> ReadStock(const std::string& option,
                                                                const std::string& file,
                                                                std::string_view text,
                                                                double margin);

// An order's copies on their sheets, checked as they will be drawn: only NestBuiltRows makes
// one, and only of sheets that passed the drawing's final check.
class NestedOrder {
 public:
  NestedOrder(std::vector<nest::OrderRow> rows, nest::NestedGauges gauges,
              nest::NestOptions options);
  NestedOrder(const NestedOrder&) = delete;
  NestedOrder& operator=(const NestedOrder&) = delete;

  const std::vector<nest::OrderRow>& rows() const { return rows_; }
  const nest::NestedGauges& gauges() const { return gauges_; }
  const nest::NestOptions& options() const { return options_; }
  const exports::NestDrawing& drawing() const { return drawing_; }
  // Whether the sheets are of these rows: the same rows built, each with its name, quantity,
  // gauge and cutting outlines, as batch's run gives them again for an unchanged order.
  bool Of(const std::vector<RowResult>& rows) const;

 private:
  std::vector<nest::OrderRow> rows_;
  nest::NestedGauges gauges_;
  nest::NestOptions options_;
  exports::NestDrawing drawing_;  // over the members above
};

// What nesting the rows gave: the sheets, or the line that says why not.
struct NestAttempt {
  std::shared_ptr<const NestedOrder> nested;
  // Why there are no sheets ("раскладка: часть 2 детали «a» (строка 3) …; заказ не разложен"),
  // one line without its end; empty with sheets.
  std::string message;
  bool cancelled = false;
};

// Nests every copy of every part of the rows that were built with their parts kept, with the
// progress and the cancel of control, and holds the sheets to the drawing's final check. Refuses
// an order with no part built or more copies than one nesting takes, a part too large for its
// sheets and a gauge without stock, naming the row. Needs a Qt GUI application (the labels are
// fitted into their parts by the width of their letters), and makes one when there is none.
NestAttempt NestBuiltRows(const std::vector<RowResult>& rows, const OrderNesting& nesting,
                          const NestOptionNames& names, char decimal_mark,
                          const nest::NestingControl& control);

// What the sheets are drawn as besides DXF.
struct NestDrawings {
  bool svg = false;
  bool pdf = false;
};

// Writes DIR/nest/ whole, or nothing of it: the tables, a DXF per sheet and the drawings asked
// for, and says on err what it wrote (the summary, the quick placer's share) or why not. False
// when it was not written, or was written with copies left unplaced because a gauge's stock ran
// out. Every nesting file of DIR/nest/ that it did not write is removed (an earlier run's other
// sheets, or the whole earlier nesting when this one is not written).
bool WriteNesting(const NestedOrder& nested, const NestDrawings& drawings,
                  const std::filesystem::path& folder, const CsvStyle& style,
                  const NestOptionNames& names, std::ostream& err);

// NestBuiltRows and WriteNesting, what kvel-razv batch --nest does after the rows: a nesting
// refused or stopped is said on err and leaves no nesting file in DIR/nest/.
bool NestOrderIntoFolder(const std::vector<RowResult>& rows, const OrderNesting& nesting,
                         const NestDrawings& drawings, const std::filesystem::path& folder,
                         const CsvStyle& style, const NestOptionNames& names,
                         const nest::NestingControl& control, std::ostream& err);

}  // namespace batch
