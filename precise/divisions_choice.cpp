// Automatic divisions: the error of a triangulated development falls as 1/n², so one comparison
// of n with 2n both estimates the error and predicts the n that meets the target.
#include "divisions_choice.h"

#include <algorithm>
#include <cmath>

#include "pattern_engine.h"
#include "piece.h"

namespace precise {
namespace {

int RoundUpToMultiple(double value, int step) {
  const double steps = std::ceil(value / step);
  return static_cast<int>(std::min(steps, static_cast<double>(kMaxDivisions / step))) * step;
}

}  // namespace

double EstimatedOutlineError(const Construction& c, const Construction& finer) {
  const int n = c.n;
  const auto at = [](const Construction& k, int i) { return k.flat[static_cast<std::size_t>(i)]; };
  double worst = 0;
  for (int k = -2 * n; k <= 2 * n; ++k) {
    worst = std::max(worst, Distance(at(c, c.Arc(k)), at(finer, finer.Arc(2 * k))));
    if (k < 2 * n) {
      worst = std::max(worst, DistanceToSegment(at(finer, finer.Arc(2 * k + 1)), at(c, c.Arc(k)),
                                                at(c, c.Arc(k + 1))));
    }
  }
  for (int named = 0; named < kNamedCount; ++named) {
    const Named name = static_cast<Named>(named);
    worst = std::max(worst, Distance(at(c, c.Index(name)), at(finer, finer.Index(name))));
  }
  return worst * 4 / 3;
}

Construction UnrollToPrecision(const NeutralPiece& piece, int bends, double target) {
  const double goal = target / 2;  // well inside the target
  const int most = kMaxDivisions / bends * bends;
  int n = RoundUpToMultiple(4, bends);
  for (;;) {
    Construction coarse = Unroll(piece, n);
    const double error = EstimatedOutlineError(coarse, Unroll(piece, 2 * n));
    if (error <= goal) return coarse;
    if (n >= most) {
      throw NoPatternError("развертка не строится с точностью 0.05 мм даже при " +
                           std::to_string(most) +
                           " делениях на четверть: задайте число делений явно");
    }
    // Aim a little past the 1/n² prediction so that one more step nearly always suffices.
    const int next = RoundUpToMultiple(n * std::sqrt(error / goal) * 1.05, bends);
    n = std::min(std::max(next, n + bends), most);
  }
}

}  // namespace precise
