// The cost of a pattern: the classic calculation against the precise engine at fixed and at
// automatic divisions, for the window's initial piece, a large one, and pieces with rounded
// corners, a flat oval and a tilted round end, steep tilts, and ends of every kind.
#include <benchmark/benchmark.h>

#include <variant>

#include "classic_calculation.h"
#include "pattern_engine.h"
#include "pieces.h"

namespace {

precise::PieceInput InitialPiece() { return {}; }

precise::PieceInput LargePiece() { return PieceOfSizes(2, 900, 2000, 1200, 900); }

// 600 × 400 with 50 mm corners into Ø350 inclined 20° towards +x.
precise::PieceInput RoundedTiltedPiece() {
  precise::PieceInput piece = PieceOfSizes(1, 400, 350, 600, 400);
  piece.corner_radius = 50;
  piece.tilt_x = 20;
  return piece;
}

// 500 × 250 into a flat oval Dv 200, F 300.
precise::PieceInput FlatOvalPiece() {
  precise::PieceInput piece = PieceOfSizes(1, 300, 200, 500, 250);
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
  precise::PieceInput piece = PieceOfSizes(1, H, 350, 600, 400);
  piece.tilt_x = tilt_x;
  piece.tilt_y = tilt_y;
  return piece;
}

// Ends of other kinds, S 1, H 300 unless said: a round end below of diameter D (straights F), a
// rectangle above of sides a × b with corners r.
precise::PieceInput RoundBelow(double D, double F = 0) {
  precise::PieceInput piece;
  piece.S = 1;
  piece.lower = precise::EndKind::Round;
  piece.lower_D = D;
  piece.lower_flat = F;
  return piece;
}

precise::PieceInput RectAbove(precise::PieceInput piece, double a, double b, double r = 0) {
  piece.upper = precise::EndKind::Rect;
  piece.upper_L1 = a;
  piece.upper_L2 = b;
  piece.upper_corner_radius = r;
  return piece;
}

precise::PieceInput Sized(precise::PieceInput piece, double Dv, double ox = 0, double tilt_x = 0,
                          double tilt_y = 0) {
  piece.Dv = Dv;
  piece.offset_x = ox;
  piece.tilt_x = tilt_x;
  piece.tilt_y = tilt_y;
  return piece;
}

precise::PieceInput RectBelow(double L1, double L2, double r = 0) {
  precise::PieceInput piece;
  piece.S = 1;
  piece.L1 = L1;
  piece.L2 = L2;
  piece.corner_radius = r;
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
// Every pairing of ends: cones, rectangle to rectangle, ovals, a transition upside down.
BENCHMARK_CAPTURE(Precise, cone, Sized(RoundBelow(400), 200))->Arg(64)->Arg(0);
BENCHMARK_CAPTURE(Precise, eccentric_cone, Sized(RoundBelow(400), 200, 120))->Arg(64)->Arg(0);
BENCHMARK_CAPTURE(Precise, cone_inclined_top, Sized(RoundBelow(400), 250, 0, 20))->Arg(64)->Arg(0);
BENCHMARK_CAPTURE(Precise, rect_to_rect, RectAbove(RectBelow(400, 300), 200, 150))->Arg(64)->Arg(0);
BENCHMARK_CAPTURE(Precise, rect_to_rect_offset,
                  [] {
                    precise::PieceInput piece = RectAbove(RectBelow(400, 300), 200, 150);
                    piece.offset_x = 60;
                    piece.offset_y = -40;
                    return piece;
                  }())
    ->Arg(64)
    ->Arg(0);
BENCHMARK_CAPTURE(Precise, rounded_rect_to_oval,
                  [] {
                    precise::PieceInput piece = Sized(RectBelow(500, 300, 60), 150);
                    piece.flat = 200;
                    return piece;
                  }())
    ->Arg(64)
    ->Arg(0);
BENCHMARK_CAPTURE(Precise, oval_to_circle_tilted, Sized(RoundBelow(200, 250), 220, 0, 0, 15))
    ->Arg(64)
    ->Arg(0);
BENCHMARK_CAPTURE(Precise, transition_upside_down, RectAbove(RoundBelow(500), 160, 200))
    ->Arg(64)
    ->Arg(0);

}  // namespace
