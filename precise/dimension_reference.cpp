// The neutral sizes of a section from sizes taken inside, outside or on the neutral layer.
#include "dimension_reference.h"

#include "decimal_mark.h"
#include "neutral_layer.h"
#include "number_text.h"

namespace precise {
namespace {

// An inside size as typed; an outside one less the sheet on both sides; a neutral one less the
// layer's distance from the inner surface on both sides (neutral_shift, worded neutral_taken_off).
std::optional<InsideSize> InsideSizeOf(DimensionReference reference, double s, double size,
                                       double neutral_shift, std::string neutral_taken_off) {
  switch (reference) {
    case DimensionReference::Inside:
      return InsideSize{size, ""};
    case DimensionReference::Outside:
      return InsideSize{size - 2 * s, " − 2·S"};
    case DimensionReference::Neutral:
      return InsideSize{size - neutral_shift, std::move(neutral_taken_off)};
    case DimensionReference::Classic:
      break;
  }
  return std::nullopt;
}

}  // namespace

const char* ReferenceNameOf(DimensionReference reference) {
  return kReferenceNames[static_cast<int>(reference)].name;
}

std::optional<DimensionReference> ReferenceNamed(std::string_view name) {
  for (const ReferenceName& row : kReferenceNames) {
    if (name == row.name) return row.reference;
  }
  return std::nullopt;
}

double NeutralDiameterOf(DimensionReference reference, double s, double dv) {
  switch (reference) {
    case DimensionReference::Inside:
      // The inner radius is Dv/2 itself.
      return dv + 2 * NeutralLayerFactor(dv / 2, s) * s;
    case DimensionReference::Neutral:
      return dv;
    case DimensionReference::Outside:  // the classic rule takes Dv over the outside
    case DimensionReference::Classic:
      break;
  }
  return NeutralDiameter(s, dv);
}

double NeutralSideOf(DimensionReference reference, double s, double side) {
  const double shift = SharpBendNeutralLayerFactor() * s;
  switch (reference) {
    case DimensionReference::Inside:
      return side + 2 * shift;
    case DimensionReference::Outside:
      return side - 2 * s + 2 * shift;
    case DimensionReference::Neutral:
      return side;
    case DimensionReference::Classic:
      break;
  }
  return DevelopedSideLength(side, s);
}

std::optional<InsideSize> RoundInsideSize(DimensionReference reference, double s, double dv) {
  return InsideSizeOf(reference, s, dv, s, " − S");
}

std::optional<InsideSize> SideInsideSize(DimensionReference reference, double s, double side) {
  const double k = SharpBendNeutralLayerFactor();
  return InsideSizeOf(reference, s, side, 2 * k * s,
                      " − 2·k·S (k = " + FormatFixed(k, 15, 5, DecimalMark()) + ")");
}

}  // namespace precise
