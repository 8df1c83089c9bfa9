// Nesting an order: the parts' cutting outlines gathered copy by copy, packed, and counted.
#include "order_nesting.h"

#include <cmath>
#include <map>
#include <tuple>

#include "competing_packer.h"
#include "smallest_rectangle.h"

namespace nest {
namespace {

// Mirroring also reverses the direction in which an outline's points run.
precise::Point2 TurnedOver(precise::Point2 p) { return {-p.x, p.y}; }

struct Copy {
  std::size_t order_row;
  int part;  // from 0
  int copy;  // from 0
  bool turned_over;
};

// The order made here, by row, part and copy, carries through: outline i of the request and
// placement i of the result both belong to copy i. With alternating faces, the second, fourth and
// further even copies of each part are turned over, and the first stays face up.
std::vector<Copy> CopiesOf(const std::vector<OrderRow>& rows, bool alternate_faces) {
  std::vector<Copy> copies;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int parts = static_cast<int>(rows[r].parts->size());
    for (int part = 0; part < parts; ++part) {
      for (int copy = 0; copy < rows[r].quantity; ++copy) {
        copies.push_back({r, part, copy, alternate_faces && copy % 2 == 1});
      }
    }
  }
  return copies;
}

const precise::PatternPart& PartOf(const std::vector<OrderRow>& rows, const Copy& copy) {
  return (*rows[copy.order_row].parts)[static_cast<std::size_t>(copy.part)];
}

std::variant<PackResult, TooLarge, Cancelled> PackCopies(const std::vector<OrderRow>& rows,
                                                         const std::vector<Copy>& copies,
                                                         const NestOptions& options, double seconds,
                                                         const NestingControl& control) {
  PackRequest request;
  request.outlines.reserve(copies.size());
  // The smallest rectangle's turn of each part, face up and turned over.
  std::map<std::tuple<std::size_t, int, bool>, double> rectangle_turns;
  for (const Copy& copy : copies) {
    std::vector<PackPoint>& outline = request.outlines.emplace_back();
    std::vector<precise::Point2> points;
    for (precise::Point2 p : PartOf(rows, copy).cut) {
      // The packer gets the outline already mirrored, so the angle and shift it returns apply
      // after turning over, as PlacedPart::Place does.
      points.push_back(copy.turned_over ? TurnedOver(p) : p);
      outline.push_back({points.back().x, points.back().y});
    }
    // The face is part of the key because a mirrored outline generally has its smallest rectangle
    // at another angle. Copies that share a key share one computation, so a row of 1000 equal
    // parts needs one rectangle, or two with alternating faces.
    const auto key = std::make_tuple(copy.order_row, copy.part, copy.turned_over);
    auto turn = rectangle_turns.find(key);
    if (turn == rectangle_turns.end()) {
      turn = rectangle_turns.emplace(key, SmallestRectangleOf(points).turn).first;
    }
    request.rectangle_turns.push_back(turn->second);
  }
  request.sheet_width = options.sheet_width;
  request.sheet_height = options.sheet_height;
  request.gap = options.gap;
  request.margin = options.margin;
  request.angle_step_degrees = options.angle_step;
  // The time comes from the caller, since NestOrder divides `options.seconds` among its tries.
  request.seconds = seconds;
  request.progress = control.progress;
  request.cancelled = control.cancelled;
  return PackCompeting(request);
}

}  // namespace

// Mirror, then turn, then shift; another order would land elsewhere. At a quarter turn (1, 0) goes
// to (0, 1) plus the shift, and turned over to (0, -1) plus the shift.
precise::Point2 PlacedPart::Place(precise::Point2 p) const {
  const precise::Point2 q = turned_over ? TurnedOver(p) : p;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {c * q.x - s * q.y + shift.x, s * q.x + c * q.y + shift.y};
}

// The conditions are written as negations so that a NaN, which fails every comparison, is refused
// too. The first problem met is the one reported.
std::optional<std::string> NestOptionsProblem(const NestOptions& options) {
  if (!(options.gap >= 0)) return "промежуток между деталями не может быть отрицательным";
  if (!(options.margin >= 0)) return "отступ от края листа не может быть отрицательным";
  // Strictly greater: a 20 mm sheet with 10 mm margins has no room left and is refused.
  if (!(options.sheet_width > 2 * options.margin && options.sheet_height > 2 * options.margin)) {
    return "отступ от края листа не оставляет на листе места";
  }
  // A zero step must not pass, as the number of turns comes from dividing 360 by it.
  if (!(options.angle_step > 0 && options.angle_step <= 360)) {
    return "шаг поворота должен быть больше 0° и не больше 360°";
  }
  if (!(options.seconds > 0 && options.seconds <= kMaxNestSeconds)) {
    return "время раскладки должно быть больше 0 и не больше " +
           std::to_string(static_cast<int>(kMaxNestSeconds)) + " с";
  }
  return std::nullopt;
}

NestingOutcome NestOrder(const std::vector<OrderRow>& rows, const NestOptions& options,
                         const NestingControl& control) {
  // Turned over, every second copy of a part lies head to tail with the one before it; the
  // search tries that as well as all face up, each in half the time, and keeps the fewer sheets.
  const int tries = options.flip ? 2 : 1;
  std::optional<std::pair<std::vector<Copy>, PackResult>> best;
  for (int t = 0; t < tries; ++t) {
    std::vector<Copy> copies = CopiesOf(rows, t == 1);
    auto packed = PackCopies(rows, copies, options, options.seconds / tries, control);
    // Cancelling the second try also drops the finished first one.
    if (std::holds_alternative<Cancelled>(packed)) return NestingCancelled{};
    if (const auto* too_large = std::get_if<TooLarge>(&packed)) {
      // The packer names the outline by its index, which is the copy's index here.
      const Copy& copy = copies[too_large->outline];
      const precise::PatternPart& part = PartOf(rows, copy);
      return PartTooLarge{copy.order_row, copy.part + 1,           part.width(),
                          part.height(),  too_large->needed_width, too_large->needed_height};
    }
    PackResult& result = std::get<PackResult>(packed);
    // A tie keeps the first try, so parts are turned over only when that saves a sheet.
    if (!best || result.sheets < best->second.sheets) best.emplace(std::move(copies), result);
  }

  // `best` is set by now: at least one try runs, and a try without a packing has already returned.
  const auto& [copies, result] = *best;
  NestedOrder order;
  order.sheets = result.sheets;
  order.sheet_cut_area.assign(static_cast<std::size_t>(result.sheets), 0);
  order.sheet_area = options.sheet_width * options.sheet_height;
  order.quick_placer_used = result.quick_placer_used;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const PackPlacement& at = result.placements[i];
    order.placed.push_back({copies[i].order_row,
                            copies[i].part + 1,
                            copies[i].copy + 1,
                            at.sheet,
                            at.angle,
                            copies[i].turned_over,
                            {at.shift.x, at.shift.y}});
    const double area = PartOf(rows, copies[i]).cut_area;
    // The packer places every copy; one it did not is left to the final check of the sheets to
    // name, never counted on a sheet that is not there.
    if (at.sheet >= 0 && at.sheet < result.sheets) {
      order.sheet_cut_area[static_cast<std::size_t>(at.sheet)] += area;
    }
    // Counted for every copy, on a sheet or not, so the lower bound below speaks for the whole
    // order: 7.1 m² of parts on 3 m² sheets is 2.37, so 3 sheets.
    order.cut_area += area;
  }
  order.lower_bound = static_cast<int>(std::ceil(order.cut_area / order.sheet_area));
  return order;
}

}  // namespace nest
