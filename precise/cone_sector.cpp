// The right cone's sector by closed form.
#include "cone_sector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "unrolling.h"

namespace precise {

std::optional<ConeSector> RightConeSector(const NeutralPiece& piece) {
  const std::optional<ConeUnrolling> cone = ConeUnrollingOf(piece);
  if (!cone) return std::nullopt;
  ConeSector sector;
  sector.R = std::max(std::abs(cone->lower), std::abs(cone->upper));
  sector.r = std::min(std::abs(cone->lower), std::abs(cone->upper));
  // Each end's arc is as long as its circle: π·D = R·angle, with D/R = 2·|k|.
  const double angle = 2 * std::numbers::pi * std::abs(cone->k);
  sector.angle = angle * 180 / std::numbers::pi;
  sector.chord = 2 * sector.R * std::sin(angle / 2);
  return sector;
}

}  // namespace precise
