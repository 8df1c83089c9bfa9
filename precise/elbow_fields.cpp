// The round elbow's fields and rules. S, D and the seam allowance are read and held to their
// ranges by the transitions' own field rows, so that a size refused for a transition is refused
// for an elbow in the same words.
#include "elbow_fields.h"

#include <cmath>
#include <numbers>
#include <tuple>

#include "message_figure.h"
#include "piece_reading.h"

namespace precise {
namespace {

// The elbow's reason for a transition field's fault, named by the elbow's option.
template <typename Read>
void AsOption(const char* option, Read read) {
  // Only PieceInputError is caught and thrown again, with its reason unchanged and the transition
  // field's name replaced by the option. Any other exception passes through as it is.
  try {
    read();
  } catch (const PieceInputError& error) {
    throw FittingInputError(option, error.reason());
  }
}

// A count ignores spaces round it, as a transition's does.
std::string TrimmedCount(const std::string& text) {
  // Only the space character is trimmed, so a tab stays in the text for the count's parser to
  // judge. For "  5 " first is 2 and the last non-space is also 2, so one character, "5", is
  // returned.
  const std::size_t first = text.find_first_not_of(' ');
  // Text that is empty or all spaces gives an empty string here. Without this return, substr would
  // be given npos as its start and throw std::out_of_range, which AsOption does not catch.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number with either decimal mark, read as the transitions read a length.
double ReadNumber(const char* option, const std::string& text) {
  // The scratch transition only carries the number out: H is borrowed for its way of reading a
  // length, and the rest of scratch is dropped. The elbow's own ranges are applied later, in
  // ValidateElbow, since the same reader serves millimetres and degrees.
  PieceInput scratch;
  AsOption(option, [&] { ReadPieceFieldAnyMark(scratch, PieceField::H, text, '.'); });
  return scratch.H;
}

// The counterpart of ReadNumber for the two allowances. The transition's seam allowance reader
// takes the text apart, so both elbow allowances accept the same forms, and a fault in either is
// reported under the option passed in.
std::array<double, 2> ReadPair(const char* option, const std::string& text) {
  PieceInput scratch;
  AsOption(option, [&] { ReadPieceFieldAnyMark(scratch, PieceField::SeamAllowance, text, '.'); });
  return scratch.seam_allowance;
}

// The elbow's S, D and reference as a transition's round end holds them.
PieceInput AsTransition(const ElbowInput& e) {
  // Only the thickness, the round end's diameter and its reference are filled in; everything else
  // keeps PieceInput's defaults. The result is therefore fit for asking the rules of S and Dv, and
  // SideRule adds the side and its reference before asking about L1.
  PieceInput p;
  p.S = e.S;
  p.Dv = e.D;
  p.round_reference = e.reference;
  return p;
}

// The match is exact: capitals or surrounding spaces are refused. The words accepted must stay the
// same as those in kShapeChoices and those ElbowShapeName returns, or a value written out could
// not be read back.
ElbowShape ReadShape(const std::string& text) {
  if (text == "round") return ElbowShape::Round;
  if (text == "rect") return ElbowShape::Rect;
  throw FittingInputError("--shape",
                          "«" + text + "» — колено круглое (round) или прямоугольное (rect)");
}

// The same three words stand in kSeamChoices and ElbowSeamName, so a new seam position has to be
// added in all three places as well as in the enum.
ElbowSeam ReadSeam(const std::string& text) {
  if (text == "heel") return ElbowSeam::Heel;
  if (text == "throat") return ElbowSeam::Throat;
  if (text == "side") return ElbowSeam::Side;
  throw FittingInputError("--seam", "«" + text +
                                        "» — шов открывают по спинке (heel), по горловине "
                                        "(throat) или сбоку (side)");
}

// The names come from the shared reference table through ReferenceNamed, so only the wording of
// the refusal belongs to the elbow. That message lists the names by hand and has to follow the
// table if it changes.
DimensionReference ReadReference(const std::string& text) {
  if (const auto reference = ReferenceNamed(text)) return *reference;
  throw FittingInputError("--reference",
                          "«" + text + "» — размер снят: inside, outside, neutral или classic");
}

// The first string of each pair is the text handed to the field's reader, and the second is what
// the user sees. The first must be a word ReadShape accepts.
const FieldChoice kShapeChoices[] = {{"round", "круглое"}, {"rect", "прямоугольное"}};
const FieldChoice kMaterialChoices[] = {
    {"steel", "сталь"}, {"aluminium", "алюминий"}, {"copper", "медь"}};
const FieldChoice kSeamChoices[] = {
    {"heel", "по спинке"}, {"throat", "по горловине"}, {"side", "сбоку"}};
// Names and labels are taken from kReferenceNames so that the elbow and the transitions show the
// same words. The four entries are picked by index, so a reference added to that table appears
// here only once a line is added for it.
const FieldChoice kReferenceChoices[] = {
    {kReferenceNames[0].name, kReferenceNames[0].label},
    {kReferenceNames[1].name, kReferenceNames[1].label},
    {kReferenceNames[2].name, kReferenceNames[2].label},
    {kReferenceNames[3].name, kReferenceNames[3].label},
};

// The --shape row must stay first, because ReadElbow reaches it as kRows[0]. Designated
// initializers must follow the order of the members in ElbowFieldRow. A row with no .shape belongs
// to both shapes. The .initial texts are not read when an elbow is built: the working defaults are
// those in ElbowInput, so a default has to be changed in both places.
const ElbowFieldRow kRows[] = {
    {.option = "--shape",
     .name = "shape",
     .option_value = "K",
     .help = "round — круглое сегментное колено, rect — прямоугольное с радиусом:\n"
             "две боковины и две обечайки (горловина и спинка)",
     .initial = "round",
     .read = [](ElbowInput& e, const std::string& t) { e.shape = ReadShape(t); },
     .value = [](const ElbowInput& e) { return FieldValue(std::string(ElbowShapeName(e.shape))); },
     .label = "Сечение",
     .window_help = "круглое колено из звеньев (торцевые части в половину звена и целые звенья "
                    "между ними) или прямоугольное колено с радиусом: две боковины, горловина и "
                    "спинка.",
     .choices = kShapeChoices},
    {.option = "--S",
     .name = "S",
     .option_value = "T",
     .help = "толщина материала",
     .initial = "0.7",
     .read = [](ElbowInput& e, const std::string& t) { e.S = ReadNumber("--S", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.S); },
     .label = "S — толщина",
     .unit = "мм",
     .window_help = "толщина листа; развертка строится по нейтральному слою.",
     .required_in_batch = true},
    {.option = "--material",
     .name = "material",
     .option_value = "NAME",
     .help = "материал листа: steel (сталь), aluminium (алюминий) или copper (медь);\n"
             "заказ (kvel-razv batch) дает массы в нем и кладет части разных\n"
             "материалов на разные листы",
     .initial = "steel",
     .read =
         [](ElbowInput& e, const std::string& t) {
           // The material's name is read by the transitions' own row into a scratch piece and only
           // the material is copied out, so both kinds of fitting accept the same names.
           PieceInput p;
           AsOption("--material", [&] { FieldRow(PieceField::Material).read(p, t, '.'); });
           e.material = p.material;
         },
     .value = [](const ElbowInput& e) { return FieldValue(std::string(MaterialName(e.material))); },
     .label = "Материал",
     .window_help = "материал листа: сталь, алюминий или медь. Массы заказа даются для него; "
                    "при раскладке части разных материалов ложатся на разные листы.",
     .choices = kMaterialChoices},
    {.option = "--D",
     .name = "D",
     .option_value = "T",
     .help = "диаметр трубы, снятый, как говорит --reference",
     .initial = "300",
     .read = [](ElbowInput& e, const std::string& t) { e.D = ReadNumber("--D", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.D); },
     .shape = ElbowShape::Round,
     .label = "D — диаметр трубы",
     .unit = "мм",
     .window_help = "диаметр трубы, снятый так, как выбрано в «Размеры сечения».",
     .required_in_batch = true},
    {.option = "--W",
     .name = "W",
     .option_value = "T",
     .help = "сторона сечения в плоскости поворота (прямоугольное колено)",
     .initial = "400",
     .read = [](ElbowInput& e, const std::string& t) { e.W = ReadNumber("--W", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.W); },
     .shape = ElbowShape::Rect,
     .label = "W — сторона в плоскости поворота",
     .unit = "мм",
     .window_help = "сторона прямоугольного сечения, лежащая в плоскости поворота: ширина "
                    "боковин, снятая так, как выбрано в «Размеры сечения».",
     .required_in_batch = true},
    {.option = "--B",
     .name = "B",
     .option_value = "T",
     .help = "сторона сечения поперек плоскости поворота (прямоугольное колено)",
     .initial = "300",
     .read = [](ElbowInput& e, const std::string& t) { e.B = ReadNumber("--B", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.B); },
     .shape = ElbowShape::Rect,
     .label = "B — сторона поперек поворота",
     .unit = "мм",
     .window_help = "сторона прямоугольного сечения поперек плоскости поворота: ширина горловины "
                    "и спинки.",
     .required_in_batch = true},
    {.option = "--reference",
     .name = "reference",
     .option_value = "REF",
     .help = "как сняты D, W и B: inside, outside, neutral или classic",
     .initial = "classic",
     .read = [](ElbowInput& e, const std::string& t) { e.reference = ReadReference(t); },
     .value =
         [](const ElbowInput& e) { return FieldValue(std::string(ReferenceNameOf(e.reference))); },
     .label = "Размеры сечения",
     .window_help = "как сняты диаметр или стороны сечения: по внутренней или наружной "
                    "поверхности, по нейтральному слою или по правилам классического режима.",
     .choices = kReferenceChoices},
    {.option = "--angle",
     .name = "angle",
     .option_value = "A",
     .help = "угол поворота колена, градусы (больше 0, не более 180)",
     .initial = "90",
     .read = [](ElbowInput& e, const std::string& t) { e.angle = ReadNumber("--angle", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.angle); },
     .label = "A — угол поворота",
     .unit = "°",
     .window_help = "на сколько градусов колено поворачивает трубу: больше 0 и не более 180. У "
                    "утки — угол каждого из двух колен (не более 90), он читается, когда "
                    "«L — длина утки» пусто.",
     .required_in_batch = true},
    {.option = "--radius",
     .name = "radius",
     .option_value = "R",
     .help = "радиус колена по оси трубы",
     .initial = "450",
     .read = [](ElbowInput& e, const std::string& t) { e.radius = ReadNumber("--radius", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.radius); },
     .label = "R — радиус по оси",
     .unit = "мм",
     .window_help = "радиус колена по оси трубы; он должен быть больше половины диаметра (у "
                    "прямоугольного — половины W), иначе горловина складывается.",
     .required_in_batch = true},
    {.option = "--pieces",
     .name = "pieces",
     .option_value = "N",
     .help = "число частей: две торцевые в половину звена и N − 2 целых звена (не менее 2)",
     .initial = "5",
     .read =
         [](ElbowInput& e, const std::string& t) {
           // The count goes through the parser used for a transition's Divisions, under this
           // option's name. The lower limit of 2 is set in RoundRules, as is the upper one, which
           // depends on the angle and radius.
           AsOption("--pieces",
                    [&] { e.pieces = ParsePieceCount(PieceField::Divisions, TrimmedCount(t)); });
         },
     .value = [](const ElbowInput& e) { return FieldValue(e.pieces); },
     .shape = ElbowShape::Round,
     .label = "N — частей",
     .window_help = "число частей колена, не менее 2: две торцевые в половину звена и N − 2 "
                    "целых звена; у горловины каждому звену нужно не менее 1 мм.",
     .required_in_batch = true},
    {.option = "--straight-a",
     .name = "straight_a",
     .option_value = "L",
     .help = "прямой участок (воротник) первой торцевой части",
     .initial = "0",
     .read = [](ElbowInput& e,
                const std::string& t) { e.straight_a = ReadNumber("--straight-a", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.straight_a); },
     .label = "Прямой участок в начале",
     .unit = "мм",
     .window_help = "прямой участок (воротник), продолжающий первую торцевую часть (у "
                    "прямоугольного колена — начало каждой части)."},
    {.option = "--straight-b",
     .name = "straight_b",
     .option_value = "L",
     .help = "прямой участок (воротник) последней торцевой части",
     .initial = "0",
     .read = [](ElbowInput& e,
                const std::string& t) { e.straight_b = ReadNumber("--straight-b", t); },
     .value = [](const ElbowInput& e) { return FieldValue(e.straight_b); },
     .label = "Прямой участок в конце",
     .unit = "мм",
     .window_help = "прямой участок (воротник), продолжающий последнюю торцевую часть."},
    {.option = "--seam",
     .name = "seam",
     .option_value = "S",
     .help = "где открыта каждая часть: heel — по спинке, throat — по горловине,\n"
             "side — сбоку",
     .initial = "heel",
     .read = [](ElbowInput& e, const std::string& t) { e.seam = ReadSeam(t); },
     .value = [](const ElbowInput& e) { return FieldValue(std::string(ElbowSeamName(e.seam))); },
     .shape = ElbowShape::Round,
     .label = "Шов частей",
     .window_help = "где открыта каждая часть: по спинке (снаружи поворота), по горловине "
                    "(изнутри) или сбоку.",
     .choices = kSeamChoices},
    {.option = "--alternate",
     .name = "alternate",
     .option_value = "",
     .help = "каждая вторая часть открыта с противоположной стороны",
     .initial = "",
     .read = [](ElbowInput& e, const std::string&) { e.alternate = true; },
     .value = [](const ElbowInput& e) { return FieldValue(e.alternate ? 1 : 0); },
     .shape = ElbowShape::Round,
     .label = "Швы через одну на другой стороне",
     .window_help = "каждая вторая часть открыта с противоположной стороны, чтобы соседние "
                    "части можно было вырезать одним общим резом."},
    {.option = "--seam-allowance",
     .name = "seam_allowance",
     .option_value = "A/B",
     .help = "припуск продольного шва: A на кромке, где кончается обход трубы,\n"
             "B на ответной; у прямоугольного колена A на обечайке, B на боковине;\n"
             "или одно число для обеих",
     .initial = "0",
     .read = [](ElbowInput& e,
                const std::string& t) { e.seam_allowance = ReadPair("--seam-allowance", t); },
     .value =
         [](const ElbowInput& e) {
           // Both numbers are always given, A first, even when one number was typed for both
           // edges.
           return FieldValue(std::vector<double>{e.seam_allowance[0], e.seam_allowance[1]});
         },
     .label = "Припуск продольного шва",
     .unit = "мм",
     .window_help = "припуск на продольном шве: одно число для обеих кромок или два через "
                    "косую черту — первое на кромке, где кончается обход трубы, второе на "
                    "ответной; у прямоугольного колена первое на горловине и спинке, второе на "
                    "боковине."},
    {.option = "--joint-allowance",
     .name = "joint_allowance",
     .option_value = "A/B",
     .help = "припуск на каждом стыке частей: A на кромке предыдущей части,\n"
             "B на кромке следующей, или одно число для обеих",
     .initial = "0",
     .read = [](ElbowInput& e,
                const std::string& t) { e.joint_allowance = ReadPair("--joint-allowance", t); },
     .value =
         [](const ElbowInput& e) {
           // The order matters as it does for the seam: index 0 is the edge of the piece before
           // the joint, index 1 the edge of the piece after it.
           return FieldValue(std::vector<double>{e.joint_allowance[0], e.joint_allowance[1]});
         },
     .shape = ElbowShape::Round,
     .label = "Припуск на стыках частей",
     .unit = "мм",
     .window_help = "припуск на каждом стыке соседних частей: одно число для обеих кромок или "
                    "два через косую черту — первое на кромке предыдущей части, второе на "
                    "кромке следующей."},
};

std::string Figure(double value, char mark) { return MessageFigure(value, mark) + " мм"; }

// The reason is an ordinary argument, so callers build the whole message even when the rule is
// kept. Whatever goes into it must be computable for good input too. The first broken rule throws,
// so the order of calls decides which fault the user sees.
void Require(bool kept, const char* option, const std::string& reason) {
  if (!kept) throw FittingInputError(option, reason);
}

// Checks A and then B of one pair, and both ends of the range are allowed. ValidateElbow's
// finiteness loop leaves the allowances out, and these comparisons cover that: NaN fails w >= 0
// and infinity fails the upper limit.
void RequireAllowances(const char* option, const char* what, std::array<double, 2> pair,
                       char mark) {
  for (const double w : pair) {
    Require(w >= 0, option,
            std::string(what) + " не может быть отрицательным (" + Figure(w, mark) + ")");
    Require(w <= kMaxAllowance, option,
            std::string(what) + " должен быть не более " + Figure(kMaxAllowance, mark));
  }
}

// The rules run in an order where each makes the next computable: the diameter, then the radius
// past the neutral radius, then the count, then the gore's length at throat and heel.
// ValidateElbow has already checked S and the angle.
void RoundRules(const ElbowInput& e, char mark) {
  // A field's rule returns the reason for refusal, or an empty string when the value is kept.
  const std::string d_rule = FieldRow(PieceField::Dv).rule(AsTransition(e), mark);
  Require(d_rule.empty(), "--D", d_rule);
  // The neutral radius depends on the reference as well as on S and D, so the radius rule below
  // compares with the developed surface and not with the diameter as typed.
  const double rn = NeutralDiameterOf(e.reference, e.S, e.D) / 2;
  // Equality is refused too: at radius = rn the throat has no length, and the division by radius −
  // rn below would be by zero.
  Require(e.radius > rn, "--radius",
          "радиус колена по оси должен быть больше половины нейтрального диаметра Dn/2 = " +
              Figure(rn, mark) + ", иначе горловина складывается");
  // Must come before the next line, which divides by pieces − 1.
  Require(e.pieces >= 2, "--pieces", "частей колена должно быть не менее 2");
  // Half of a whole gore's angle, in radians. Two end pieces of half a gore each make one gore
  // together, so N pieces share the bend as N − 1 gores: 90° in 5 pieces gives gores of 22.5° and
  // a half of 11.25°. With 180° in 2 pieces the half is 90°, where the tangent blows up, and the
  // length rules below refuse it.
  const double half = e.angle / (e.pieces - 1) / 2 * std::numbers::pi / 180;
  // A whole gore's length along the inside of the bend, where it is shortest. With radius 450, rn
  // 150 and a half of 11.25° it is 2 · 300 · 0.1989, about 119 mm.
  const double throat = 2 * (e.radius - rn) * std::tan(half);
  // Written as a negation so that a NaN would be refused as well.
  if (!(throat >= 1)) {
    // The most pieces that leave a whole gore 1 mm at the throat.
    const double most_half = std::atan(1 / (2 * (e.radius - rn)));
    // The throat formula solved for the count: the bend divided by the smallest gore angle
    // allowed, rounded down, plus 1 because N pieces make N − 1 gores. For 90° and radius − rn =
    // 300 the smallest gore is 2 · atan(1/600), 471.2 of them fit, and the answer is 472 pieces.
    // The message does not name fewer than 2, the least count the rule above accepts.
    const double most = std::floor(e.angle * std::numbers::pi / 180 / (2 * most_half)) + 1;
    // The condition is already known to have failed, so this call always throws and the heel check
    // below is reached only with a good throat.
    Require(false, "--pieces",
            "при угле " + MessageFigure(e.angle, mark) + "° и радиусе " + Figure(e.radius, mark) +
                " частей должно быть не более " + MessageFigure(std::max(most, 2.0), mark) +
                ": у горловины каждому звену нужно не менее 1 мм (сейчас " + Figure(throat, mark) +
                ")");
  }
  // The same gore along the outside of the bend, its longest line. With the numbers used for the
  // throat it is 2 · 600 · 0.1989, about 239 mm. Too few pieces break this limit and too many
  // break the throat's.
  const double heel = 2 * (e.radius + rn) * std::tan(half);
  Require(heel <= kMaxLength, "--pieces",
          "при угле " + MessageFigure(e.angle, mark) + "° и " + std::to_string(e.pieces) +
              " частях звено по спинке вышло бы длиннее " + Figure(kMaxLength, mark) +
              ": нужно больше частей");
}

// A side's rule is a transition's side's, which names its side L1: here it is W or B.
std::string SideRule(const ElbowInput& e, double side, const char* name, char mark) {
  // The side is put in L1 whether it is W or B, and the elbow's single reference becomes the
  // rectangle's, so both sides are held to one and the same rule.
  PieceInput p = AsTransition(e);
  p.L1 = side;
  p.rect_reference = e.reference;
  std::string rule = FieldRow(PieceField::L1).rule(p, mark);
  // The search resumes at the spot just replaced. It ends because the new name, W or B, does not
  // itself contain "L1"; a name that did would be found again for ever.
  for (std::size_t at = rule.find("L1"); at != std::string::npos; at = rule.find("L1", at)) {
    rule.replace(at, 2, name);
  }
  // An empty rule has nothing to replace and stays empty, which the caller takes as kept.
  return rule;
}

// W is checked before B, and both before the radius, so the neutral half side is worked out from a
// W already in range.
void RectRules(const ElbowInput& e, char mark) {
  for (const auto& [option, name, side] :
       {std::tuple{"--W", "W", e.W}, std::tuple{"--B", "B", e.B}}) {
    const std::string rule = SideRule(e, side, name, mark);
    Require(rule.empty(), option, rule);
  }
  // Only W counts here, because it lies in the plane of the bend and sets how far the throat is
  // from the centre line; B runs across the plane. With a neutral W of 400 the radius must be over
  // 200, and 200 itself is refused.
  const double half = NeutralSideOf(e.reference, e.S, e.W) / 2;
  Require(e.radius > half, "--radius",
          "радиус колена по оси должен быть больше W/2 = " + Figure(half, mark) +
              " (по нейтральному слою), иначе горловина складывается");
}

}  // namespace

// The span looks at a table of static storage, so it and the pointers taken from it stay valid for
// the whole run.
std::span<const ElbowFieldRow> ElbowFieldTable() { return kRows; }

// Compares the full spelling, dashes included, so "radius" without them is not found. The pointer
// returned is into the static table and must not be deleted.
const ElbowFieldRow* ElbowFieldOfOption(const std::string& option) {
  for (const ElbowFieldRow& row : kRows) {
    if (option == row.option) return &row;
  }
  // An unknown option is not an error here; the caller decides what null means, and ReadElbow
  // skips it.
  return nullptr;
}

// These words are what ReadShape accepts, so the value a row gives can be read back by the same
// row.
const char* ElbowShapeName(ElbowShape shape) {
  return shape == ElbowShape::Rect ? "rect" : "round";
}

const char* ElbowSeamName(ElbowSeam seam) {
  switch (seam) {
    case ElbowSeam::Heel:
      return "heel";
    case ElbowSeam::Side:
      return "side";
    case ElbowSeam::Throat:
      return "throat";
  }
  // Reached only by a value outside the enumeration. The switch has no default, which lets
  // compilers that check switches warn when a new seam lacks its case.
  return "heel";
}

// Gives other source files the reader that is otherwise private to this one. It checks no range,
// so the caller has to.
double ReadFittingNumber(const char* option, const std::string& text) {
  return ReadNumber(option, text);
}

// A row with an empty shape applies to every elbow; otherwise the elbow's current shape decides,
// so the shape must be set before this is asked.
bool ElbowFieldApplies(const ElbowFieldRow& row, const ElbowInput& elbow) {
  return !row.shape || *row.shape == elbow.shape;
}

// Starts from ElbowInput's defaults and goes through the options twice. The result has been read
// but not checked against the rules; that is ValidateElbow's work.
ElbowInput ReadElbow(const std::vector<std::pair<std::string, std::string>>& given) {
  ElbowInput elbow;
  // The shape first: it says which fields the others may be.
  for (const auto& [option, text] : given) {
    // Without this pass the order of the options would matter: --W 400 ahead of --shape rect would
    // be judged against the default round shape and refused.
    if (option == "--shape") kRows[0].read(elbow, text);
  }
  for (const auto& [option, text] : given) {
    const ElbowFieldRow* row = ElbowFieldOfOption(option);
    // Options that are not in the table are passed over without a word, so a caller who wants them
    // refused must look for them itself.
    if (!row) continue;
    if (!ElbowFieldApplies(*row, elbow)) {
      throw FittingInputError(option, elbow.shape == ElbowShape::Rect
                                          ? "относится к круглому колену, а задано --shape rect"
                                          : "относится к прямоугольному колену (--shape rect)");
    }
    // Each reading overwrites the field, so of a repeated option the last one stands. The --shape
    // row is read again here.
    row->read(elbow, text);
  }
  return elbow;
}

// Stops at the first broken rule. The steps run from finiteness to thickness and angle, then the
// shape's own rules, then the limits common to both shapes, and the earlier ones protect the
// arithmetic of the later.
void ValidateElbow(const ElbowInput& e, char mark) {
  const bool rect = e.shape == ElbowShape::Rect;
  // Only sizes the shape uses are tested. For a round elbow W is left out and B is replaced by
  // 1.0, a harmless finite number, so an unused field cannot cause a refusal.
  for (const auto& [option, value] : {std::pair{"--S", e.S},
                                      {rect ? "--W" : "--D", rect ? e.W : e.D},
                                      {"--B", rect ? e.B : 1.0},
                                      {"--angle", e.angle},
                                      {"--radius", e.radius},
                                      {"--straight-a", e.straight_a},
                                      {"--straight-b", e.straight_b}}) {
    // An elbow can be filled in without ReadElbow, so infinity and NaN are stopped here, before
    // any rule computes with them or puts them in a message.
    Require(std::isfinite(value), option, "значение должно быть конечным числом");
  }
  const PieceInput as_transition = AsTransition(e);
  // The thickness goes before the shape's rules, because the neutral diameter and side they
  // compare with are computed from S.
  const std::string s_rule = FieldRow(PieceField::S).rule(as_transition, mark);
  Require(s_rule.empty(), "--S", s_rule);
  // Checked before the shape's rules on purpose: an angle of 0 would otherwise give a throat of 0
  // mm and be blamed on --pieces. 180° itself is allowed.
  Require(e.angle > 0 && e.angle <= 180, "--angle",
          "угол колена должен быть больше 0° и не более 180° (задан " +
              MessageFigure(e.angle, mark) + "°)");
  // Each branch leaves the other shape's sizes alone: D and the piece count are not looked at for
  // a rectangular elbow, nor W and B for a round one.
  if (rect) {
    RectRules(e, mark);
  } else {
    RoundRules(e, mark);
  }
  // The lower limit depends on the section and was set by the shape's rules; this upper one is the
  // same for both.
  Require(e.radius <= kMaxLength, "--radius",
          "радиус колена должен быть не более " + Figure(kMaxLength, mark));
  // Zero is allowed and means no collar. Each end is named by its own option in the message.
  for (const auto& [option, value] :
       {std::pair{"--straight-a", e.straight_a}, {"--straight-b", e.straight_b}}) {
    Require(value >= 0, option,
            "прямой участок не может быть отрицательным (" + Figure(value, mark) + ")");
    Require(value <= kMaxLength, option,
            "прямой участок должен быть не более " + Figure(kMaxLength, mark));
  }
  RequireAllowances("--seam-allowance", "припуск шва", e.seam_allowance, mark);
  // Runs for a rectangular elbow too, though ReadElbow refuses the option for that shape: an elbow
  // read that way still has the default zeros and passes.
  RequireAllowances("--joint-allowance", "припуск стыка", e.joint_allowance, mark);
}

}  // namespace precise
