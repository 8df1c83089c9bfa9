// Wording the figures of a nested order.
#include "nest_figures.h"

#include <map>

#include "message_figure.h"
#include "pattern_figures.h"

namespace {

// The parts a short list names before it says how many more there are.
constexpr std::size_t kNamedUnplaced = 4;

// The ratio is a fraction of one, so 0.713 reads «71,3» with a comma as the mark. The percent sign
// is left to the caller.
std::string Percent(double ratio, char mark) { return FigureNumber(100 * ratio, 1, mark); }

// The words in bound_said go straight in before the closing bracket, so they must bring their own
// leading space, or be empty.
std::string Sheets(int sheets, int lower_bound, const char* bound_said) {
  return "листов " + std::to_string(sheets) + " (не меньше " + std::to_string(lower_bound) +
         bound_said + ")";
}

// «не уложено 7 частей — листов на складе 2: «Переход» (строка 3), часть 1 — 5 шт., ...».
std::string UnplacedText(const std::vector<nest::OrderRow>& rows, const nest::GaugeGroup& group) {
  // Copies of one part from one order row fall under one key, and the map's ordering lists them by
  // row, then by part, whatever order they were left in.
  std::map<std::pair<std::size_t, int>, int> counts;
  for (const nest::UnplacedCopy& copy : group.unplaced) ++counts[{copy.order_row, copy.part}];
  // This total counts copies, while the «и еще» below counts different parts. Nine copies of six
  // parts read «не уложено частей: 9», then four names and «и еще 2».
  std::string text = "; листов на складе " + std::to_string(group.stock.count.value_or(0)) +
                     ", не уложено частей: " + std::to_string(group.unplaced.size()) + " — ";
  std::size_t named = 0;
  for (const auto& [key, count] : counts) {
    if (named == kNamedUnplaced) {
      text += ", и еще " + std::to_string(counts.size() - named);
      break;
    }
    // The key holds an index into rows, so rows must be the same list the order was nested from;
    // the number printed is the row's own.
    const nest::OrderRow& row = rows[key.first];
    text += std::string(named == 0 ? "" : ", ") + "«" + row.name + "» (строка " +
            std::to_string(row.row) + "), часть " + std::to_string(key.second) + " — " +
            std::to_string(count) + " шт.";
    ++named;
  }
  return text;
}

}  // namespace

std::vector<std::string> NestSummary(const std::vector<nest::OrderRow>& rows,
                                     const nest::NestedGauges& order, char decimal_mark) {
  const char mark = decimal_mark;
  std::vector<std::string> lines;
  // With several gauges the opening line says «по площади» for the bound and the gauges' lines
  // leave it out; a single gauge has no opening line and says it itself.
  const bool several = order.groups.size() > 1;
  if (several) {
    lines.push_back(
        Sheets(static_cast<int>(order.sheets.size()), order.lower_bound, " по площади") +
        ", использование " + Percent(order.TotalUse(), mark) + " %");
  }
  for (const nest::GaugeGroup& group : order.groups) {
    std::string line = nest::GaugeText(group.gauge, mark) + ", лист " +
                       precise::MessageFigure(group.stock.width, mark) + " × " +
                       precise::MessageFigure(group.stock.height, mark) + " мм: " +
                       Sheets(group.sheets, group.lower_bound, several ? "" : " по площади") +
                       ", использование " + Percent(group.Use(), mark) + " %";
    // A group without sheets has no last one to look up. Otherwise its sheets stand together in
    // order.sheets: first_sheet 2 with 3 sheets makes the last one index 4.
    if (group.sheets > 0) {
      const int last = group.first_sheet + group.sheets - 1;
      line += "; последний лист занят на " +
              FigureNumber(order.sheets[static_cast<std::size_t>(last)].used_length, 0, mark) +
              " из " + precise::MessageFigure(group.Length(), mark) + " мм";
    }
    if (!group.unplaced.empty()) line += UnplacedText(rows, group);
    lines.push_back(line);
  }
  return lines;
}
