// The cost of a pattern: the classic calculation against the precise engine at fixed and at
// automatic divisions, for the window's initial piece and a large one.
#include <benchmark/benchmark.h>

#include <variant>

#include "classic_calculation.h"
#include "pattern_engine.h"

namespace {

precise::PieceInput InitialPiece() { return {}; }

precise::PieceInput LargePiece() {
  precise::PieceInput piece;
  piece.S = 2;
  piece.H = 900;
  piece.Dv = 2000;
  piece.L1 = 1200;
  piece.L2 = 900;
  return piece;
}

void Classic(benchmark::State& state) {
  for (auto _ : state) {
    const ClassicOutcome outcome = CalculateClassic(kInitialEditTexts, '.');
    benchmark::DoNotOptimize(std::get<ClassicResult>(outcome).development.B1);
  }
}
BENCHMARK(Classic)->Name("classic/initial");

void Precise(benchmark::State& state, precise::PieceInput piece) {
  piece.divisions = static_cast<int>(state.range(0));
  int used = 0;
  for (auto _ : state) {
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    used = pattern.divisions();
    benchmark::DoNotOptimize(pattern.width());
  }
  state.counters["n"] = used;
}
// Divisions 0: chosen for the precision target.
BENCHMARK_CAPTURE(Precise, initial, InitialPiece())->Arg(4)->Arg(64)->Arg(256)->Arg(0);
BENCHMARK_CAPTURE(Precise, large, LargePiece())->Arg(4)->Arg(64)->Arg(256)->Arg(0);

}  // namespace
