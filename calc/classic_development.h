// The development record: the single store of one calculation, shared by every part of the program.
#pragma once

#include <array>
#include <string>

// One plain structure with public fields. All lengths are millimetres, computed in extended
// precision and rounded to double when stored. The development plane has its origin at arc point 0
// (middle of the lower edge), x to the right, y upward; the record holds the right half.
struct ClassicDevelopment {
  ClassicDevelopment() = default;
  // Every part works on the one instance, never on a copy.
  ClassicDevelopment(const ClassicDevelopment&) = delete;
  ClassicDevelopment& operator=(const ClassicDevelopment&) = delete;

  double S = 0;   // material thickness
  double H = 0;   // height: distance between the planes of the two sections
  double Dv = 0;  // diameter of the round section, over the outside of the sheet
  double L1 = 0;  // smaller side of the rectangle: typed, then developed by the construction
  double L2 = 0;  // larger side of the rectangle, treated like L1
  double B1 = 0;  // overall width of the development, both halves
  double B2 = 0;  // overall height of the development
  std::array<double, 9> point_x{};  // index 0: point 1; index k - 1: arc point k (2..9)
  std::array<double, 9> point_y{};  // point_y[0] is also the length of the line 0-1
  double XA = 0, YA = 0;            // corner A
  double XB = 0, YB = 0;            // corner B
  double XC = 0, YC = 0;            // point C, middle of the far side L2
  double chord = 0;                 // chord between neighbouring arc points (22.5 degrees apart)
  std::array<double, 5> true_lengths{};  // true lengths
  std::string osmode_text;  // at most 6 bytes of the settings file's first line, as read
};

// At most this many bytes of the settings file's first line are kept in osmode_text.
inline constexpr std::size_t kOsmodeTextMaxLength = 6;

// The one instance of the program, zero-filled at start.
extern ClassicDevelopment g_classic_development;

// Development type: 1 when C lies right of B, else 2 (equality gives 2).
inline int DevelopmentType(const ClassicDevelopment& development) {
  return development.XC > development.XB ? 1 : 2;
}
