// The lines of a fitting's sketch in the window, in two views: the elevation, in the plane of the
// bend (the centre line, each piece's heel and throat, the joint planes seen edge on, the collars),
// and the plan, looking down on the bend that turns the duct up (each joint's section as the
// ellipse it projects to, joined by the pipe's sides). Millimetres on the neutral layer; the
// front end only draws them.
#pragma once

#include <string>
#include <vector>

#include "fitting.h"
#include "flat_pattern.h"
#include "geometry.h"

namespace precise {

enum class SketchStroke { Outline, Joint, CentreLine, Dimension };

struct SketchLine {
  std::vector<Point2> points;  // a polyline
  SketchStroke stroke = SketchStroke::Outline;
  bool closed = false;
};

struct SketchLabel {
  std::string text;  // "R 450", "A 90°", "O 300"
  Point2 at;         // the label's centre
};

struct SketchView {
  std::string caption;  // after the view's title: "A 90°, N 5"
  std::vector<SketchLine> lines;
  std::vector<SketchLabel> labels;
  Bounds bounds;  // of the lines
};

struct FittingSketch {
  SketchView elevation;
  SketchView plan;
};

// The fitting in both views: the duct comes in along +x, the bend turns it up (+y in the
// elevation) about the centre (0, R), and the plan looks down on it, its y across the bend's
// plane. Labels with the typed R (an offset's O and L), the elevation's caption with A and N,
// figures with the decimal mark given.
FittingSketch SketchOfFitting(const Fitting& fitting, char decimal_mark);

}  // namespace precise
