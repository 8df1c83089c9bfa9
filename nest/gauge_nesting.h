// An order nested gauge by gauge: the rows of each thickness and material go on sheets of their
// own, from the stock held for that gauge, and each gauge's last sheet is packed toward one end so
// that what is left of it goes back to stock.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "order_nesting.h"

namespace nest {

// What a sheet is: its thickness and material. Parts of two gauges never share a sheet.
struct Gauge {
  double thickness = 0;  // mm
  precise::Material material = precise::Material::Steel;

  auto operator<=>(const Gauge&) const = default;
};

Gauge GaugeOf(const OrderRow& row);

// Sheets of one size and how many of them there are; no count: as many as needed.
struct SheetStock {
  double width = 0;  // mm
  double height = 0;
  std::optional<int> count;
};

// The sheets each gauge is nested on: its own, or else those every other gauge takes.
struct Stock {
  std::vector<std::pair<Gauge, SheetStock>> gauges;
  std::optional<SheetStock> others;

  // The gauge's sheets, or nullptr when the stock holds none for it.
  const SheetStock* For(const Gauge& gauge) const;
};

// A copy that went on no sheet because its gauge's stock ran out.
struct UnplacedCopy {
  std::size_t order_row = 0;  // index into the rows given
  int part = 0;               // from 1
  int copy = 0;               // from 1
};

// One gauge's rows and their sheets.
struct GaugeGroup {
  Gauge gauge;
  SheetStock stock;
  std::vector<std::size_t> rows;  // indices into the rows given, in the order's order
  int first_sheet = 0;            // the order's number of its first sheet, from 0
  int sheets = 0;
  std::size_t placed = 0;  // copies on its sheets
  double cut_area = 0;     // mm² inside the cutting outlines of the copies placed
  int lower_bound = 0;     // the fewest sheets the cut area of all its copies could fill
  std::vector<UnplacedCopy> unplaced;  // when the stock ran out
  bool quick_placer_used = false;

  double SheetArea() const { return stock.width * stock.height; }
  // The share of its sheets inside the cutting outlines.
  double Use() const { return sheets > 0 ? cut_area / (SheetArea() * sheets) : 0; }
  // The sheets' length runs along their longer side: along x when they are at least as wide as
  // tall. The last sheet's parts are packed toward the length's start.
  bool LengthAlongX() const { return stock.width >= stock.height; }
  double Length() const { return LengthAlongX() ? stock.width : stock.height; }
};

struct NestedSheet {
  std::size_t group = 0;  // index into the groups
  int parts = 0;
  double cut_area = 0;  // mm²
  // How far along the sheet's length its parts reach, the margin included: the whole length on
  // every sheet but a gauge's last, which is cropped there and the rest kept.
  double used_length = 0;
};

struct NestedGauges {
  std::vector<PlacedPart> placed;  // in the order's order: row, part, copy; sheets counted over
                                   // every gauge, in the groups' order
  std::vector<NestedSheet> sheets;
  std::vector<GaugeGroup> groups;  // in the order of their first rows
  double cut_area = 0;             // mm², every copy placed
  int lower_bound = 0;             // the groups' lower bounds added up
  bool quick_placer_used = false;

  const GaugeGroup& GroupOf(int sheet) const {
    return groups[sheets[static_cast<std::size_t>(sheet)].group];
  }
  double Use(int sheet) const {
    return sheets[static_cast<std::size_t>(sheet)].cut_area / GroupOf(sheet).SheetArea();
  }
  double TotalUse() const;
  std::size_t UnplacedCount() const;
  // Whether the sheet is its gauge's last, cropped at its used length.
  bool Cropped(int sheet) const;
};

// A gauge of the order that the stock holds no sheets for: the first row of it.
struct NoStock {
  std::size_t order_row = 0;
  Gauge gauge;
};

using GaugeNestingOutcome = std::variant<NestedGauges, PartTooLarge, NoStock, NestingCancelled>;

// Nests each gauge's rows on its own sheets. The options give the gap, the margin, the turns and
// the time (shared among the gauges by their copies); their sheet is not used, the stock gives
// each gauge's. Every stock sheet must leave room inside the margin (NestOptionsProblem).
GaugeNestingOutcome NestByGauge(const std::vector<OrderRow>& rows, const Stock& stock,
                                const NestOptions& options, const NestingControl& control = {});

// «S 0,5 мм, сталь», the decimal mark given.
std::string GaugeText(const Gauge& gauge, char decimal_mark);
// "S0.5-steel": for file names and DXF texts.
std::string GaugeTag(const Gauge& gauge);

}  // namespace nest
