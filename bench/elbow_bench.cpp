// The fittings' development against the clock: run build/bench/kvel_elbow_bench.
#include <benchmark/benchmark.h>

#include "elbow.h"
#include "formed_fitting.h"
#include "offset.h"

namespace {

// The README's worked examples: a 90° round elbow Ø300, R 450, of 5 pieces, S 0.7, and a
// rectangular one 400 × 300, R 400.
void RoundElbow(benchmark::State& state) {
  const precise::ElbowInput elbow{
      .S = 0.7, .D = 300, .angle = 90, .radius = 450, .pieces = static_cast<int>(state.range(0))};
  for (auto _ : state) benchmark::DoNotOptimize(precise::BuildElbow(elbow, '.'));
}

void RectElbow(benchmark::State& state) {
  const precise::ElbowInput elbow{
      .shape = precise::ElbowShape::Rect, .S = 0.7, .W = 400, .B = 300, .angle = 90, .radius = 400};
  for (auto _ : state) benchmark::DoNotOptimize(precise::BuildElbow(elbow, '.'));
}

// The README's offset: Ø200, offset 300 over a run of 600, R 300, elbows of 4 pieces.
void Offset(benchmark::State& state) {
  const precise::OffsetInput offset{
      .elbow = {.S = 0.7, .D = 200, .radius = 300, .pieces = 4}, .offset = 300, .length = 600};
  for (auto _ : state) benchmark::DoNotOptimize(precise::BuildOffset(offset, '.'));
}

// Each worked example formed: its pieces placed along the bend with their solids' meshes.
void Formed(benchmark::State& state) {
  const precise::Fitting fitting =
      state.range(0) == 0 ? precise::BuildElbow({.S = 0.7, .D = 300, .radius = 450}, '.')
      : state.range(0) == 1
          ? precise::BuildElbow({.shape = precise::ElbowShape::Rect,
                                 .S = 0.7,
                                 .W = 400,
                                 .B = 300,
                                 .angle = 90,
                                 .radius = 400},
                                '.')
          : precise::BuildOffset({.elbow = {.S = 0.7, .D = 200, .radius = 300, .pieces = 4},
                                  .offset = 300,
                                  .length = 600},
                                 '.');
  for (auto _ : state) benchmark::DoNotOptimize(precise::FormFitting(fitting, "FITTING"));
}

}  // namespace

BENCHMARK(Formed)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Offset)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundElbow)->Arg(5)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(RectElbow)->Unit(benchmark::kMicrosecond);
