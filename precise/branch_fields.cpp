// The branch's fields and rules. S, the diameters and the allowances are read and held to their
// ranges by the transitions' and the elbow's own rules, so that a size refused for them is
// refused for a branch in the same words.
#include "branch_fields.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "branch.h"
#include "elbow_fields.h"
#include "message_figure.h"
#include "piece_reading.h"

namespace precise {
namespace {

std::string Figure(double value, char mark) { return MessageFigure(value, mark) + " мм"; }

void Require(bool kept, const char* option, const std::string& reason) {
  if (!kept) throw FittingInputError(option, reason);
}

std::array<double, 2> ReadPair(const char* option, const std::string& text) {
  PieceInput scratch;
  try {
    ReadPieceFieldAnyMark(scratch, PieceField::SeamAllowance, text, '.');
  } catch (const PieceInputError& error) {
    throw FittingInputError(option, error.reason());
  }
  return scratch.seam_allowance;
}

ElbowSeam ReadSeam(const std::string& text) {
  if (text == "heel") return ElbowSeam::Heel;
  if (text == "throat") return ElbowSeam::Throat;
  if (text == "side") return ElbowSeam::Side;
  throw FittingInputError("--seam", "«" + text +
                                        "» — шов открывают по спинке (heel), по горловине "
                                        "(throat) или сбоку (side)");
}

DimensionReference ReadReference(const std::string& text) {
  if (const auto reference = ReferenceNamed(text)) return *reference;
  throw FittingInputError("--reference",
                          "«" + text + "» — размер снят: inside, outside, neutral или classic");
}

const BranchFieldRow kRows[] = {
    {.option = "--S",
     .name = "S",
     .option_value = "T",
     .help = "толщина материала",
     .initial = "0.7",
     .read = [](BranchInput& b, const std::string& t) { b.S = ReadFittingNumber("--S", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.S); }},
    {.option = "--D",
     .name = "D",
     .option_value = "T",
     .help = "диаметр врезки, снятый, как говорит --reference",
     .initial = "150",
     .read = [](BranchInput& b, const std::string& t) { b.D = ReadFittingNumber("--D", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.D); }},
    {.option = "--main-D",
     .name = "main_D",
     .option_value = "T",
     .help = "диаметр магистрали, снятый так же",
     .initial = "300",
     .read = [](BranchInput& b,
                const std::string& t) { b.main_D = ReadFittingNumber("--main-D", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.main_D); }},
    {.option = "--reference",
     .name = "reference",
     .option_value = "REF",
     .help = "как сняты D и main-D: inside, outside, neutral или classic",
     .initial = "classic",
     .read = [](BranchInput& b, const std::string& t) { b.reference = ReadReference(t); },
     .value =
         [](const BranchInput& b) {
           return FieldValue(std::string(ReferenceNameOf(b.reference)));
         }},
    {.option = "--angle",
     .name = "angle",
     .option_value = "A",
     .help = "угол между осями врезки и магистрали, градусы (больше 0, не более 90;\n"
             "90 — тройник)",
     .initial = "90",
     .read = [](BranchInput& b,
                const std::string& t) { b.angle = ReadFittingNumber("--angle", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.angle); }},
    {.option = "--length",
     .name = "length",
     .option_value = "L",
     .help = "от оси магистрали до открытого конца врезки вдоль ее оси",
     .initial = "300",
     .read = [](BranchInput& b,
                const std::string& t) { b.length = ReadFittingNumber("--length", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.length); }},
    {.option = "--offset",
     .name = "offset",
     .option_value = "E",
     .help = "смещение оси врезки вбок от оси магистрали",
     .initial = "0",
     .read = [](BranchInput& b,
                const std::string& t) { b.offset = ReadFittingNumber("--offset", t); },
     .value = [](const BranchInput& b) { return FieldValue(b.offset); }},
    {.option = "--seam",
     .name = "seam",
     .option_value = "S",
     .help = "где открыта врезка: heel — по спинке (с тупого угла), throat — по\n"
             "горловине (с острого), side — сбоку",
     .initial = "heel",
     .read = [](BranchInput& b, const std::string& t) { b.seam = ReadSeam(t); },
     .value = [](const BranchInput& b) { return FieldValue(std::string(ElbowSeamName(b.seam))); }},
    {.option = "--seam-allowance",
     .name = "seam_allowance",
     .option_value = "A/B",
     .help = "припуск продольного шва врезки и магистрали: A на кромке, где кончается\n"
             "обход трубы, B на ответной, или одно число для обеих",
     .initial = "0",
     .read = [](BranchInput& b,
                const std::string& t) { b.seam_allowance = ReadPair("--seam-allowance", t); },
     .value =
         [](const BranchInput& b) {
           return FieldValue(std::vector<double>{b.seam_allowance[0], b.seam_allowance[1]});
         }},
    {.option = "--joint-allowance",
     .name = "joint_allowance",
     .option_value = "A",
     .help = "припуск за линией врезки, по кромке, прилегающей к магистрали",
     .initial = "0",
     .read =
         [](BranchInput& b, const std::string& t) {
           b.joint_allowance = ReadFittingNumber("--joint-allowance", t);
         },
     .value = [](const BranchInput& b) { return FieldValue(b.joint_allowance); }},
    {.option = "--main-length",
     .name = "main_length",
     .option_value = "LM",
     .help = "длина отрезка магистрали: развертка магистрали с отверстием посередине;\n"
             "без него — отверстие одно, от шва магистрали (снизу) и от оси врезки",
     .initial = "",
     .read = [](BranchInput& b,
                const std::string& t) { b.main_length = ReadFittingNumber("--main-length", t); },
     .value =
         [](const BranchInput& b) {
           return b.main_length ? FieldValue(*b.main_length) : FieldValue(std::monostate{});
         }},
};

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

std::span<const BranchFieldRow> BranchFieldTable() { return kRows; }

const BranchFieldRow* BranchFieldOfOption(const std::string& option) {
  for (const BranchFieldRow& row : kRows) {
    if (option == row.option) return &row;
  }
  return nullptr;
}

BranchInput ReadBranch(const std::vector<std::pair<std::string, std::string>>& given) {
  BranchInput branch;
  for (const auto& [option, text] : given) {
    if (const BranchFieldRow* row = BranchFieldOfOption(option)) row->read(branch, text);
  }
  return branch;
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
              " (самая длинная до магистрали образующая уходит на " + Figure(deepest, mark) +
              " от ее оси, и еще 1 мм)");
  for (const auto& [option, what, value] :
       {std::tuple{"--seam-allowance", "припуск шва", b.seam_allowance[0]},
        std::tuple{"--seam-allowance", "припуск шва", b.seam_allowance[1]},
        std::tuple{"--joint-allowance", "припуск стыка", b.joint_allowance}}) {
    Require(std::isfinite(value), option, "значение должно быть конечным числом");
    Require(value >= 0, option,
            std::string(what) + " не может быть отрицательным (" + Figure(value, mark) + ")");
    Require(value <= kMaxAllowance, option,
            std::string(what) + " должен быть не более " + Figure(kMaxAllowance, mark));
  }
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

}  // namespace precise
