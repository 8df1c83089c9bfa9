// The branch developed: the branch's strip bounded by its saddle, the hole the lines' meeting
// points make on the main's development, and the main's strip round the hole. Both curves are
// sampled at the same angles round the branch, uniform divisions refined wherever a chord would
// leave either curve by more than the sagitta the patterns allow.
#include "branch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

#include "allowance_bands.h"
#include "elbow.h"
#include "elbow_fields.h"
#include "message_figure.h"
#include "piece_fields.h"

namespace precise {
namespace {

constexpr double kPi = std::numbers::pi;

// As the elbow's strips: chords within 0.01 mm of their curve and no longer than 10 mm, so that
// the arcs a file fits through the points stay well inside the pattern's 0.05 mm.
constexpr double kChordSagitta = 0.01;
constexpr double kLongestChord = 10;
// Halvings of a division at most: near a line that grazes the main's side the saddle turns
// sharply, and a few tens of halvings follow it to a micrometre.
constexpr int kDeepestHalving = 30;
// Points round the branch at most: far more than any accepted branch asks for.
constexpr std::size_t kMostPoints = 1 << 18;

// The branch's pattern point and the hole's point of the line θ round the branch from its seam.
struct Sample {
  double theta = 0;
  Point2 strip;  // (rb·θ, ℓ)
  Point2 hole;   // on the main's development
};

Sample SampleAt(const BranchShape& shape, double theta, double along) {
  const double phi = shape.seam + theta;
  return {theta,
          {shape.rb * theta, BranchLineLength(shape, phi)},
          OnMainDevelopment(shape, BranchMeetingPoint(shape, phi), along)};
}

int BaseDivisions(const BranchShape& shape) {
  const double segments = std::ceil(2 * kPi * shape.rb / kLongestChord / 4) * 4;
  assert(segments <= 1e6);
  return std::max(16, static_cast<int>(segments));
}

// Whether the chord from a to b keeps to both curves.
bool ChordHolds(const BranchShape& shape, const Sample& a, const Sample& b, double along) {
  if (Distance(a.strip, b.strip) > kLongestChord || Distance(a.hole, b.hole) > kLongestChord) {
    return false;
  }
  for (const double at : {0.25, 0.5, 0.75}) {
    const Sample m = SampleAt(shape, a.theta + at * (b.theta - a.theta), along);
    if (DistanceToSegment(m.strip, a.strip, b.strip) > kChordSagitta) return false;
    if (DistanceToSegment(m.hole, a.hole, b.hole) > kChordSagitta) return false;
  }
  return true;
}

// The samples round the branch from θ = 0 to 2π: the uniform divisions, each halved until its
// chords hold.
std::vector<Sample> Samples(const BranchShape& shape, double along) {
  const int n = BaseDivisions(shape);
  std::vector<Sample> samples;
  for (int i = 0; i < n; ++i) {
    struct Span {
      Sample a, b;
      int depth;
    };
    std::vector<Span> stack{{SampleAt(shape, 2 * kPi * i / n, along),
                             SampleAt(shape, 2 * kPi * (i + 1) / n, along), 0}};
    while (!stack.empty()) {
      const Span span = stack.back();
      stack.pop_back();
      if (span.depth >= kDeepestHalving || samples.size() + stack.size() >= kMostPoints ||
          ChordHolds(shape, span.a, span.b, along)) {
        samples.push_back(span.a);
        continue;
      }
      const Sample m = SampleAt(shape, (span.a.theta + span.b.theta) / 2, along);
      // The later half below, so that the earlier comes off the stack first.
      stack.push_back({m, span.b, span.depth + 1});
      stack.push_back({span.a, m, span.depth + 1});
    }
  }
  samples.push_back(SampleAt(shape, 2 * kPi, along));
  return samples;
}

void SetFigures(PatternPart& part, double s) {
  part.cut_bounds = BoundsOf(part.cut);
  part.masses = MassesOf(part.area, s);
  part.cut_masses = MassesOf(part.cut_area, s);
  part.blank_masses = MassesOf(part.blank_area(), s);
}

double TrianglesArea(const std::vector<FlatTriangle>& triangles) {
  double area = 0;
  for (const FlatTriangle& t : triangles) {
    area += std::abs(SignedArea2(t.flat[0], t.flat[1], t.flat[2])) / 2;
  }
  return area;
}

std::vector<std::string> IndexNames(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back(std::to_string(i));
  return names;
}

// The branch's strip: the open end along y = 0, the saddle above it, counter-clockwise.
PatternPart BranchPart(const BranchShape& shape, const BranchInput& in,
                       const std::vector<Sample>& samples) {
  const std::size_t n = samples.size() - 1;
  std::vector<Point2> lower;
  std::vector<Point2> upper;
  for (const Sample& s : samples) {
    lower.push_back({s.strip.x, 0});
    upper.push_back(s.strip);
  }
  PatternPart part;
  part.outline = lower;
  part.outline.insert(part.outline.end(), upper.rbegin(), upper.rend());
  const std::size_t m = part.outline.size();
  part.outline_names = IndexNames(m);
  // The formed strip in the main's frame: its saddle lies on the main's cylinder.
  const auto space = [&](std::size_t i, double y) {
    return OnBranch(shape, shape.seam + samples[i].theta, shape.length - y);
  };
  for (std::size_t k = 0; k < n; ++k) {
    const int p0 = static_cast<int>(k);
    const int p1 = p0 + 1;
    const int q0 = static_cast<int>(2 * n + 1 - k);
    const int q1 = q0 - 1;
    part.triangles.push_back({{lower[k], lower[k + 1], upper[k + 1]},
                              {space(k, 0), space(k + 1, 0), space(k + 1, upper[k + 1].y)}});
    part.triangle_corners.push_back({p0, p1, q1});
    part.triangles.push_back({{lower[k], upper[k + 1], upper[k]},
                              {space(k, 0), space(k + 1, upper[k + 1].y), space(k, upper[k].y)}});
    part.triangle_corners.push_back({p0, q1, q0});
  }
  std::vector<double> widths(m, 0);
  for (std::size_t k = 0; k < n; ++k) widths[n + 1 + k] = in.joint_allowance;
  widths[n] = in.seam_allowance[0];
  widths[m - 1] = in.seam_allowance[1];
  Bands bands = AddBands(part.outline, widths);
  if (!bands.clear) {
    throw FittingInputError(in.joint_allowance > 0 ? "--joint-allowance" : "--seam-allowance",
                            "полосы припусков пересекаются: припуск слишком широк для врезки");
  }
  part.cut = std::move(bands.cut);
  part.fold_lines = std::move(bands.fold_lines);
  const std::string seam = ElbowSeamName(in.seam);
  part.seam_edges = {{seam, {lower.back(), upper.back()}, in.seam_allowance[0]},
                     {seam, {lower.front(), upper.front()}, in.seam_allowance[1]}};
  part.area = TrianglesArea(part.triangles);
  part.cut_area = std::abs(PolygonArea2(part.cut)) / 2;
  SetFigures(part, in.S);
  return part;
}

// The point of the main's neutral cylinder at (x, y) on its development.
Point3 OnMain(const BranchShape& shape, Point2 p, double along) {
  const double psi = kPi - p.x / shape.rm;
  return {p.y - along, shape.rm * std::sin(psi), shape.rm * std::cos(psi)};
}

// The hole split at its ends round the main into the chain nearer the main's start (lower) and
// the farther (upper), both from the smaller x to the larger. Each line round the main crosses
// the branch's cylinder at most twice (the distance from the branch's axis along it is a
// quadratic), so both chains run one way.
struct HoleChains {
  std::vector<Point2> lower;
  std::vector<Point2> upper;
};

HoleChains ChainsOf(const std::vector<Point2>& hole) {
  const auto by_x = [](Point2 p, Point2 q) { return p.x < q.x; };
  const std::size_t first =
      static_cast<std::size_t>(std::min_element(hole.begin(), hole.end(), by_x) - hole.begin());
  const std::size_t last =
      static_cast<std::size_t>(std::max_element(hole.begin(), hole.end(), by_x) - hole.begin());
  HoleChains chains;
  const std::size_t n = hole.size();
  // Counter-clockwise, the outline runs from its first point round the lower side to its last.
  for (std::size_t i = first;; i = (i + 1) % n) {
    chains.lower.push_back(hole[i]);
    if (i == last) break;
  }
  for (std::size_t i = last;; i = (i + 1) % n) {
    chains.upper.push_back(hole[i]);
    if (i == first) break;
  }
  std::reverse(chains.upper.begin(), chains.upper.end());
  return chains;
}

// The chain's y at x, on its straight pieces.
double ChainAt(const std::vector<Point2>& chain, double x) {
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
    const Point2 a = chain[k];
    const Point2 b = chain[k + 1];
    if (x <= b.x || k + 2 == chain.size()) {
      if (b.x - a.x <= 0) return b.y;
      const double s = std::clamp((x - a.x) / (b.x - a.x), 0.0, 1.0);
      return a.y + s * (b.y - a.y);
    }
  }
  return chain.back().y;
}

// The quadrilateral a, b, c, d (counter-clockwise) as two triangles on the main, leaving out one
// of no area.
void AddQuad(std::vector<FlatTriangle>& triangles, const BranchShape& shape, double along,
             std::array<Point2, 4> q) {
  for (const auto& [i, j, k] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
    const Point2 a = q[static_cast<std::size_t>(i)];
    const Point2 b = q[static_cast<std::size_t>(j)];
    const Point2 c = q[static_cast<std::size_t>(k)];
    if (std::abs(SignedArea2(a, b, c)) < 1e-12) continue;
    triangles.push_back(
        {{a, b, c}, {OnMain(shape, a, along), OnMain(shape, b, along), OnMain(shape, c, along)}});
  }
}

// The hole's surface on the main in strips across it at every point of either chain.
std::vector<FlatTriangle> HoleTriangles(const BranchShape& shape, const HoleChains& chains,
                                        double along) {
  std::vector<double> xs;
  for (const Point2& p : chains.lower) xs.push_back(p.x);
  for (const Point2& p : chains.upper) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<FlatTriangle> triangles;
  for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
    const double a = xs[k];
    const double b = xs[k + 1];
    AddQuad(triangles, shape, along,
            {Point2{a, ChainAt(chains.lower, a)}, Point2{b, ChainAt(chains.lower, b)},
             Point2{b, ChainAt(chains.upper, b)}, Point2{a, ChainAt(chains.upper, a)}});
  }
  return triangles;
}

// The main's strip round the hole: below and above each chain, and whole beside the hole.
std::vector<FlatTriangle> MainTriangles(const BranchShape& shape, const HoleChains& chains,
                                        double width, double length, double along) {
  std::vector<FlatTriangle> triangles;
  const double left = chains.lower.front().x;
  const double right = chains.lower.back().x;
  AddQuad(triangles, shape, along, {Point2{0, 0}, {left, 0}, {left, length}, {0, length}});
  AddQuad(triangles, shape, along,
          {Point2{right, 0}, {width, 0}, {width, length}, {right, length}});
  for (std::size_t k = 0; k + 1 < chains.lower.size(); ++k) {
    const Point2 a = chains.lower[k];
    const Point2 b = chains.lower[k + 1];
    AddQuad(triangles, shape, along, {Point2{a.x, 0}, {b.x, 0}, b, a});
  }
  for (std::size_t k = 0; k + 1 < chains.upper.size(); ++k) {
    const Point2 a = chains.upper[k];
    const Point2 b = chains.upper[k + 1];
    AddQuad(triangles, shape, along, {a, b, {b.x, length}, {a.x, length}});
  }
  return triangles;
}

FlatPatternData RoundPieceData(const BranchInput& in, double d, double dn) {
  FlatPatternData data;
  data.input.S = in.S;
  data.input.Dv = d;
  data.input.round_reference = in.reference;
  data.input.lower = EndKind::Round;
  data.input.upper = EndKind::Round;
  data.input.seam_allowance = in.seam_allowance;
  data.input.seams = {ElbowSeamName(in.seam)};
  data.neutral_diameter = dn;
  data.lower_end = {.kind = EndKind::Round, .D = dn};
  data.upper_end = {.kind = EndKind::Round, .D = dn};
  return data;
}

FlatPattern OnePartPattern(FlatPatternData data, PatternPart part) {
  data.outline = part.outline;
  data.outline_names = part.outline_names;
  data.parts.push_back(std::move(part));
  return FlatPattern(std::move(data));
}

// The extreme of f round the branch: the best of many samples, then narrowed between its
// neighbours by golden sections.
double Extreme(const std::function<double(double)>& f, bool largest) {
  constexpr int kSamples = 4096;
  const double sign = largest ? 1 : -1;
  int best = 0;
  for (int i = 1; i < kSamples; ++i) {
    if (sign * f(2 * kPi * i / kSamples) > sign * f(2 * kPi * best / kSamples)) best = i;
  }
  double a = 2 * kPi * (best - 1) / kSamples;
  double b = 2 * kPi * (best + 1) / kSamples;
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int step = 0; step < 60; ++step) {
    const double c = b - g * (b - a);
    const double d = a + g * (b - a);
    if (sign * f(c) > sign * f(d)) {
      b = d;
    } else {
      a = c;
    }
  }
  return std::max(sign * f((a + b) / 2), sign * f(2 * kPi * best / kSamples)) * sign;
}

std::string Figure(double value, char mark) { return MessageFigure(value, mark) + " мм"; }

void Require(bool kept, const char* option, const std::string& reason) {
  if (!kept) throw FittingInputError(option, reason);
}

// A transition's round end's rule on a diameter, named by the branch's option.
std::string DiameterRule(const BranchInput& b, double d, const char* name, char mark) {
  PieceInput p;
  p.S = b.S;
  p.Dv = d;
  p.round_reference = b.reference;
  std::string rule = FieldRow(PieceField::Dv).rule(p, mark);
  for (std::size_t at = rule.find("Dv"); at != std::string::npos; at = rule.find("Dv", at)) {
    rule.replace(at, 2, name);
  }
  return rule;
}

// The hole's ends along the main, from where the axes cross.
std::pair<double, double> HoleEnds(const BranchShape& shape) {
  double first = INFINITY;
  double last = -INFINITY;
  constexpr int kSamples = 4096;
  for (int i = 0; i < kSamples; ++i) {
    const double x = BranchMeetingPoint(shape, 2 * std::numbers::pi * i / kSamples).x;
    first = std::min(first, x);
    last = std::max(last, x);
  }
  return {first, last};
}

}  // namespace

BranchShape BranchShapeOf(const BranchInput& in) {
  return {.rb = NeutralDiameterOf(in.reference, in.S, in.D) / 2,
          .rm = NeutralDiameterOf(in.reference, in.S, in.main_D) / 2,
          .e = in.offset,
          .beta = in.angle * kPi / 180,
          .length = in.length,
          .seam = SeamAngle(in.seam)};
}

double BranchMeetingDepth(const BranchShape& s, double phi) {
  const double y = s.e + s.rb * std::sin(phi);
  // The rules keep every line on the main; the clamp holds a grazing one to its side.
  const double z = std::sqrt(std::max(0.0, s.rm * s.rm - y * y));
  return (z - s.rb * std::cos(phi) * std::cos(s.beta)) / std::sin(s.beta);
}

double BranchLineLength(const BranchShape& s, double phi) {
  return s.length - BranchMeetingDepth(s, phi);
}

Point3 OnBranch(const BranchShape& s, double phi, double depth) {
  const Point3 heel{-std::sin(s.beta), 0, std::cos(s.beta)};
  const Point3 side{0, 1, 0};
  const Point3 axis{std::cos(s.beta), 0, std::sin(s.beta)};
  return Point3{0, s.e, 0} + s.rb * std::cos(phi) * heel + s.rb * std::sin(phi) * side +
         depth * axis;
}

Point3 BranchMeetingPoint(const BranchShape& s, double phi) {
  return OnBranch(s, phi, BranchMeetingDepth(s, phi));
}

Point2 OnMainDevelopment(const BranchShape& s, Point3 p, double along) {
  return {s.rm * (kPi - std::atan2(p.y, p.z)), p.x + along};
}

double DeepestMeeting(const BranchShape& s) {
  return Extreme([&](double phi) { return BranchMeetingDepth(s, phi); }, true);
}

void ValidateBranch(const BranchInput& b, char mark) {
  for (const auto& [option, value] : {std::pair{"--S", b.S},
                                      {"--D", b.D},
                                      {"--main-D", b.main_D},
                                      {"--angle", b.angle},
                                      {"--length", b.length},
                                      {"--offset", b.offset},
                                      {"--main-length", b.main_length.value_or(1.0)}}) {
    Require(std::isfinite(value), option, "значение должно быть конечным числом");
  }
  PieceInput as_transition;
  as_transition.S = b.S;
  const std::string s_rule = FieldRow(PieceField::S).rule(as_transition, mark);
  Require(s_rule.empty(), "--S", s_rule);
  for (const auto& [option, name, d] :
       {std::tuple{"--D", "D", b.D}, std::tuple{"--main-D", "main-D", b.main_D}}) {
    const std::string rule = DiameterRule(b, d, name, mark);
    Require(rule.empty(), option, rule);
  }
  Require(b.D <= b.main_D, "--D",
          "врезка шире магистрали: D = " + Figure(b.D, mark) +
              " больше main-D = " + Figure(b.main_D, mark));
  Require(b.angle > 0 && b.angle <= 90, "--angle",
          "угол врезки должен быть больше 0° и не более 90° (задан " +
              MessageFigure(b.angle, mark) + "°)");
  const BranchShape shape = BranchShapeOf(b);
  // Within a micrometre a branch flush with the main's side is on it.
  Require(std::abs(b.offset) + shape.rb <= shape.rm + 1e-6, "--offset",
          "врезка сходит с магистрали: |смещение| + D/2 должно быть не более main-D/2, то есть "
          "смещение не более " +
              Figure(shape.rm - shape.rb, mark) + " по нейтральному слою (задано " +
              Figure(b.offset, mark) + ")");
  Require(b.length > 0 && b.length <= kMaxLength, "--length",
          "длина врезки должна быть больше 0 и не более " + Figure(kMaxLength, mark));
  const double deepest = DeepestMeeting(shape);
  const auto [first, last] = HoleEnds(shape);
  Require(deepest + 1 <= kMaxLength && last - first <= kMaxLength, "--angle",
          "угол " + MessageFigure(b.angle, mark) +
              "° слишком мал: образующие врезки и отверстие в магистрали вышли бы длиннее " +
              Figure(kMaxLength, mark));
  Require(b.length >= deepest + 1, "--length",
          "открытый конец врезки должен лежать вне магистрали: длина должна быть не менее " +
              Figure(std::ceil((deepest + 1) * 10) / 10, mark) +
              " (самая глубокая образующая встречает магистраль в " + Figure(deepest, mark) +
              " от ее оси, и еще 1 мм)");
  Require(std::isfinite(b.seam_allowance[0]) && std::isfinite(b.seam_allowance[1]),
          "--seam-allowance", "значение должно быть конечным числом");
  Require(std::isfinite(b.joint_allowance), "--joint-allowance",
          "значение должно быть конечным числом");
  RequireAllowances("--seam-allowance", "припуск шва", b.seam_allowance, mark);
  RequireAllowances("--joint-allowance", "припуск стыка", {b.joint_allowance, b.joint_allowance},
                    mark);
  if (b.main_length) {
    const double least = 2 * std::max(-first, last) + 2;
    Require(*b.main_length > 0 && *b.main_length <= kMaxLength, "--main-length",
            "длина магистрали должна быть больше 0 и не более " + Figure(kMaxLength, mark));
    Require(*b.main_length >= least, "--main-length",
            "отверстие не помещается на магистрали (ось врезки пересекает ее посередине): "
            "длина должна быть не менее " +
                Figure(std::ceil(least * 10) / 10, mark));
  }
}

Fitting BuildBranch(const BranchInput& in, char mark) {
  ValidateBranch(in, mark);
  const BranchShape shape = BranchShapeOf(in);
  const double along = in.main_length ? *in.main_length / 2 : 0;
  const std::vector<Sample> samples = Samples(shape, along);

  Fitting fitting;
  fitting.kind = "branch";
  fitting.branch = in;
  fitting.input.S = in.S;
  fitting.input.D = in.D;
  fitting.input.reference = in.reference;
  fitting.angle = in.angle;
  fitting.offset = in.offset;
  fitting.length = in.length;
  fitting.length_given = true;
  fitting.neutral_diameter = 2 * shape.rb;
  fitting.main_neutral_diameter = 2 * shape.rm;

  const auto line = [&](double phi) { return BranchLineLength(shape, phi); };
  const auto hole_at = [&](double phi) {
    return OnMainDevelopment(shape, BranchMeetingPoint(shape, phi), along);
  };
  fitting.hole_along = Extreme([&](double phi) { return hole_at(phi).y; }, true) -
                       Extreme([&](double phi) { return hole_at(phi).y; }, false);
  fitting.hole_around = Extreme([&](double phi) { return hole_at(phi).x; }, true) -
                        Extreme([&](double phi) { return hole_at(phi).x; }, false);
  const int n = BaseDivisions(shape);
  for (int i = 0; i <= n; ++i) {
    const double theta = 2 * kPi * i / n;
    const double phi = shape.seam + theta;
    fitting.ordinates.push_back({.division = i,
                                 .phi = std::fmod(phi * 180 / kPi, 360.0),
                                 .x = shape.rb * theta,
                                 .line = line(phi),
                                 .hole = hole_at(phi)});
  }

  FlatPatternData branch_data = RoundPieceData(in, in.D, 2 * shape.rb);
  fitting.pieces.push_back(
      {.role = PieceRole::Branch,
       .count = 1,
       .pattern = OnePartPattern(std::move(branch_data), BranchPart(shape, in, samples)),
       .heel_length = Extreme(line, true),
       .throat_length = Extreme(line, false),
       .seam_angle = shape.seam * 180 / kPi,
       .collar = 0});

  // The hole's outline: each line's meeting point once, counter-clockwise.
  std::vector<Point2> hole;
  for (std::size_t k = 0; k + 1 < samples.size(); ++k) hole.push_back(samples[k].hole);
  if (PolygonArea2(hole) < 0) std::reverse(hole.begin(), hole.end());
  const HoleChains chains = ChainsOf(hole);
  PatternPart hole_part;
  hole_part.outline = hole;
  hole_part.cut = hole;
  hole_part.outline_names = IndexNames(hole.size());
  FlatPatternData hole_data = RoundPieceData(in, in.main_D, 2 * shape.rm);
  hole_data.input.seam_allowance = {0, 0};
  hole_data.triangles = HoleTriangles(shape, chains, along);
  hole_part.area = TrianglesArea(hole_data.triangles);
  hole_part.cut_area = std::abs(PolygonArea2(hole)) / 2;
  SetFigures(hole_part, in.S);
  const double hole_area = hole_part.cut_area;
  fitting.pieces.push_back({.role = PieceRole::Hole,
                            .count = 1,
                            .pattern = OnePartPattern(std::move(hole_data), std::move(hole_part)),
                            .heel_length = fitting.hole_along,
                            .throat_length = fitting.hole_along,
                            .seam_angle = 0,
                            .collar = 0});

  if (in.main_length) {
    const double width = 2 * kPi * shape.rm;
    const double length = *in.main_length;
    PatternPart main;
    main.outline = {{0, 0}, {width, 0}, {width, length}, {0, length}};
    main.outline_names = IndexNames(4);
    Bands bands = AddBands(main.outline, {0, in.seam_allowance[0], 0, in.seam_allowance[1]});
    main.cut = std::move(bands.cut);
    main.fold_lines = std::move(bands.fold_lines);
    const std::string seam = "bottom";
    main.seam_edges = {{seam, {{width, 0}, {width, length}}, in.seam_allowance[0]},
                       {seam, {{0, 0}, {0, length}}, in.seam_allowance[1]}};
    FlatPatternData main_data = RoundPieceData(in, in.main_D, 2 * shape.rm);
    main_data.input.seams = {seam};
    main_data.triangles = MainTriangles(shape, chains, width, length, along);
    main.area = TrianglesArea(main_data.triangles);
    main.cut_area = std::abs(PolygonArea2(main.cut)) / 2 - hole_area;
    SetFigures(main, in.S);
    fitting.pieces.push_back({.role = PieceRole::Main,
                              .count = 1,
                              .pattern = OnePartPattern(std::move(main_data), std::move(main)),
                              .heel_length = length,
                              .throat_length = length,
                              .seam_angle = 180,
                              .collar = 0});
  }
  return fitting;
}

}  // namespace precise
