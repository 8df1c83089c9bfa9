// The neutral sizes of a section from sizes taken inside, outside or on the neutral layer.
#include "dimension_reference.h"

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

namespace {

// k for a corner bend of inner radius ri: the table's smallest ratio below 0.1, sharp included.
double CornerFactor(double ri, double s) {
  return ri / s < 0.1 ? SharpBendNeutralLayerFactor() : NeutralLayerFactor(ri, s);
}

}  // namespace

NeutralRectangle NeutralRectangleOf(DimensionReference reference, double s, double l1, double l2,
                                    double r) {
  if (r == 0) return {NeutralSideOf(reference, s, l1), NeutralSideOf(reference, s, l2), 0};
  if (reference == DimensionReference::Neutral) return {l1, l2, r};
  // Inside sizes as typed; outside and classic ones less a thickness on each side.
  const double skin = reference == DimensionReference::Inside ? 0 : s;
  const double ri = r - skin;
  const double shift = CornerFactor(ri, s) * s;
  return {l1 - 2 * skin + 2 * shift, l2 - 2 * skin + 2 * shift, ri + shift};
}

double NeutralFlatOf(DimensionReference, double f) { return f; }

InsideSize CornerInsideRadius(DimensionReference reference, double s, double r, char decimal_mark) {
  switch (reference) {
    case DimensionReference::Inside:
      return {r, ""};
    case DimensionReference::Neutral:
      return {
          r - SharpBendNeutralLayerFactor() * s,
          " − k·S (k = " + FormatFixed(SharpBendNeutralLayerFactor(), 15, 5, decimal_mark) + ")"};
    case DimensionReference::Outside:
    case DimensionReference::Classic:
      break;
  }
  return {r - s, " − S"};
}

std::optional<InsideSize> RoundInsideSize(DimensionReference reference, double s, double dv) {
  return InsideSizeOf(reference, s, dv, s, " − S");
}

std::optional<InsideSize> SideInsideSize(DimensionReference reference, double s, double side,
                                         char decimal_mark) {
  const double k = SharpBendNeutralLayerFactor();
  // Worded only for the neutral layer, the one reference that names it.
  std::string taken_off;
  if (reference == DimensionReference::Neutral) {
    taken_off = " − 2·k·S (k = " + FormatFixed(k, 15, 5, decimal_mark) + ")";
  }
  return InsideSizeOf(reference, s, side, 2 * k * s, std::move(taken_off));
}

}  // namespace precise
