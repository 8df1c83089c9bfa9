// A fitting of several pieces (an elbow, an offset, a branch): each piece an ordinary FlatPattern
// with its role in the fitting and how many of it the fitting takes, so that every flow that takes
// a pattern takes each piece the same way.
#pragma once

#include <string>
#include <vector>

#include "branch_input.h"
#include "elbow_input.h"
#include "flat_pattern.h"

namespace precise {

// What a piece is in its fitting: an elbow's end piece (half a gore and its collar) or whole gore,
// a straight between two elbows; a rectangular elbow's cheek and its throat and heel wrappers; a
// branch, the hole it needs in the main, and the length of main with that hole.
enum class PieceRole { End, Gore, Straight, Cheek, Throat, Heel, Branch, Hole, Main };

// "end", "gore", "straight", "cheek", "throat", "heel", "branch", "hole", "main": the JSON's
// names.
const char* PieceRoleName(PieceRole role);
// The drawing's and the summary's Russian name: «торцевая часть», «звено», ...
const char* PieceRoleLabel(PieceRole role);

struct FittingPiece {
  PieceRole role;
  int count = 1;  // pieces of this outline in one fitting
  FlatPattern pattern;
  // The piece's length along the pipe on the neutral layer at the heel (the outside of the bend)
  // and at the throat (the inside), mm.
  double heel_length = 0;
  double throat_length = 0;
  // Where the piece opens: the angle round the pipe from the heel at its outline's first point
  // (degrees, the outline's x running rn·φ on from there); its straight collar, mm.
  double seam_angle = 0;
  double collar = 0;
};

// A branch's saddle at one division round it: the line's length and where it meets the main.
struct SaddleOrdinate {
  int division = 0;  // from 0 at the seam
  double phi = 0;    // degrees round the branch from the heel
  double x = 0;      // mm along the branch's pattern from the seam
  double line = 0;   // mm from the open end to the main: the ordinate of the saddle
  Point2 hole;       // on the main's development (round from its seam, along it)
};

struct Fitting {
  std::string kind;             // "elbow", "offset", "branch"
  ElbowInput input;             // an elbow's and an offset's
  BranchInput branch = {};      // a branch's
  double angle = 0;             // degrees the fitting turns the duct through
  double straight = 0;          // mm of straight between its elbows; 0 for one elbow
  double neutral_diameter = 0;  // Dn, mm; 0 for a rectangular elbow
  double neutral_width = 0;     // a rectangular elbow's W and B on the neutral layer, mm
  double neutral_depth = 0;
  double gore_angle = 0;  // degrees between a whole gore's two joint planes
  // An offset's O and its run L (given, or made by the angle given), mm.
  double offset = 0;
  double length = 0;
  bool length_given = false;
  std::vector<FittingPiece> pieces;  // each distinct outline once, in the order along the fitting
  // A branch's main on its neutral layer (Dn, mm), the hole's length along the main and round it
  // (mm, on the main's neutral layer), and the saddle at each division round the branch.
  double main_neutral_diameter = 0;
  double hole_along = 0;
  double hole_around = 0;
  std::vector<SaddleOrdinate> ordinates = {};
};

}  // namespace precise
