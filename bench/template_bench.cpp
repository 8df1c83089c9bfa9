// The refusal of a 1:1 template of too many sheets: the sheets counted on A4 and on every larger
// paper for a square piece (S 1, every size the same: 5, 10, 20 and 50 m, the largest accepted),
// as kvel-razv, the window and batch ask it before drawing anything.
#include <benchmark/benchmark.h>

#include <memory>

#include "gui_application.h"
#include "pattern_engine.h"
#include "pattern_exports.h"
#include "pieces.h"

namespace {

void RefuseTooManySheets(benchmark::State& state) {
  const double size = static_cast<double>(state.range(0));
  const precise::FlatPattern pattern =
      precise::BuildFlatPattern(PieceOfSizes(1, size, size, size, size));
  for (auto _ : state) {
    const exports::DrawingLayout layout = exports::LayOutDrawing(pattern);
    benchmark::DoNotOptimize(exports::RefuseTemplate(pattern, layout, exports::Paper::A4));
  }
  state.counters["sheets_A4"] = exports::TemplateSheets(pattern, exports::Paper::A4);
}
BENCHMARK(RefuseTooManySheets)
    ->Name("template/refusal_mm")
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QGuiApplication> app = exports::EnsureGuiApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
