// The sheet metals both reports weigh: densities in grams per cubic millimetre.
#pragma once

#include <array>

inline constexpr long double kSteelDensity = 0.00785L;
inline constexpr long double kAluminiumDensity = 0.00271L;
inline constexpr long double kCopperDensity = 0.0088L;

// Steel, aluminium, copper: the order of the masses in every report.
inline constexpr std::array<long double, 3> kSheetDensities = {kSteelDensity, kAluminiumDensity,
                                                                kCopperDensity};
