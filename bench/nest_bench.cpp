// Nesting an order of 200 parts: 50 random pieces (offset, rounded or not), each in four parts with
// lock seams and a collar, on 3000 × 1500 sheets with the default gap, margin and turns, one core.
// Reports the sheets used, the lower bound by area and the total use beside the time. Not a test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "order_nesting.h"
#include "pattern_engine.h"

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

void BM_Nest200Parts(benchmark::State& state) {
  const std::vector<nest::OrderRow> rows = RandomOrder();
  nest::NestOptions options;
  options.sheet_width = 3000;
  options.sheet_height = 1500;
  nest::NestedOrder order;
  for (auto _ : state) {
    order = std::get<nest::NestedOrder>(nest::NestOrder(rows, options));
    benchmark::DoNotOptimize(order.sheets);
  }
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
BENCHMARK(BM_Nest200Parts)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
