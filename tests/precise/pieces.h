// A table of pieces that covers the shapes the engine must handle.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "piece.h"

struct NamedPiece {
  std::string name;
  precise::PieceInput piece;
};

// The piece by its name in the test log, not as a dump of its bytes.
inline void PrintTo(const NamedPiece& c, std::ostream* os) { *os << c.name; }

// A piece of these sizes, its circle's centre offset or not, every other field at its default.
inline precise::PieceInput PieceOfSizes(double S, double H, double Dv, double L1, double L2,
                                        double offset_x = 0, double offset_y = 0) {
  precise::PieceInput p;
  p.S = S;
  p.H = H;
  p.Dv = Dv;
  p.L1 = L1;
  p.L2 = L2;
  p.offset_x = offset_x;
  p.offset_y = offset_y;
  return p;
}

// A piece of the general surface, its sizes on the neutral layer so that the ends are the typed
// figures themselves.
inline precise::PieceInput General(double H, double Dv, double L1, double L2, double r, double F,
                                   double tilt_x, double tilt_y, double ox = 0, double oy = 0) {
  precise::PieceInput p = PieceOfSizes(1, H, Dv, L1, L2, ox, oy);
  p.corner_radius = r;
  p.flat = F;
  p.tilt_x = tilt_x;
  p.tilt_y = tilt_y;
  p.rect_reference = p.round_reference = precise::DimensionReference::Neutral;
  return p;
}

inline std::vector<NamedPiece> TablePieces() {
  return {
      {"ConcentricInside", PieceOfSizes(0.5, 300, 500, 160, 200, 0, 0)},
      {"RectangleOutside", PieceOfSizes(1, 250, 400, 600, 300, 0, 0)},
      {"RectangleAcross", PieceOfSizes(1, 200, 400, 500, 200, 0, 0)},
      {"L1LargerThanL2", PieceOfSizes(0.8, 150, 300, 400, 180, 0, 0)},
      {"OffsetBothWays", PieceOfSizes(1, 300, 350, 400, 300, 60, -45)},
      {"OffsetBeyondRectangle", PieceOfSizes(0.5, 120, 200, 100, 100, 300, 0)},
      {"FlatAndWide", PieceOfSizes(1.5, 3, 900, 800, 700, 0, 0)},
      {"LargeRound", PieceOfSizes(2, 900, 2000, 1200, 900, 0, 0)},
      // The classic choice of intersection point folds this one; the orientation rule must not.
      {"ClassicLayoutFolds", PieceOfSizes(1, 100, 900, 600, 600, 0, 0)},
  };
}
