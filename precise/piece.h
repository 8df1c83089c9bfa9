// The piece of the precise engine: its dimensions as typed, and the rules they must keep.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dimension_reference.h"

namespace precise {

// What shape an end of the piece has: a rectangle (sides and corner radius) or a round end (a
// circle, or a flat oval with straights between two half circles).
enum class EndKind { Rect, Round };

// What the sheet is: it sets the masses a piece reports and which stock its parts are cut from.
enum class Material { Steel, Aluminium, Copper };

// Millimetres. S, Dv, L1 and L2 are measured as each end's reference says (by default as in the
// classic mode, Dv over the outside of the sheet); the engine develops them on the neutral layer.
struct PieceInput {
  double S = 0.5;
  double H = 300;
  double Dv = 500;
  double L1 = 160;      // along x; either side may be the larger
  double L2 = 200;      // along y
  double offset_x = 0;  // the round section's centre from the rectangle's, along L1
  double offset_y = 0;  // and along L2
  int divisions = 0;    // per quarter of the circle; 0: chosen for the precision target
  int bends = 4;        // bend lines per quarter
  // Where the sheet is opened (seam_lines.h names them); one part between each two neighbours.
  std::vector<std::string> seams = {"x-"};
  // Bands in the flat beyond the part's edges, square to them: the seam allowance on the first
  // edge of each seam met counter-clockwise (A) and on its mating edge (B), the rectangular end's
  // and the round end's.
  std::array<double, 2> seam_allowance = {0, 0};
  double rect_allowance = 0;
  double round_allowance = 0;
  // Width × height of the stock sheet, when the parts are to be checked against it.
  std::optional<std::array<double, 2>> sheet = std::nullopt;
  DimensionReference rect_reference = DimensionReference::Classic;   // how L1 and L2 are taken
  DimensionReference round_reference = DimensionReference::Classic;  // how Dv is taken
  double corner_radius = 0;  // of the rectangle's corners, taken as rect_reference says
  double flat = 0;           // the flat oval's straights along x between the half circles of Dv
  double tilt_x = 0;         // degrees the round end's plane normal leans towards +x
  double tilt_y = 0;         // and towards +y
  // The kinds of the two ends: the lower end (z = 0) a rectangle of L1, L2 and corner_radius or a
  // round end of lower_D and lower_flat; the upper end (plane at H, offset and tilted) a round end
  // of Dv and flat or a rectangle of upper_L1 along u, upper_L2 along v and upper_corner_radius.
  EndKind lower = EndKind::Rect;
  EndKind upper = EndKind::Round;
  double lower_D = 300;
  double lower_flat = 0;
  double upper_L1 = 160;
  double upper_L2 = 200;
  double upper_corner_radius = 0;
  // The largest bend angle wanted (degrees): when given, the bend lines per quarter are the fewest
  // whose every angle stays at or below it, and `bends` is the number chosen.
  std::optional<double> max_bend_angle = std::nullopt;
  Material material = Material::Steel;  // of the sheet: the masses' and the stock's
};

// A piece's fields; piece_fields.h holds each one's row (name, label, default, rule, unit), and
// piece_reading.h reads and checks a piece through them.
enum class PieceField {
  S,
  H,
  Dv,
  L1,
  L2,
  OffsetX,
  OffsetY,
  Divisions,
  Bends,
  Seams,
  SeamAllowance,
  RectAllowance,
  RoundAllowance,
  Sheet,
  RectReference,
  RoundReference,
  CornerRadius,
  Flat,
  TiltX,
  TiltY,
  Lower,
  Upper,
  LowerD,
  LowerFlat,
  UpperL1,
  UpperL2,
  UpperCornerRadius,
  MaxBendAngle,
  Material,
};

// A value that is not a number or breaks a rule. what() is the Russian message that names the
// field as the command line and batch files do ("H: высота перехода должна ..."); reason() is the
// message without the name, for a window that names the field by its label. The name comes from
// the field table (piece_fields.cpp).
class PieceInputError : public std::runtime_error {
 public:
  PieceInputError(PieceField field, const std::string& reason);
  PieceField field() const { return field_; }
  const std::string& reason() const { return reason_; }

 private:
  PieceField field_;
  std::string reason_;
};

// A tilt of the round end's plane below this (degrees); steeper is no transition piece.
inline constexpr double kMaxTilt = 60;

// The largest piece accepted, generously beyond what a sheet-metal shop makes: every length
// (H, Dv, L1, L2, either offset) at most 50 m, the sheet at most 100 mm thick.
inline constexpr double kMaxLength = 50000;
inline constexpr double kMaxThickness = 100;
// Each allowance (either edge of a seam, the flange, the collar) at most 1 m; a sheet's sides are
// lengths.
inline constexpr double kMaxAllowance = 1000;

// Limits of the divisions and the bend lines per quarter.
inline constexpr int kMaxDivisions = 4096;
inline constexpr int kMaxBends = 64;

// Whether the piece runs between two rectangles with sharp corners: its only bend lines are the
// four corner edges, whatever `bends` asks, and their angles are the corners' own.
bool BendsAreTheCornerEdges(const PieceInput& piece);

// Reads one field's text, a number with the decimal mark given. A length must be a finite
// number; a count a whole number. Throws PieceInputError.
double ParsePieceLength(PieceField field, const std::string& text, char decimal_mark);
int ParsePieceCount(PieceField field, const std::string& text);

}  // namespace precise
