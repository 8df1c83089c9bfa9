// The cost of a pattern: the classic calculation against the precise engine at fixed and at
// automatic divisions, for the window's initial piece, a large one, and pieces with rounded
// corners, a flat oval and a tilted round end, and steep tilts.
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

// 600 × 400 with 50 mm corners into Ø350 inclined 20° towards +x.
precise::PieceInput RoundedTiltedPiece() {
  precise::PieceInput piece;
  piece.S = 1;
  piece.H = 400;
  piece.Dv = 350;
  piece.L1 = 600;
  piece.L2 = 400;
  piece.corner_radius = 50;
  piece.tilt_x = 20;
  return piece;
}

// 500 × 250 into a flat oval Dv 200, F 300.
precise::PieceInput FlatOvalPiece() {
  precise::PieceInput piece;
  piece.S = 1;
  piece.H = 300;
  piece.Dv = 200;
  piece.L1 = 500;
  piece.L2 = 250;
  piece.flat = 300;
  return piece;
}

// Rounded corners, a flat oval tilted both ways and offset.
precise::PieceInput AllAtOncePiece() {
  precise::PieceInput piece = FlatOvalPiece();
  piece.H = 380;
  piece.Dv = 250;
  piece.flat = 120;
  piece.L2 = 350;
  piece.corner_radius = 40;
  piece.tilt_x = 12;
  piece.tilt_y = -18;
  piece.offset_x = 50;
  piece.offset_y = 30;
  return piece;
}

// 600 × 400 into Ø350, S 1, its round end tilted towards +x (and +y), H 300 or 800.
precise::PieceInput SteepPiece(double H, double tilt_x, double tilt_y = 0) {
  precise::PieceInput piece;
  piece.S = 1;
  piece.H = H;
  piece.Dv = 350;
  piece.L1 = 600;
  piece.L2 = 400;
  piece.tilt_x = tilt_x;
  piece.tilt_y = tilt_y;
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
BENCHMARK_CAPTURE(Precise, rounded_tilted, RoundedTiltedPiece())->Arg(4)->Arg(64)->Arg(256)->Arg(0);
BENCHMARK_CAPTURE(Precise, flat_oval, FlatOvalPiece())->Arg(4)->Arg(64)->Arg(256)->Arg(0);
BENCHMARK_CAPTURE(Precise, all_at_once, AllAtOncePiece())->Arg(4)->Arg(64)->Arg(256)->Arg(0);
// Steep tilts, automatic divisions only.
BENCHMARK_CAPTURE(Precise, tilt_x_20, SteepPiece(300, 20))->Arg(0);
BENCHMARK_CAPTURE(Precise, tilt_x_40, SteepPiece(300, 40))->Arg(0);
BENCHMARK_CAPTURE(Precise, tilt_x_43, SteepPiece(300, 43))->Arg(0);
BENCHMARK_CAPTURE(Precise, tilt_x_44, SteepPiece(300, 44))->Arg(0);
BENCHMARK_CAPTURE(Precise, tilt_30_30, SteepPiece(300, 30, 30))->Arg(0);
BENCHMARK_CAPTURE(Precise, tilt_x_55_H800, SteepPiece(800, 55))->Arg(0);

}  // namespace
