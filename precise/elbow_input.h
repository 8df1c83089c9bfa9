// The round segmented elbow's sizes as typed, and the error of a fitting's value.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "dimension_reference.h"
#include "piece.h"

namespace precise {

// Where each piece of an elbow is opened, by its angle round the pipe from the heel (the outside
// of the bend): the heel at 0°, the side at 90°, the throat at 180°.
enum class ElbowSeam { Heel, Side, Throat };

// A round segmented elbow of gores, or a rectangular radius elbow of two cheeks and two wrappers.
enum class ElbowShape { Round, Rect };

// Millimetres and degrees. D is taken as `reference` says, as a transition's round end is.
struct ElbowInput {
  ElbowShape shape = ElbowShape::Round;
  double S = 0.7;
  Material material = Material::Steel;  // the sheet's, whose masses the order counts
  double D = 300;
  DimensionReference reference = DimensionReference::Classic;
  // A rectangular elbow's section: W in the plane of the bend, B across it, taken as `reference`
  // says, as a transition's rectangle is.
  double W = 400;
  double B = 300;
  double angle = 90;      // the bend, over 0 and at most 180
  double radius = 450;    // of the centre line
  int pieces = 5;         // two end pieces of half a gore's angle and pieces − 2 whole gores
  double straight_a = 0;  // the straight collar of the first end piece
  double straight_b = 0;  // and of the last
  ElbowSeam seam = ElbowSeam::Heel;
  // Every second piece opened on the opposite side (heel and throat, or the two sides).
  bool alternate = false;
  // The long seam: A on the edge where the turn round the pipe ends, B where it starts.
  std::array<double, 2> seam_allowance = {0, 0};
  // Each joint: A on the edge of the piece before it, B on the edge of the piece after it.
  std::array<double, 2> joint_allowance = {0, 0};
};

// A fitting's value that is not a number or breaks a rule: what() is "option: reason", the option
// as the command line spells it ("--radius"), the reason in Russian.
class FittingInputError : public std::runtime_error {
 public:
  FittingInputError(std::string option, const std::string& reason)
      : std::runtime_error(option + ": " + reason), option_(std::move(option)), reason_(reason) {}
  const std::string& option() const { return option_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string option_;
  std::string reason_;
};

}  // namespace precise
