// How a section's typed sizes are measured (inside, outside, on the neutral layer, or by the
// classic mode's rules) and the neutral sizes the engine develops from them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace precise {

enum class DimensionReference { Classic, Inside, Outside, Neutral };

// The names the options, the batch columns and the JSON use, in the enum's order.
struct ReferenceName {
  DimensionReference reference;
  const char* name;   // "classic", "inside", "outside", "neutral"
  const char* label;  // the window's Russian text
};
inline constexpr ReferenceName kReferenceNames[] = {
    {DimensionReference::Classic, "classic", "как в классическом режиме"},
    {DimensionReference::Inside, "inside", "внутренний размер"},
    {DimensionReference::Outside, "outside", "наружный размер"},
    {DimensionReference::Neutral, "neutral", "по нейтральному слою"},
};
const char* ReferenceNameOf(DimensionReference reference);
// The reference by its exact name; nothing for any other text.
std::optional<DimensionReference> ReferenceNamed(std::string_view name);

// The neutral layer lies k·S from the inner surface. The round end's bend has the inner radius
// of the section, k from the classic table for it; the rectangle's sharp corners take the
// table's smallest ratio.
//   round:  inside Dn = Dv + 2·k·S;  outside Dn = Dv − 2·S + 2·k·S (the classic rule);
//           neutral Dn = Dv;  classic: the classic neutral-diameter rule.
//   sides:  inside L' = L + 2·k·S;   outside L' = L − 2·S + 2·k·S;   neutral L' = L;
//           classic: the classic side allowance (corner arcs of radius 1.421·S).
double NeutralDiameterOf(DimensionReference reference, double s, double dv);
double NeutralSideOf(DimensionReference reference, double s, double side);

// The rectangular end on the neutral layer. With sharp corners (r = 0) the sides are
// NeutralSideOf's and the corners stay sharp. A rounded corner is a bend of its own: the inner
// radius ri (r for inside, r − S for outside and classic, which take sizes over the outside), k
// from the table at ri / S (its smallest ratio below 0.1), and the neutral layer k·S out from the
// inner surface: L' = Li + 2·k·S, r' = ri + k·S. Neutral sizes are used as typed.
struct NeutralRectangle {
  double L1 = 0;
  double L2 = 0;
  double r = 0;
};
NeutralRectangle NeutralRectangleOf(DimensionReference reference, double s, double l1, double l2,
                                    double r);

// The flat oval's straight length is the same on the inner, the outer and the neutral surface
// (each is the others moved square to the straights), so every reference keeps F as typed.
double NeutralFlatOf(DimensionReference reference, double f);

// The size between the inner surfaces that a typed size stands for, with what the thickness takes
// off it (" − 2·S", or "" for an inside size); nothing under the classic rules, which keep their
// own limits. A neutral circle's inner diameter is taken at k = 0.5, the table's largest, so that
// whatever k its bend has there is room for it.
struct InsideSize {
  double value;
  std::string taken_off;
};
std::optional<InsideSize> RoundInsideSize(DimensionReference reference, double s, double dv);
// The figures in taken_off are written with decimal_mark.
std::optional<InsideSize> SideInsideSize(DimensionReference reference, double s, double side,
                                         char decimal_mark);
// The inner radius of a rounded corner (r > 0) with what the thickness takes off it; a neutral
// radius is taken at the table's smallest k, the least any inner radius has.
InsideSize CornerInsideRadius(DimensionReference reference, double s, double r, char decimal_mark);

}  // namespace precise
