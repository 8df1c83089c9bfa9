// Nesting an order of 200 parts: 50 random pieces (offset, rounded or not), each in four parts with
// lock seams and a collar, on 3000 × 1500 sheets with the default gap, margin and turns; and beside
// it the README's order, many copies of one small part, 300 equal parts of a piece in two, 40
// single-piece cones, many copies of one four-part piece, and large single-piece patterns with
// small ones, each with 20 s; and the most copies a call takes (20 000) with 5 s. Reports the
// sheets used, the lower bound by area and the total use beside the time. Not a test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "order_nesting.h"
#include "pattern_engine.h"
#include "pieces.h"

namespace {

std::vector<nest::OrderRow> RandomOrder() {
  std::mt19937 random(2027);
  auto between = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::vector<nest::OrderRow> rows;
  while (rows.size() < 50) {
    precise::PieceInput piece;
    piece.S = 1;
    piece.H = between(150, 500);
    piece.Dv = between(150, 600);
    piece.L1 = between(200, 800);
    piece.L2 = between(200, 600);
    piece.offset_x = between(-50, 50);
    piece.offset_y = between(-50, 50);
    piece.seams = {"x-", "y-", "x+", "y+"};
    piece.seam_allowance = {25, 7};
    piece.round_allowance = 10;
    try {
      auto parts = std::make_shared<std::vector<precise::PatternPart>>(
          precise::BuildFlatPattern(piece).parts());
      for (precise::PatternPart& part : *parts) part.triangles = {};
      rows.push_back({rows.size() + 1, "r" + std::to_string(rows.size() + 1), parts, 1});
    } catch (const std::exception&) {
      // A drawn piece the engine refuses is drawn again.
    }
  }
  return rows;
}

std::shared_ptr<const std::vector<precise::PatternPart>> PatternOf(precise::PieceInput piece) {
  auto parts =
      std::make_shared<std::vector<precise::PatternPart>>(precise::BuildFlatPattern(piece).parts());
  for (precise::PatternPart& part : *parts) part.triangles = {};
  return parts;
}

precise::PieceInput InFourParts(precise::PieceInput piece) {
  piece.seams = {"x-", "y-", "x+", "y+"};
  piece.seam_allowance = {25, 7};
  piece.round_allowance = 10;
  return piece;
}

std::vector<nest::OrderRow> ReadmeOrder() {
  precise::PieceInput offset = PieceOfSizes(1, 250, 350, 400, 300, 40, -30);
  offset.seams = {"x+", "x-"};
  offset.seam_allowance = {25, 7};
  offset.round_allowance = 10;
  return {{1, "vent-600", PatternOf(InFourParts(PieceOfSizes(1, 300, 400, 600, 300))), 3},
          {2, "initial", PatternOf(PieceOfSizes(0.5, 300, 500, 160, 200)), 2},
          {3, "offset", PatternOf(offset), 2}};
}

std::vector<nest::OrderRow> SmallPartOrder() {
  return {{1, "small", PatternOf(PieceOfSizes(0.5, 100, 150, 160, 120)), 300}};
}

// The most copies one call nests: two rows of 10 000 (the most a row takes).
std::vector<nest::OrderRow> LargestOrder() {
  const auto small = PatternOf(PieceOfSizes(0.5, 100, 150, 160, 120));
  return {{1, "small", small, 10000}, {2, "small-2", small, 10000}};
}

// Two equal parts of 306.9 × 121.4 mm a piece (split at y+ and y−, a 25/7 lock seam): 300 parts,
// of which a plain grid of their rectangles holds 99 a sheet of 3000 × 1500.
std::vector<nest::OrderRow> SeamedPartOrder() {
  precise::PieceInput piece = PieceOfSizes(0.5, 100, 150, 160, 120);
  piece.seams = {"y+", "y-"};
  piece.seam_allowance = {25, 7};
  return {{1, "seamed", PatternOf(piece), 150}};
}

precise::PieceInput Cone(double H, double lower_D, double Dv) {
  precise::PieceInput piece = PieceOfSizes(1, H, Dv, 300, 300);
  piece.lower = precise::EndKind::Round;
  piece.lower_D = lower_D;
  return piece;
}

// 40 single-piece cones: 8 sectors of 1535 × 1118 mm (Ø1000 → Ø400, H 350; one a sheet of
// 2500 × 1250 at most) and 32 of 910 × 672 mm (Ø600 → Ø250, H 200).
std::vector<nest::OrderRow> ConeOrder() {
  return {{1, "cone-1000", PatternOf(Cone(350, 1000, 400)), 8},
          {2, "cone-600", PatternOf(Cone(200, 600, 250)), 32}};
}

std::vector<nest::OrderRow> FourPartPieceOrder() {
  return {{1, "vent", PatternOf(InFourParts(PieceOfSizes(1, 300, 400, 600, 300))), 40}};
}

std::vector<nest::OrderRow> LargeAndSmallOrder() {
  return {{1, "large", PatternOf(PieceOfSizes(1, 300, 600, 700, 500)), 8},
          {2, "small", PatternOf(PieceOfSizes(1, 100, 150, 160, 120)), 30}};
}

void Report(benchmark::State& state, const nest::NestedOrder& order) {
  state.counters["parts"] = static_cast<double>(order.placed.size());
  state.counters["sheets"] = order.sheets;
  state.counters["lower_bound"] = order.lower_bound;
  state.counters["use_percent"] = 100 * order.TotalUse();
  std::string uses = "use of each sheet, %:";
  for (int sheet = 0; sheet < order.sheets; ++sheet) {
    uses += " " + std::to_string(static_cast<int>(std::lround(100 * order.Use(sheet))));
  }
  state.SetLabel(uses);
}

void BM_NestOrder(benchmark::State& state, std::vector<nest::OrderRow> (*make)(), double width,
                  double height, double seconds) {
  const std::vector<nest::OrderRow> rows = make();
  nest::NestOptions options;
  options.sheet_width = width;
  options.sheet_height = height;
  options.seconds = seconds;
  nest::NestedOrder order;
  for (auto _ : state) {
    order = std::get<nest::NestedOrder>(nest::NestOrder(rows, options));
    benchmark::DoNotOptimize(order.sheets);
  }
  Report(state, order);
}
#define NEST_BENCHMARK(name, make, width, height, seconds)            \
  BENCHMARK_CAPTURE(BM_NestOrder, name, make, width, height, seconds) \
      ->Unit(benchmark::kSecond)                                      \
      ->Iterations(1)                                                 \
      ->UseRealTime()
NEST_BENCHMARK(readme_order_2500x1250, ReadmeOrder, 2500, 1250, 20);
NEST_BENCHMARK(small_part_x300_3000x1500, SmallPartOrder, 3000, 1500, 20);
NEST_BENCHMARK(seamed_part_x300_3000x1500, SeamedPartOrder, 3000, 1500, 20);
NEST_BENCHMARK(cones_x40_2500x1250, ConeOrder, 2500, 1250, 20);
NEST_BENCHMARK(four_part_piece_x40_3000x1500, FourPartPieceOrder, 3000, 1500, 20);
NEST_BENCHMARK(large_and_small_single_pieces_2500x1250, LargeAndSmallOrder, 2500, 1250, 20);
NEST_BENCHMARK(random_200_parts_3000x1500, RandomOrder, 3000, 1500, 60);
NEST_BENCHMARK(small_part_x20000_3000x1500_in_5_s, LargestOrder, 3000, 1500, 5);

}  // namespace

BENCHMARK_MAIN();
