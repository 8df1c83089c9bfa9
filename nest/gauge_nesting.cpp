// Nesting an order gauge by gauge, and packing each gauge's last sheet toward one end.
#include "gauge_nesting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "message_figure.h"
#include "piece_fields.h"

namespace nest {
namespace {

// Of a gauge's time, the share the search of its sheets takes; the rest shortens its last sheet.
constexpr double kSearchShare = 0.8;
// Tries at shortening the last sheet, each a search of that sheet's parts alone.
constexpr int kShorteningTries = 6;
// Seconds of a search run only to learn whether a part is too large for its sheet.
constexpr double kShortestSearch = 0.1;

// `at.order_row` indexes the rows that were handed to NestOrder, so `rows` must be that same
// vector: a gauge's rows while it is being nested, not the whole order's. Parts count from 1,
// hence the step back.
const precise::PatternPart& PartOf(const std::vector<OrderRow>& rows, const PlacedPart& at) {
  return (*rows[at.order_row].parts)[static_cast<std::size_t>(at.part - 1)];
}

// How far along the length the copies on the sheet reach, with the margin beyond them, at most
// the whole length.
double UsedLength(const std::vector<OrderRow>& rows, const NestedOrder& order, int sheet,
                  bool along_x, double length, double margin) {
  double reach = 0;
  for (const PlacedPart& at : order.placed) {
    if (at.sheet != sheet) continue;
    // The outline's points are measured as they lie after turning, so the reach is that of the
    // true shape and not of its box.
    for (precise::Point2 p : PartOf(rows, at).cut) {
      const precise::Point2 q = at.Place(p);
      reach = std::max(reach, along_x ? q.x : q.y);
    }
  }
  return std::min(length, reach + margin);
}

// The copies on the sheet searched again on sheets cut ever shorter along their length; the
// placements of the shortest that holds them all replace theirs. False when cancelled.
bool PackTowardStart(const std::vector<OrderRow>& rows, NestedOrder& order, int sheet, bool along_x,
                     const NestOptions& options, double seconds, const NestingControl& control) {
  // The sheet's copies as rows of their own, one per part, each remembering where its copies
  // stand in the order's placements.
  std::map<std::pair<std::size_t, int>, std::size_t> row_of;
  std::vector<OrderRow> trial_rows;
  std::vector<std::vector<std::size_t>> placed_of;
  double cut_area = 0;
  for (std::size_t i = 0; i < order.placed.size(); ++i) {
    const PlacedPart& at = order.placed[i];
    if (at.sheet != sheet) continue;
    const auto key = std::make_pair(at.order_row, at.part);
    // A new key gets the index its row is about to take in `trial_rows`; a known key gives back
    // the index it already has, so `slot->second` is right in both cases.
    auto [slot, added] = row_of.try_emplace(key, trial_rows.size());
    if (added) {
      OrderRow row = rows[at.order_row];
      row.parts = std::make_shared<const std::vector<precise::PatternPart>>(
          std::vector<precise::PatternPart>{PartOf(rows, at)});
      // The copied row's quantity is that of the whole order; it is counted again from zero over
      // this sheet's copies.
      row.quantity = 0;
      trial_rows.push_back(std::move(row));
      placed_of.emplace_back();
    }
    ++trial_rows[slot->second].quantity;
    // The n-th index stored here answers to copy n of the trial row. If the sheet holds copies 4
    // and 7 of a part, the trial row has quantity 2, and its copy 2 stands for the order's copy 7.
    placed_of[slot->second].push_back(i);
    cut_area += PartOf(rows, at).cut_area;
  }
  const double length = along_x ? options.sheet_width : options.sheet_height;
  const double across = along_x ? options.sheet_height : options.sheet_width;
  double high = UsedLength(rows, order, sheet, along_x, length, options.margin);
  // No packing is denser than the parts' own area.
  double low = std::min(high, cut_area / (across - 2 * options.margin) + 2 * options.margin);
  // A 3000 mm length stops the halving once the bounds are within 30 mm, a 400 mm one at 5 mm.
  const double close_enough = std::max(5.0, length / 100);
  // Halving between two bounds: `high` is a length the placements in `order` already keep to,
  // `low` one taken as too short. With 600 and 2600 the first try is 1600; if it fails, the next
  // is 2100. A failed try is a timed search that found nothing, so the result is a good length and
  // not a proven shortest one.
  for (int attempt = 0; attempt < kShorteningTries && high - low > close_enough; ++attempt) {
    // `low` already holds both margins and the midpoint lies above it, so the trial sheet keeps
    // the room inside its margins that NestOrder requires.
    const double trial_length = (low + high) / 2;
    NestOptions trial = options;
    (along_x ? trial.sheet_width : trial.sheet_height) = trial_length;
    trial.seconds = seconds / kShorteningTries;
    // Progress is left out because a trial counts this sheet's copies again, which would upset the
    // order's running count; cancelling still gets through.
    NestingControl quiet;
    quiet.cancelled = control.cancelled;
    const NestingOutcome outcome = NestOrder(trial_rows, trial, quiet);
    if (std::holds_alternative<NestingCancelled>(outcome)) return false;
    const auto* shorter = std::get_if<NestedOrder>(&outcome);
    // A part too large for the shortened sheet and a second sheet mean the same here: the length
    // does not hold the copies.
    if (shorter == nullptr || shorter->sheets != 1) {
      low = trial_length;
      continue;
    }
    for (const PlacedPart& at : shorter->placed) {
      PlacedPart& original =
          order.placed[placed_of[at.order_row][static_cast<std::size_t>(at.copy - 1)]];
      // The pose alone is taken over. The trial's row, copy and sheet numbers are its own, and
      // copying them would lose which copy of the order this is.
      original.angle = at.angle;
      original.turned_over = at.turned_over;
      original.shift = at.shift;
    }
    // Measured from the new placements and not set to the trial length, so slack the search left
    // at the far end is gained as well.
    high = UsedLength(rows, order, sheet, along_x, length, options.margin);
  }
  return true;
}

// The part too large that comes first in the order: one of another gauge's earlier rows, if any,
// before the one found. The packer refuses a part before it searches, so each gauge's earlier
// rows are tried for the shortest time.
GaugeNestingOutcome FirstTooLarge(const std::vector<OrderRow>& rows,
                                  const std::vector<GaugeGroup>& groups, std::size_t found_in,
                                  PartTooLarge found, const NestOptions& options,
                                  const NestingControl& control) {
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // This gauge's own search has already named its first part too large.
    if (g == found_in) continue;
    std::vector<OrderRow> earlier;
    std::vector<std::size_t> index;
    for (std::size_t r : groups[g].rows) {
      // A group's rows ascend, so the rest can be skipped. `found` moves forward as earlier parts
      // turn up: with row 7 found, a group of rows 2, 5 and 9 tries 2 and 5, and if 5 is refused
      // the next group is tried below 5.
      if (r >= found.order_row) break;
      earlier.push_back(rows[r]);
      index.push_back(r);
    }
    if (earlier.empty()) continue;
    NestOptions quick = options;
    quick.sheet_width = groups[g].stock.width;
    quick.sheet_height = groups[g].stock.height;
    quick.seconds = kShortestSearch;
    NestingControl quiet;
    quiet.cancelled = control.cancelled;
    const NestingOutcome outcome = NestOrder(earlier, quick, quiet);
    if (std::holds_alternative<NestingCancelled>(outcome)) return NestingCancelled{};
    if (const auto* too_large = std::get_if<PartTooLarge>(&outcome)) {
      found = *too_large;
      // NestOrder numbers the rows of `earlier`; `index` leads back to the order's.
      found.order_row = index[too_large->order_row];
    }
  }
  return found;
}

}  // namespace

// Gauges compare by exact thickness, so rows share sheets only when their thickness is the very
// same number.
Gauge GaugeOf(const OrderRow& row) { return {row.thickness, row.material}; }

// The first entry for the gauge wins. The pointer leads into this stock and holds as long as its
// entries are not changed.
const SheetStock* Stock::For(const Gauge& gauge) const {
  for (const auto& [held, sheets] : gauges) {
    if (held == gauge) return &sheets;
  }
  return others ? &*others : nullptr;
}

// Sheets weigh by their area and count whole, cropped or not: 3 m² of parts on two sheets of 2 m²
// and one of 1 m² give 0.6. With no sheets at all the share is 0.
double NestedGauges::TotalUse() const {
  double area = 0;
  for (const GaugeGroup& group : groups) area += group.SheetArea() * group.sheets;
  return area > 0 ? cut_area / area : 0;
}

std::size_t NestedGauges::UnplacedCount() const {
  std::size_t count = 0;
  for (const GaugeGroup& group : groups) count += group.unplaced.size();
  return count;
}

bool NestedGauges::Cropped(int sheet) const {
  const NestedSheet& s = sheets[static_cast<std::size_t>(sheet)];
  const GaugeGroup& group = groups[s.group];
  return sheet == group.first_sheet + group.sheets - 1 && s.used_length < group.Length();
}

// Rows are grouped by gauge first, so a gauge without stock is reported before any search starts.
// Each group is then nested, its last sheet shortened and its sheets numbered on from the previous
// group's.
GaugeNestingOutcome NestByGauge(const std::vector<OrderRow>& rows, const Stock& stock,
                                const NestOptions& options, const NestingControl& control) {
  NestedGauges nested;
  std::vector<std::size_t> copies;  // of each group
  std::size_t total = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Gauge gauge = GaugeOf(rows[r]);
    auto group = std::find_if(nested.groups.begin(), nested.groups.end(),
                              [&](const GaugeGroup& g) { return g.gauge == gauge; });
    if (group == nested.groups.end()) {
      const SheetStock* sheets = stock.For(gauge);
      if (sheets == nullptr) return NoStock{r, gauge};
      nested.groups.push_back({gauge, *sheets});
      copies.push_back(0);
      // Adding a group may move the vector's storage, so the iterator is taken anew.
      group = nested.groups.end() - 1;
    }
    group->rows.push_back(r);
    const std::size_t row_copies =
        rows[r].parts->size() * static_cast<std::size_t>(rows[r].quantity);
    copies[static_cast<std::size_t>(group - nested.groups.begin())] += row_copies;
    total += row_copies;
  }

  std::size_t done = 0;
  for (std::size_t g = 0; g < nested.groups.size(); ++g) {
    GaugeGroup& group = nested.groups[g];
    std::vector<OrderRow> group_rows;
    for (std::size_t r : group.rows) group_rows.push_back(rows[r]);
    NestOptions group_options = options;
    group_options.sheet_width = group.stock.width;
    group_options.sheet_height = group.stock.height;
    // With 60 s and 30 of 120 copies a gauge gets 15 s: 12 for its search and 3 for shortening.
    const double seconds =
        options.seconds * static_cast<double>(copies[g]) / static_cast<double>(total);
    group_options.seconds = seconds * kSearchShare;
    NestingControl group_control;
    group_control.cancelled = control.cancelled;
    if (control.progress) {
      group_control.progress = [&](std::size_t placed, std::size_t) {
        control.progress(done + placed, total);
      };
    }
    NestingOutcome outcome = NestOrder(group_rows, group_options, group_control);
    if (std::holds_alternative<NestingCancelled>(outcome)) return NestingCancelled{};
    if (auto* too_large = std::get_if<PartTooLarge>(&outcome)) {
      // Back to the order's row number. Gauges are searched in turn, so one not yet reached may
      // hold an earlier row that is too large, which FirstTooLarge looks for.
      too_large->order_row = group.rows[too_large->order_row];
      return FirstTooLarge(rows, nested.groups, g, *too_large, options, control);
    }
    NestedOrder& order = std::get<NestedOrder>(outcome);
    done += copies[g];

    // Five sheets needed and three in stock keep three; copies on the other two become unplaced.
    const int kept = group.stock.count ? std::min(*group.stock.count, order.sheets) : order.sheets;
    const bool along_x = group.LengthAlongX();
    // Shortening is skipped when the stock cut sheets off, and `kept > 0` keeps the sheet number
    // from going below zero.
    if (kept > 0 && kept == order.sheets &&
        !PackTowardStart(group_rows, order, kept - 1, along_x, group_options,
                         seconds * (1 - kSearchShare), control)) {
      return NestingCancelled{};
    }

    group.first_sheet = static_cast<int>(nested.sheets.size());
    group.sheets = kept;
    group.lower_bound = order.lower_bound;
    group.quick_placer_used = order.quick_placer_used;
    nested.quick_placer_used = nested.quick_placer_used || order.quick_placer_used;
    nested.lower_bound += order.lower_bound;
    for (int s = 0; s < kept; ++s) {
      const double used =
          s + 1 == kept ? UsedLength(group_rows, order, s, along_x, group.Length(), options.margin)
                        : group.Length();
      // Parts and cut area start at zero and are filled in by the loop below.
      nested.sheets.push_back({g, 0, 0, used});
    }
    for (PlacedPart at : order.placed) {
      const std::size_t row = group.rows[at.order_row];
      if (at.sheet >= kept) {
        group.unplaced.push_back({row, at.part, at.copy});
        continue;
      }
      // Read before the row is renumbered: PartOf looks in `group_rows`, where the order's row
      // number would point at another part or past the end.
      const double area = PartOf(group_rows, at).cut_area;
      at.order_row = row;
      at.sheet += group.first_sheet;
      NestedSheet& sheet = nested.sheets[static_cast<std::size_t>(at.sheet)];
      ++sheet.parts;
      sheet.cut_area += area;
      group.cut_area += area;
      ++group.placed;
      nested.placed.push_back(at);
    }
    nested.cut_area += group.cut_area;
  }
  // Placements were added gauge by gauge, so rows of alternating gauges stand out of order until
  // sorted. Sheet numbers travel with the placements and stay right.
  std::sort(nested.placed.begin(), nested.placed.end(),
            [](const PlacedPart& a, const PlacedPart& b) {
              return std::tie(a.order_row, a.part, a.copy) < std::tie(b.order_row, b.part, b.copy);
            });
  return nested;
}

std::string GaugeText(const Gauge& gauge, char decimal_mark) {
  return "S " + precise::MessageFigure(gauge.thickness, decimal_mark) + " мм, " +
         precise::MaterialLabel(gauge.material);
}

// The decimal mark is fixed here, so a gauge's tag does not vary with the mark chosen for
// messages.
std::string GaugeTag(const Gauge& gauge) {
  return "S" + precise::MessageFigure(gauge.thickness, '.') + "-" +
         precise::MaterialName(gauge.material);
}

}  // namespace nest
