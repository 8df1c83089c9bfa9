// The rows of the piece's field table, and the lookups over it.
#include "piece_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "end_curves.h"
#include "float_fault.h"
#include "message_figure.h"
#include "seam_lines.h"
#include "unrolling.h"

namespace precise {
namespace {

// A limit that is a multiple of S is accepted as shown, though its product rounds a hair above
// the value typed: 2.2·0.1 is 0.22000000000000003 in binary.
bool AtLeast(double value, double limit) { return value >= limit - 1e-12 * std::abs(limit); }

// Trims the space character only, not tabs. For "  12 " the first kept index is 2 and the last 3,
// so two characters are taken. Text of spaces alone returns early as empty, since there is no
// first index to cut from.
std::string TrimSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A count ignores spaces around it, as the number text ignores them around a length.
int ReadCount(PieceField field, const std::string& text) {
  // Only the outer spaces go: "1 2" still reaches ParsePieceCount with its inner space and is
  // refused there as not being digits only.
  return ParsePieceCount(field, TrimSpaces(text));
}

// A value beyond what any shop could make is refused by name, before the construction could blame
// its circles for it. `must` is the rule's subject and verb: "высота перехода должна".
std::string Beyond(double value, double limit, const char* must, char mark) {
  // An empty string means the rule holds, the convention of all the rule functions here. The
  // magnitude is compared, so an offset of -60000 is refused like 60000, while the limit itself
  // passes.
  if (std::abs(value) <= limit) return {};
  return std::string(must) + " быть не более " + MessageFigure(limit, mark) + " мм";
}

// "25/7", or one number for both edges of a seam.
std::array<double, 2> ReadSeamAllowance(const std::string& text, char mark) {
  // Splits at the first slash: "25/7" gives 25 for the first edge and 7 for the mating one, and
  // "10" gives 10 for both. A half that is no number is quoted by itself in the error. Signs are
  // accepted here and judged later by the row's rule.
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) {
    const double both = ParsePieceLength(PieceField::SeamAllowance, text, mark);
    return {both, both};
  }
  return {ParsePieceLength(PieceField::SeamAllowance, text.substr(0, slash), mark),
          ParsePieceLength(PieceField::SeamAllowance, text.substr(slash + 1), mark)};
}

// "1250x2500" (x, X, × or *), or nothing for no sheet.
std::optional<std::array<double, 2>> ReadSheet(const std::string& text, char mark) {
  // Blank text, the row's initial value, clears the sheet instead of being an error.
  if (TrimSpaces(text).empty()) return std::nullopt;
  // The signs are tried in list order, so the first one in the list that occurs anywhere in the
  // text wins, not the leftmost in the text. They are strings because × takes more than one byte
  // in UTF-8; the second side therefore starts times.size() bytes after the find.
  for (const std::string times : {"×", "x", "X", "*"}) {
    const std::size_t at = text.find(times);
    if (at == std::string::npos) continue;
    try {
      // Only the form is checked here. "0x2500" parses to 0 and 2500, and the sheet row's rule
      // then refuses the zero side.
      return std::array<double, 2>{
          ParsePieceLength(PieceField::Sheet, text.substr(0, at), mark),
          ParsePieceLength(PieceField::Sheet, text.substr(at + times.size()), mark)};
    } catch (const PieceInputError& error) {
      // The side's own text alone ("«» не является числом" for "12x") would hide what was typed.
      throw PieceInputError(PieceField::Sheet, "«" + text + "»: " + error.reason());
    }
  }
  // Reached when none of the four signs occurs, as in "1250".
  throw PieceInputError(PieceField::Sheet, "«" + text +
                                               "» — размер листа задают двумя числами через x, "
                                               "например 1250x2500");
}

std::string NotNegative(double value, const char* what, char mark) {
  // Zero passes, so an allowance of 0 is valid.
  return value >= 0 ? std::string()
                    : std::string(what) + " не может быть отрицательным (" +
                          MessageFigure(value, mark) + " мм)";
}

// An allowance is a band of a few centimetres at most; a wider one is no seam, flange or collar
// but a slip of the finger, refused before it makes a part the size of a field.
std::string AllowanceRule(double value, const char* what, const char* must, char mark) {
  // The sign is judged first because Beyond compares the magnitude: -2000 would otherwise be
  // called too large instead of negative.
  const std::string negative = NotNegative(value, what, mark);
  if (!negative.empty()) return negative;
  return Beyond(value, kMaxAllowance, must, mark);
}

// For the choice fields, whose readers already refuse unknown names, so that a stored value has
// nothing left to break.
std::string NoRule(const PieceInput&, char) { return {}; }

// Ends in "= " because SideRule appends the figure of 10·S and the unit.
const char* const kSideRule = "сторона прямоугольного сечения должна быть не менее 10·S = ";

// Sizes taken inside, outside or on the neutral layer must leave room between the inner surfaces;
// the classic rules keep their own limits (classic_rule).
std::string InsideRule(const std::optional<InsideSize>& inside, const char* name,
                       const std::string& classic_rule, char mark) {
  // The caller has already worked out the classic verdict, empty when it holds. It is passed on
  // only when there is no inside size to judge; when there is one, the classic verdict is ignored,
  // even if it is a refusal.
  if (!inside) return classic_rule;
  // Strictly more than zero: surfaces that just touch leave no opening and are refused.
  if (inside->value > 0) return {};
  return std::string("размер между внутренними поверхностями ") + name + inside->taken_off + " = " +
         MessageFigure(inside->value, mark) + " мм должен быть больше нуля";
}

// Judges one side of either rectangle; `name` appears only in the message about the inside size.
// The lower limit comes first, and Beyond is asked only when that holds, so a side gets one
// message at a time.
std::string SideRule(const PieceInput& p, double side, const char* name, char mark) {
  // The classic limit follows the thickness: S = 0.5 asks for a side of at least 5 mm. AtLeast
  // forgives the rounding of the product, so a side typed exactly at the displayed limit is
  // accepted.
  const std::string inside = InsideRule(
      SideInsideSize(p.rect_reference, p.S, side, mark), name,
      AtLeast(side, 10 * p.S) ? std::string() : kSideRule + MessageFigure(10 * p.S, mark) + " мм",
      mark);
  if (!inside.empty()) return inside;
  return Beyond(side, kMaxLength, "сторона прямоугольного сечения должна", mark);
}

// The corner radius r of a rectangle of sides l1 and l2.
std::string CornerRadiusRule(const PieceInput& p, double r, double l1, double l2, char mark) {
  // The sign is judged before the size, because a negative radius would pass the comparison with
  // half the side below.
  if (r < 0) {
    return "радиус скругления углов не может быть отрицательным (" + MessageFigure(r, mark) +
           " мм)";
  }
  // Half the shorter side is where two neighbouring corner arcs meet. For sides of 160 and 200 the
  // limit is 80; a radius of exactly 80 passes and leaves the shorter sides no straight run.
  const double half = std::min(l1, l2) / 2;
  if (r > half) {
    return "радиус скругления углов должен быть не более половины меньшей стороны, " +
           MessageFigure(half, mark) + " мм";
  }
  // A sharp corner is valid whatever the reference. Without this exit the zero would be converted
  // to an inner radius and judged as a rounded corner.
  if (r == 0) return {};
  // A rounded corner needs an inner radius; zero is a sharp inner corner.
  const InsideSize inner = CornerInsideRadius(p.rect_reference, p.S, r, mark);
  // Zero is allowed here, unlike the inside sizes in InsideRule, which must be greater than zero.
  if (inner.value >= 0) return {};
  return "внутренний радиус скругления r" + inner.taken_off + " = " +
         MessageFigure(inner.value, mark) + " мм не может быть отрицательным";
}

std::string FlatRule(double flat, char mark) {
  // Zero is a circle and there is no lower limit on a positive straight. The sign is tested first,
  // since Beyond looks only at the magnitude.
  if (flat < 0) {
    return "прямой участок овала не может быть отрицательным (" + MessageFigure(flat, mark) +
           " мм)";
  }
  return Beyond(flat, kMaxLength, "прямой участок овала должен", mark);
}

// A round end's diameter d, named `name`; `subject` is the rule's subject ("диаметр круглого
// сечения").
std::string DiameterRule(const PieceInput& p, double d, const char* name, const char* subject,
                         char mark) {
  // Shared by the upper and lower round ends, which are both judged by round_reference. The
  // classic limit is 2.2·S, so S = 0.5 asks for at least 1.1 mm; it decides only when
  // RoundInsideSize gives no inside size.
  const std::string inside =
      InsideRule(RoundInsideSize(p.round_reference, p.S, d), name,
                 AtLeast(d, 2.2 * p.S) ? std::string()
                                       : std::string(subject) + " должен быть не менее 2.2·S = " +
                                             MessageFigure(2.2 * p.S, mark) + " мм",
                 mark);
  if (!inside.empty()) return inside;
  // The joined text is a temporary that lives until the end of this full expression; Beyond copies
  // it into its own string, so no pointer to it outlives the call.
  return Beyond(d, kMaxLength, (std::string(subject) + " должен").c_str(), mark);
}

// The order must be that of the Material enumerators: ReadMaterial turns a row's index into the
// enumerator, and MaterialName and MaterialLabel index the table by it. Swapping two rows would
// silently swap the materials.
const FieldChoice kMaterialChoices[] = {
    {"steel", "сталь"}, {"aluminium", "алюминий"}, {"copper", "медь"}};

// Names must match exactly apart from outer spaces: " copper " finds index 2 and becomes
// Material::Copper, while "Copper" is refused. The error quotes the text as typed, spaces
// included.
Material ReadMaterial(const std::string& text) {
  const std::string name = TrimSpaces(text);
  for (std::size_t i = 0; i < std::size(kMaterialChoices); ++i) {
    if (name == kMaterialChoices[i].name) return static_cast<Material>(i);
  }
  throw PieceInputError(PieceField::Material,
                        "«" + text +
                            "» — нет такого материала (есть steel — сталь, aluminium — алюминий, "
                            "copper — медь)");
}

// The names offered here are also written out in ReadKind and EndKindName; a changed name must
// change in all three, or an offered choice would not be read back.
const FieldChoice kKindChoices[] = {{"rect", "прямоугольник"}, {"round", "круг или овал"}};
// Takes names and labels from the shared reference table by index, so a reference added to that
// table needs its own line here to be offered.
const FieldChoice kReferenceChoices[] = {
    {kReferenceNames[0].name, kReferenceNames[0].label},
    {kReferenceNames[1].name, kReferenceNames[1].label},
    {kReferenceNames[2].name, kReferenceNames[2].label},
    {kReferenceNames[3].name, kReferenceNames[3].label},
};

// The field is passed in because the lower and the upper end share this reader, and the error has
// to name the one that was typed. Matching is exact in case, after outer spaces are trimmed.
EndKind ReadKind(PieceField field, const std::string& text) {
  const std::string name = TrimSpaces(text);
  if (name == "rect") return EndKind::Rect;
  if (name == "round") return EndKind::Round;
  throw PieceInputError(field, "«" + text +
                                   "» — нет такого вида сечения (есть rect — прямоугольник, "
                                   "round — круг или овал)");
}

// Strict on both sides: 59.9 and -59.9 pass, 60 and -60 do not.
bool TiltInRange(double tilt) { return std::abs(tilt) < kMaxTilt; }

// Declared ahead because it walks kRows, which is defined further down and whose tilt rules call
// PlanesMeetAcrossAnEnd.
bool RowsBeforeTiltsHold(const PieceInput& p);

// The line where the ends' planes meet must pass clear of both ends. It is judged only on a piece
// whose other fields keep their rules (their rows come first): every broken rule is listed at
// once, and the ends of a piece that breaks one may not even be curves.
bool PlanesMeetAcrossAnEnd(const PieceInput& p) {
  // Without a tilt both ends lie in level planes, which have no line in common. Leaving here also
  // spares an untilted piece the walk over the other rows' rules.
  if (p.tilt_x == 0 && p.tilt_y == 0) return false;
  if (!RowsBeforeTiltsHold(p)) return false;
  try {
    // This is the overload that takes the end curves, not a call of this function to itself. The
    // curves are built from the neutral layer's sizes, which is why the dimension rules have to
    // hold before this point.
    return PlanesMeetAcrossAnEnd(EndCurvesOf(NeutralPieceOf(p)));
  } catch (const FloatingPointFault&) {
    return false;  // sizes at the limit of a double: the engine names the fault
  }
}

// One text for both tilt rows, so the reason reads the same whichever tilt is blamed.
const char* const kPlanesMeetAcross =
    "при таком наклоне линия, где встречаются плоскости двух сечений, задевает одно из них: "
    "поверхность перехода не строится";

// Returns the range message alone; whether the planes meet across an end is asked separately by
// the rows. The message gives both the limit and the value typed, so a tilt of 75 shows 60° and
// then 75°.
std::string TiltRule(double tilt, char mark) {
  if (TiltInRange(tilt)) return {};
  return "наклон плоскости верхнего сечения должен быть по модулю меньше " +
         MessageFigure(kMaxTilt, mark) + "° (" + MessageFigure(tilt, mark) + "°)";
}

// Shared by the two reference fields, with the field passed in for the error. On an unknown name
// the message lists every name of kReferenceNames, so the list follows that table without a change
// here.
DimensionReference ReadReference(PieceField field, const std::string& text) {
  if (const auto reference = ReferenceNamed(TrimSpaces(text))) return *reference;
  std::string names;
  for (const ReferenceName& row : kReferenceNames) {
    names += std::string(names.empty() ? "" : ", ") + row.name;
  }
  throw PieceInputError(field, "«" + text + "» — размеры задают одним из способов: " + names);
}

FieldValue ReferenceValue(DimensionReference reference) {
  return FieldValue(std::string(ReferenceNameOf(reference)));
}

// Each row's read stores the typed value and refuses only text it cannot turn into one; rule
// judges the finished piece and returns an empty string when it holds. That split lets a rule look
// at other fields whatever order they were read in. Row order matters: RowsBeforeTiltsHold takes
// the rows above tilt_x as the conditions for the tilt check, and RefuseFieldsOfOtherKinds reports
// the first offending row. The designated initializers must also keep the order of PieceFieldRow's
// members.
const PieceFieldRow kRows[] = {
    {.field = PieceField::S,
     .name = "S",
     .option = "--S",
     .option_value = "T",
     .help = "толщина материала",
     .label = "S — толщина листа",
     .unit = "мм",
     .initial = "0.5",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "толщина листа (от 0.1 до 100 мм).",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.S = ParsePieceLength(PieceField::S, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.S); },
     .rule =
         [](const PieceInput& p, char mark) {
           // The limit is a plain constant, not a multiple of S, so it is compared without
           // AtLeast's tolerance. Zero and negative thicknesses are refused here too, which
           // matters because the limits of the height, the sides and the diameters are multiples
           // of S.
           if (p.S < 0.1) return std::string("толщина материала должна быть не менее 0.1 мм");
           return Beyond(p.S, kMaxThickness, "толщина материала должна", mark);
         }},
    {.field = PieceField::Material,
     .name = "material",
     .option = "--material",
     .option_value = "NAME",
     .help = "материал листа: steel (сталь), aluminium (алюминий) или copper (медь);\n"
             "массы даются для него, и раскладка кладет детали разных материалов на разные листы",
     .label = "Материал",
     .unit = "",
     .initial = "steel",
     .empty_hint = nullptr,
     .tooltip = "Массы считаются для этого материала; при раскладке заказа детали разных "
                "материалов и толщин ложатся на разные листы",
     .window_help = "материал листа: сталь, алюминий или медь. Массы даются для него; при "
                    "раскладке части разных материалов ложатся на разные листы.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t, char) { p.material = ReadMaterial(t); },
     .value = [](const PieceInput& p) { return FieldValue(std::string(MaterialName(p.material))); },
     .rule = NoRule,
     .choices = kMaterialChoices},
    {.field = PieceField::H,
     .name = "H",
     .option = "--H",
     .option_value = "T",
     .help = "высота между сечениями",
     .label = "H — высота",
     .unit = "мм",
     .initial = "300",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "высота перехода: от плоскости нижнего сечения до центра верхнего.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.H = ParsePieceLength(PieceField::H, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.H); },
     .rule =
         [](const PieceInput& p, char mark) {
           // With S = 0.5 the least height is 1 mm. The limit moves with the thickness, so
           // changing S alone can make a height that held before break this rule.
           if (!AtLeast(p.H, 2 * p.S)) {
             return "высота перехода должна быть не менее 2·S = " + MessageFigure(2 * p.S, mark) +
                    " мм";
           }
           return Beyond(p.H, kMaxLength, "высота перехода должна", mark);
         }},
    {.field = PieceField::Dv,
     .name = "Dv",
     .option = "--Dv",
     .option_value = "T",
     .help = "диаметр круглого сечения, снятый, как говорит --round-reference",
     .label = "Dv — диаметр круга",
     .unit = "мм",
     .initial = "500",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help =
         "диаметр верхнего круга, снятый так, как выбрано в «Размеры круга»; у овала — его "
         "ширина поперек прямых участков.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.Dv = ParsePieceLength(PieceField::Dv, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.Dv); },
     .rule =
         [](const PieceInput& p, char mark) {
           // "Dv" is the name used in the inside size's message; the longer phrase is the subject
           // of the limit messages. The diameter is checked with the thickness, so S must be
           // stored before this rule means anything.
           return DiameterRule(p, p.Dv, "Dv", "диаметр круглого сечения", mark);
         }},
    {.field = PieceField::L1,
     .name = "L1",
     .option = "--L1",
     .option_value = "T",
     .help = "сторона прямоугольника вдоль оси x",
     .label = "L1 — сторона вдоль X",
     .unit = "мм",
     .initial = "160",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help =
         "сторона нижнего прямоугольника вдоль оси X, снятая так, как выбрано в «Размеры "
         "прямоугольника».",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.L1 = ParsePieceLength(PieceField::L1, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.L1); },
     .rule = [](const PieceInput& p, char mark) { return SideRule(p, p.L1, "L1", mark); }},
    {.field = PieceField::L2,
     .name = "L2",
     .option = "--L2",
     .option_value = "T",
     .help = "сторона прямоугольника вдоль оси y",
     .label = "L2 — сторона вдоль Y",
     .unit = "мм",
     .initial = "200",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "сторона нижнего прямоугольника вдоль оси Y, снятая так же.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.L2 = ParsePieceLength(PieceField::L2, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.L2); },
     .rule = [](const PieceInput& p, char mark) { return SideRule(p, p.L2, "L2", mark); }},
    {.field = PieceField::OffsetX,
     .name = "offset_x",
     .option = "--offset-x",
     .option_value = "T",
     .help = "смещение центра верхнего сечения от центра нижнего вдоль x (L1)",
     .label = "Смещение верха по X",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help =
         "на сколько центр верхнего сечения сдвинут от центра нижнего вдоль X (вдоль L1); "
         "0 — соосно.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.offset_x = ParsePieceLength(PieceField::OffsetX, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.offset_x); },
     .rule =
         [](const PieceInput& p, char mark) {
           // An offset may have either sign: -200 is as valid as 200, since only the magnitude is
           // limited.
           return Beyond(p.offset_x, kMaxLength, "смещение по модулю должно", mark);
         }},
    {.field = PieceField::OffsetY,
     .name = "offset_y",
     .option = "--offset-y",
     .option_value = "T",
     .help = "то же вдоль y (L2)",
     .label = "Смещение верха по Y",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "то же вдоль Y (вдоль L2).",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.offset_y = ParsePieceLength(PieceField::OffsetY, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.offset_y); },
     .rule =
         [](const PieceInput& p, char mark) {
           // Each offset is limited by itself; the two are not combined into one distance.
           return Beyond(p.offset_y, kMaxLength, "смещение по модулю должно", mark);
         }},
    {.field = PieceField::CornerRadius,
     .name = "corner_radius",
     .option = "--corner-radius",
     .option_value = "R",
     .help = "радиус скругления углов прямоугольника, снятый,\n"
             "как говорит --rect-reference; 0 — острые углы",
     .label = "r — радиус скругления углов",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "радиус скругления углов нижнего прямоугольника, снятый так, как выбрано в "
                    "«Размеры прямоугольника»; 0 — острые углы.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read =
         [](PieceInput& p, const std::string& t, char mark) {
           // Only stored here. The limit depends on L1 and L2, which may be read later than this
           // field, so the radius is judged by the rule on the finished piece.
           p.corner_radius = ParsePieceLength(PieceField::CornerRadius, t, mark);
         },
     .value = [](const PieceInput& p) { return FieldValue(p.corner_radius); },
     .rule = [](const PieceInput& p,
                char mark) { return CornerRadiusRule(p, p.corner_radius, p.L1, p.L2, mark); }},
    {.field = PieceField::Flat,
     .name = "flat",
     .option = "--flat",
     .option_value = "F",
     .help = "плоский овал: длина прямых участков вдоль x между полуокружностями\n"
             "диаметра Dv; 0 — круг",
     .label = "F — прямой участок овала",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "длина прямых участков верхнего плоского овала вдоль X между полуокружностями "
                    "диаметра Dv; 0 — круг.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.flat = ParsePieceLength(PieceField::Flat, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.flat); },
     .rule = [](const PieceInput& p, char mark) { return FlatRule(p.flat, mark); }},
    {.field = PieceField::Lower,
     .name = "lower",
     .option = "--lower",
     .option_value = "KIND",
     .help = "нижнее сечение (z = 0): rect — прямоугольник L1 × L2 со скруглением\n"
             "--corner-radius, round — круг --lower-D или овал с --lower-flat",
     .label = "Нижнее сечение",
     .unit = "",
     .initial = "rect",
     .empty_hint = nullptr,
     .tooltip = "Прямоугольник (L1, L2, r) или круг и овал (D, F)",
     .window_help = "форма нижнего сечения: прямоугольник (L1, L2, r) или круг и овал (D, F); окно "
                    "спрашивает только размеры выбранной формы.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char) { p.lower = ReadKind(PieceField::Lower, t); },
     .value = [](const PieceInput& p) { return FieldValue(std::string(EndKindName(p.lower))); },
     .rule = NoRule,
     .choices = kKindChoices},
    {.field = PieceField::LowerD,
     .name = "lower_D",
     .option = "--lower-D",
     .option_value = "T",
     .help = "диаметр нижнего круглого сечения, снятый, как говорит --round-reference",
     .label = "D — диаметр нижнего круга",
     .unit = "мм",
     .initial = "300",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "диаметр нижнего круга, снятый так, как выбрано в «Размеры круга».",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.lower_D = ParsePieceLength(PieceField::LowerD, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.lower_D); },
     .rule =
         [](const PieceInput& p, char mark) {
           // The same limits as for Dv under its own name and subject, so that a piece with two
           // round ends gets messages that tell the ends apart.
           return DiameterRule(p, p.lower_D, "lower_D", "диаметр нижнего круглого сечения", mark);
         }},
    {.field = PieceField::LowerFlat,
     .name = "lower_flat",
     .option = "--lower-flat",
     .option_value = "F",
     .help = "нижний плоский овал: прямые участки вдоль x между полуокружностями; 0 — круг",
     .label = "F — прямой участок нижнего овала",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help =
         "длина прямых участков нижнего плоского овала вдоль X между полуокружностями; 0 — "
         "круг.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.lower_flat = ParsePieceLength(PieceField::LowerFlat, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.lower_flat); },
     .rule = [](const PieceInput& p, char mark) { return FlatRule(p.lower_flat, mark); }},
    {.field = PieceField::Upper,
     .name = "upper",
     .option = "--upper",
     .option_value = "KIND",
     .help = "верхнее сечение (на высоте H, смещенное и наклонное): round — круг --Dv\n"
             "или овал с --flat, rect — прямоугольник --upper-L1 × --upper-L2",
     .label = "Верхнее сечение",
     .unit = "",
     .initial = "round",
     .empty_hint = nullptr,
     .tooltip = "Круг и овал (Dv, F) или прямоугольник (L1, L2, r) в наклонной плоскости",
     .window_help =
         "форма верхнего сечения (на высоте H, со смещением и наклоном): круг и овал (Dv, "
         "F) или прямоугольник (L1, L2 и r верха).",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char) { p.upper = ReadKind(PieceField::Upper, t); },
     .value = [](const PieceInput& p) { return FieldValue(std::string(EndKindName(p.upper))); },
     .rule = NoRule,
     .choices = kKindChoices},
    {.field = PieceField::UpperL1,
     .name = "upper_L1",
     .option = "--upper-L1",
     .option_value = "T",
     .help = "сторона верхнего прямоугольника вдоль u (проекции оси x на его плоскость)",
     .label = "L1 — сторона верха вдоль X",
     .unit = "мм",
     .initial = "160",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help =
         "сторона верхнего прямоугольника вдоль X (в наклонной плоскости — вдоль проекции "
         "оси X на нее), снятая так, как выбрано в «Размеры прямоугольника».",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.upper_L1 = ParsePieceLength(PieceField::UpperL1, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.upper_L1); },
     .rule = [](const PieceInput& p,
                char mark) { return SideRule(p, p.upper_L1, "upper_L1", mark); }},
    {.field = PieceField::UpperL2,
     .name = "upper_L2",
     .option = "--upper-L2",
     .option_value = "T",
     .help = "сторона верхнего прямоугольника вдоль v",
     .label = "L2 — сторона верха вдоль Y",
     .unit = "мм",
     .initial = "200",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "сторона верхнего прямоугольника вдоль Y, снятая так же.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = true,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.upper_L2 = ParsePieceLength(PieceField::UpperL2, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.upper_L2); },
     .rule = [](const PieceInput& p,
                char mark) { return SideRule(p, p.upper_L2, "upper_L2", mark); }},
    {.field = PieceField::UpperCornerRadius,
     .name = "upper_corner_radius",
     .option = "--upper-corner-radius",
     .option_value = "R",
     .help = "радиус скругления углов верхнего прямоугольника; 0 — острые углы",
     .label = "r — скругление углов верха",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "радиус скругления углов верхнего прямоугольника; 0 — острые углы.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read =
         [](PieceInput& p, const std::string& t, char mark) {
           p.upper_corner_radius = ParsePieceLength(PieceField::UpperCornerRadius, t, mark);
         },
     .value = [](const PieceInput& p) { return FieldValue(p.upper_corner_radius); },
     .rule =
         [](const PieceInput& p, char mark) {
           // Judged against the upper rectangle's own sides: with upper_L1 = 160 and upper_L2 =
           // 200 the radius may be 80 at most, whatever the lower end measures. The reference is
           // the one shared by both rectangles.
           return CornerRadiusRule(p, p.upper_corner_radius, p.upper_L1, p.upper_L2, mark);
         }},
    {.field = PieceField::TiltX,
     .name = "tilt_x",
     .option = "--tilt-x",
     .option_value = "DEG",
     .help = "наклон плоскости верхнего сечения, градусы: нормаль отклонена к +x",
     .label = "Наклон верха к X",
     .unit = "°",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help =
         "наклон плоскости верхнего сечения в градусах: ее нормаль отклонена к +X (меньше "
         "60°).",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.tilt_x = ParsePieceLength(PieceField::TiltX, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.tilt_x); },
     .rule =
         [](const PieceInput& p, char mark) {
           // The range comes first, so a tilt outside it gets the range message and no geometry is
           // built for it.
           if (!TiltInRange(p.tilt_x)) return TiltRule(p.tilt_x, mark);
           // Blamed on the x tilt when it has a part in it; the y tilt's row checks its own range.
           const bool meet = p.tilt_x != 0 && TiltInRange(p.tilt_y) && PlanesMeetAcrossAnEnd(p);
           // With tilt_x at zero this row stays silent and the tilt_y row reports the meeting
           // planes instead.
           return meet ? std::string(kPlanesMeetAcross) : std::string();
         }},
    {.field = PieceField::TiltY,
     .name = "tilt_y",
     .option = "--tilt-y",
     .option_value = "DEG",
     .help = "то же к +y",
     .label = "Наклон верха к Y",
     .unit = "°",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "то же к +Y.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.tilt_y = ParsePieceLength(PieceField::TiltY, t, mark); },
     .value = [](const PieceInput& p) { return FieldValue(p.tilt_y); },
     .rule =
         [](const PieceInput& p, char mark) {
           // As in the row above, a tilt out of range is answered before the end planes are
           // considered.
           if (!TiltInRange(p.tilt_y)) return TiltRule(p.tilt_y, mark);
           // When tilt_x is zero this is the only row that can report the meeting planes, since
           // the tilt_x row asks only about a tilt that is not zero.
           return PlanesMeetAcrossAnEnd(p) ? std::string(kPlanesMeetAcross) : std::string();
         }},
    {.field = PieceField::Divisions,
     .name = "divisions",
     .option = "--divisions",
     .option_value = "N",
     .help = "делений на четверть окружности, от 1 до 4096, кратно числу линий гиба;\n"
             "без него выбирается наименьшее, что дает точность 0.05 мм",
     .label = "Делений на четверть",
     .unit = "",
     .initial = "",
     .empty_hint = "авто",
     .tooltip = "Пусто — выбрать для точности 0.05 мм",
     .window_help = "на сколько шагов делится каждая четверть сечения; пусто — наименьшее число, "
                    "дающее точность 0.05 мм; иначе от 1 до 4096, кратно линиям сгиба.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char) { p.divisions = ReadCount(PieceField::Divisions, t); },
     .value = [](const PieceInput& p) { return FieldValue(p.divisions); },
     .rule =
         [](const PieceInput& p, char) {
           // A multiple of a bend count that breaks its own rule means nothing: bends' row says
           // why.
           if (p.bends < 1 || p.bends > kMaxBends) return std::string();
           // Zero stands for a number chosen for the precision and passes. A negative number is
           // tested too, although ReadCount accepts no sign, because the rule judges the stored
           // value and not the text it came from.
           if (p.divisions != 0 && (p.divisions < 1 || p.divisions > kMaxDivisions)) {
             return "делений на четверть должно быть от 1 до " + std::to_string(kMaxDivisions);
           }
           // With a largest bend angle the bends are chosen among the divisors of the divisions.
           if (!p.max_bend_angle && p.divisions % p.bends != 0) {
             // With bends = 4, 12 divisions pass and 10 are refused, since 10 leaves a remainder
             // of 2; the automatic 0 leaves none. The check of bends at the top also keeps this
             // remainder from dividing by zero.
             return "число делений должно быть кратно числу линий гиба (" +
                    std::to_string(p.bends) + ")";
           }
           // Written out as std::string() because the lambda declares no return type: all its
           // returns must deduce the same type, and an empty pair of braces would not compile.
           return std::string();
         }},
    {.field = PieceField::Bends,
     .name = "bends",
     .option = "--bends",
     .option_value = "N",
     .help = "линий гиба на четверть, от 1 до 64",
     .label = "Линий сгиба на четверть",
     .unit = "",
     .initial = "4",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "сколько линий гиба размечается на каждом угловом веере (на четверть), от 1 до "
                    "64.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char) { p.bends = ReadCount(PieceField::Bends, t); },
     .value = [](const PieceInput& p) { return FieldValue(p.bends); },
     .rule =
         [](const PieceInput& p, char) {
           // At least one, as the divisions' rule takes a remainder by this number. The limits
           // hold for the stored `bends` even when a largest bend angle is given.
           return p.bends >= 1 && p.bends <= kMaxBends
                      ? std::string()
                      : "линий гиба на четверть должно быть от 1 до " + std::to_string(kMaxBends);
         }},
    {.field = PieceField::MaxBendAngle,
     .name = "max_bend_angle",
     .option = "--max-bend-angle",
     .option_value = "DEG",
     .help = "наибольший угол гиба, градусы (больше 0, не более 90): линий гиба на\n"
             "четверть берется наименьшее число, при котором каждый угол не больше него",
     .label = "Наибольший угол гиба",
     .unit = "°",
     .initial = "",
     .empty_hint = "нет",
     .tooltip = "Пусто — линий гиба столько, сколько задано; иначе наименьшее число, при котором "
                "каждый угол гиба не больше этого",
     .window_help =
         "наибольший допустимый угол гиба в градусах (больше 0, не более 90): линий сгиба "
         "на четверть берется наименьшее число, при котором каждый угол не больше него; "
         "пусто — столько, сколько задано в «Линий сгиба на четверть».",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read =
         [](PieceInput& p, const std::string& t, char mark) {
           // Blank text clears the limit, so that `bends` is used as typed. Zero is not a way to
           // clear it: it is stored as a limit and refused by the rule below.
           p.max_bend_angle =
               TrimSpaces(t).empty()
                   ? std::nullopt
                   : std::optional(ParsePieceLength(PieceField::MaxBendAngle, t, mark));
         },
     .value =
         [](const PieceInput& p) {
           // An empty FieldValue stands for no limit, matching the blank text that read accepts.
           return p.max_bend_angle ? FieldValue(*p.max_bend_angle) : FieldValue();
         },
     .rule =
         [](const PieceInput& p, char mark) {
           // Zero is excluded and 90 included. No limit at all holds as well, and the optional is
           // tested first so that it is not read when empty.
           if (!p.max_bend_angle || (*p.max_bend_angle > 0 && *p.max_bend_angle <= 90)) {
             return std::string();
           }
           return "наибольший угол гиба должен быть больше 0° и не более 90° (" +
                  MessageFigure(*p.max_bend_angle, mark) + "°)";
         }},
    {.field = PieceField::Seams,
     .name = "seams",
     .option = "--seams",
     .option_value = "LIST",
     .help = "линии швов через запятую: середины сторон x+, x-, y+, y-\n"
             "или границы вееров, например x+y+/y+; между соседними швами — часть",
     .label = "Линии швов",
     .unit = "",
     .initial = "x-",
     .empty_hint = nullptr,
     .tooltip = "Через запятую: x+, x-, y+, y-, x+y+/y+ ...",
     .window_help = "где лист разрезан, через запятую: середины сторон x+, x-, y+, y- или границы "
                    "вееров углов (например x+y+/y+); между соседними швами — отдельная часть. "
                    "«Деление» и «Сторона шва» выше пишут это поле сами.",
     .group = FieldGroup::SeamsAndAllowances,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t, char) { p.seams = SplitSeamList(t); },
     .value = [](const PieceInput& p) { return FieldValue(p.seams); },
     .rule =
         [](const PieceInput& p, char) {
           // The list's general problems come first, so the check for two round ends below runs
           // only on a list that SeamListProblem accepts. A piece with at least one rectangular
           // end gets that verdict unchanged, an empty string included.
           const std::string problem = SeamListProblem(p.seams);
           if (!problem.empty() || p.lower != EndKind::Round || p.upper != EndKind::Round) {
             return problem;
           }
           // Between two round ends no fan meets a face.
           for (const std::string& seam : p.seams) {
             // The slash is what tells a fan boundary such as "x+y+/y+" from a face's middle such
             // as "x+".
             if (seam.find('/') != std::string::npos) {
               // The first such seam is the one quoted; any others show up only after it has been
               // corrected.
               return "«" + seam +
                      "» — у перехода между двумя круглыми сечениями нет границ вееров " +
                      "(есть x+, x-, y+, y-)";
             }
           }
           return std::string();
         }},
    {.field = PieceField::SeamAllowance,
     .name = "seam_allowance",
     .option = "--seam-allowance",
     .option_value = "A/B",
     .help = "припуск шва: A на первой кромке каждого шва, B на ответной\n"
             "(25/7 для питтсбургского замка) или одно число для обеих",
     .label = "Припуск шва A/B",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = "A на первой кромке шва, B на ответной: 25/7, 10/0",
     .window_help =
         "полосы за кромками шва: A на первой кромке каждого шва, B на ответной, например "
         "25/7 для питтсбургского замка; одно число — на обеих.",
     .group = FieldGroup::SeamsAndAllowances,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char mark) { p.seam_allowance = ReadSeamAllowance(t, mark); },
     .value =
         [](const PieceInput& p) {
           // Both edges are given in the order A, B even when they are equal, so an allowance
           // typed as "25" comes back as the pair 25, 25.
           return FieldValue(std::vector<double>{p.seam_allowance[0], p.seam_allowance[1]});
         },
     .rule =
         [](const PieceInput& p, char mark) {
           // One value is picked to stand for both edges: the smaller if it is negative, otherwise
           // the larger. So 25/-3 is judged by -3 and refused for its sign, while 25/7 is judged
           // by 25 against the upper limit; if the picked value holds, the other one does too.
           const double a = p.seam_allowance[0];
           const double b = p.seam_allowance[1];
           return AllowanceRule(std::min(a, b) < 0 ? std::min(a, b) : std::max(a, b), "припуск шва",
                                "припуск шва должен", mark);
         }},
    {.field = PieceField::RectAllowance,
     .name = "rect_allowance",
     .option = "--rect-allowance",
     .option_value = "W",
     .help = "припуск вдоль нижней кромки (фланец, муфта)",
     .label = "Припуск у нижней кромки",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "полоса за нижней кромкой (фланец, муфта).",
     .group = FieldGroup::SeamsAndAllowances,
     .required_in_batch = false,
     .read =
         [](PieceInput& p, const std::string& t, char mark) {
           p.rect_allowance = ParsePieceLength(PieceField::RectAllowance, t, mark);
         },
     .value = [](const PieceInput& p) { return FieldValue(p.rect_allowance); },
     .rule =
         [](const PieceInput& p, char mark) {
           // From 0, which adds no band, up to kMaxAllowance. This looks at the width alone.
           return AllowanceRule(p.rect_allowance, "припуск", "припуск должен", mark);
         }},
    {.field = PieceField::RoundAllowance,
     .name = "round_allowance",
     .option = "--round-allowance",
     .option_value = "W",
     .help = "припуск вдоль верхней кромки (воротник, зиговка)",
     .label = "Припуск у верхней кромки",
     .unit = "мм",
     .initial = "0",
     .empty_hint = nullptr,
     .tooltip = nullptr,
     .window_help = "полоса за верхней кромкой (воротник, зиговка).",
     .group = FieldGroup::SeamsAndAllowances,
     .required_in_batch = false,
     .read =
         [](PieceInput& p, const std::string& t, char mark) {
           p.round_allowance = ParsePieceLength(PieceField::RoundAllowance, t, mark);
         },
     .value = [](const PieceInput& p) { return FieldValue(p.round_allowance); },
     .rule =
         [](const PieceInput& p, char mark) {
           // A width that passes here can still make bands cross on a particular part. That is
           // known only once the part is developed, and MakeParts then throws CrossingBands when
           // asked to check.
           return AllowanceRule(p.round_allowance, "припуск", "припуск должен", mark);
         }},
    {.field = PieceField::Sheet,
     .name = "sheet",
     .option = "--sheet",
     .option_value = "WxH",
     .help = "проверить, помещается ли контур раскроя каждой части на лист\n"
             "этого размера в любом положении, например 1250x2500",
     .label = "Лист",
     .unit = "мм",
     .initial = "",
     .empty_hint = "нет",
     .tooltip = "Размер листа, например 1250x2500; пусто — не проверять",
     .window_help =
         "размер листа из списка или свой, например 1250x2500: каждая часть проверяется, "
         "помещается ли ее контур раскроя на лист; «нет» — не проверять.",
     .group = FieldGroup::SeamsAndAllowances,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t, char mark) { p.sheet = ReadSheet(t, mark); },
     .value =
         [](const PieceInput& p) {
           // Width first, then height, as ReadSheet stores them; an empty value stands for no
           // sheet.
           return p.sheet ? FieldValue(std::vector<double>{(*p.sheet)[0], (*p.sheet)[1]})
                          : FieldValue();
         },
     .rule =
         [](const PieceInput& p, char mark) {
           // No sheet is a valid choice. The return also guards the dereference on the next line.
           if (!p.sheet) return std::string();
           const auto [width, height] = *p.sheet;
           // Phrased as the negation of "both greater than zero", so that a side that is not a
           // number, for which every comparison is false, is refused as well.
           if (!(width > 0 && height > 0)) {
             return "размер листа должен быть двумя положительными числами (" +
                    MessageFigure(width, mark) + "x" + MessageFigure(height, mark) + ")";
           }
           // The larger side is enough: if it keeps the limit, so does the other.
           return Beyond(std::max(width, height), kMaxLength, "каждая сторона листа должна", mark);
         }},
    {.field = PieceField::RectReference,
     .name = "rect_reference",
     .option = "--rect-reference",
     .option_value = "REF",
     .help = "как сняты L1 и L2: inside (по внутренней поверхности), outside (по\n"
             "наружной), neutral (по нейтральному слою) или classic (как в классическом режиме)",
     .label = "Размеры прямоугольника",
     .unit = "",
     .initial = "classic",
     .empty_hint = nullptr,
     .tooltip = "Как сняты L1 и L2: по внутренней или наружной поверхности, по нейтральному слою "
                "или как в классическом режиме",
     .window_help =
         "как сняты стороны и радиус прямоугольника, нижнего или верхнего: по внутренней "
         "или наружной поверхности, по нейтральному слою или по правилам классического "
         "режима.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char) { p.rect_reference = ReadReference(PieceField::RectReference, t); },
     .value = [](const PieceInput& p) { return ReferenceValue(p.rect_reference); },
     .rule = NoRule,
     .choices = kReferenceChoices},
    {.field = PieceField::RoundReference,
     .name = "round_reference",
     .option = "--round-reference",
     .option_value = "REF",
     .help = "как снят Dv: inside, outside, neutral или classic",
     .label = "Размеры круга",
     .unit = "",
     .initial = "classic",
     .empty_hint = nullptr,
     .tooltip = "Как снят Dv: по внутренней или наружной поверхности, по нейтральному слою "
                "или как в классическом режиме",
     .window_help = "как сняты диаметр и прямые участки круглого сечения, нижнего или верхнего: по "
                    "внутренней или наружной поверхности, по нейтральному слою или по правилам "
                    "классического режима.",
     .group = FieldGroup::Dimensions,
     .required_in_batch = false,
     .read = [](PieceInput& p, const std::string& t,
                char) { p.round_reference = ReadReference(PieceField::RoundReference, t); },
     .value = [](const PieceInput& p) { return ReferenceValue(p.round_reference); },
     .rule = NoRule,
     .choices = kReferenceChoices},
};

// Tells whether the end curves may be built: every applicable rule above the tilt_x row must hold.
// The table's order is thus part of the logic: a field that shapes an end must have its row above
// tilt_x, while rows below it, such as the bends, seams and allowances, have no say. The walk ends
// at the first broken rule.
bool RowsBeforeTiltsHold(const PieceInput& p) {
  for (const PieceFieldRow& row : kRows) {
    // Stopping here also prevents endless recursion: the tilt rules call PlanesMeetAcrossAnEnd,
    // which calls this function, so it must not run a tilt rule in turn.
    if (row.field == PieceField::TiltX) return true;
    // A field of an end the piece does not have is not checked, so it cannot stop this rule.
    if (!FieldApplies(p, row.field)) continue;
    // Only whether a rule holds counts here, not how its message writes numbers.
    if (!row.rule(p, '.').empty()) return false;
  }
  return true;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Given both ends of both ranges, std::equal also compares the lengths, so "S" does not match
  // the beginning of "sheet".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for a negative char other than EOF, and the bytes of Cyrillic text
    // in UTF-8 are negative where char is signed; hence the cast.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// A view of the static table in its own order, not a copy; it stays valid as long as the program
// runs.
std::span<const PieceFieldRow> PieceFieldTable() { return kRows; }

// This is the name that PieceInputError puts before its reason, so changing a row's name changes
// the messages as well.
const char* PieceFieldName(PieceField field) { return FieldRow(field).name; }

// Builds what() as the field's name, a colon and the reason, and keeps the reason by itself for
// reason(). It looks the name up through FieldRow, so a field without a row would end the program
// here instead of throwing.
PieceInputError::PieceInputError(PieceField field, const std::string& reason)
    : std::runtime_error(std::string(PieceFieldName(field)) + ": " + reason),
      field_(field),
      reason_(reason) {}

// The reference points into the static table and stays valid. The search goes by the row's field
// and not by its index, because the table's order differs from the enumerators': material is the
// second row but the last enumerator.
const PieceFieldRow& FieldRow(PieceField field) {
  for (const PieceFieldRow& row : kRows) {
    if (row.field == field) return row;
  }
  // Every enumerator has its row (the table test walks them all); a missing one is a slip of ours.
  std::abort();
}

// Case is ignored, so "dv" finds Dv and "l1" finds L1. The first match wins, which means that two
// rows must not have names differing only in case. An unknown name gives null, which the caller
// has to test.
const PieceFieldRow* FieldRowNamed(std::string_view name) {
  for (const PieceFieldRow& row : kRows) {
    if (SameIgnoringCase(name, row.name)) return &row;
  }
  return nullptr;
}

// Unlike a name, an option must match exactly, its leading dashes and its case included: "--S" is
// found and "--s" is not. Null means that no field has this option.
const PieceFieldRow* FieldRowOfOption(std::string_view option) {
  for (const PieceFieldRow& row : kRows) {
    if (option == row.option) return &row;
  }
  return nullptr;
}

// Tells whether the piece has the end that a field describes. It reads nothing but the kinds of
// the two ends, so both must be set before the answer means anything; the other fields may still
// be unread or break their rules.
bool FieldApplies(const PieceInput& piece, PieceField field) {
  switch (field) {
    case PieceField::L1:
    case PieceField::L2:
    case PieceField::CornerRadius:
      return piece.lower == EndKind::Rect;
    case PieceField::LowerD:
    case PieceField::LowerFlat:
      return piece.lower == EndKind::Round;
    case PieceField::Dv:
    case PieceField::Flat:
      return piece.upper == EndKind::Round;
    case PieceField::UpperL1:
    case PieceField::UpperL2:
    case PieceField::UpperCornerRadius:
      return piece.upper == EndKind::Rect;
    // All that is not a size of one particular end: the thickness, the height, the tilts, the
    // kinds themselves and also the two references, which FieldAsked narrows down.
    default:
      return true;
  }
}

// Narrower than FieldApplies for the two references: each is asked only when at least one end is
// of its kind. Between two round ends rect_reference is not asked, although FieldApplies still
// accepts it and RefuseFieldsOfOtherKinds therefore lets it be given.
bool FieldAsked(const PieceInput& piece, PieceField field) {
  const auto has = [&piece](EndKind kind) { return piece.lower == kind || piece.upper == kind; };
  if (field == PieceField::RectReference) return has(EndKind::Rect);
  if (field == PieceField::RoundReference) return has(EndKind::Round);
  return FieldApplies(piece, field);
}

// Gives the spelling that ReadKind accepts, so a written kind can be read back.
const char* EndKindName(EndKind kind) { return kind == EndKind::Rect ? "rect" : "round"; }

// Refuses a size that was given for a kind of end the piece does not have, instead of silently
// ignoring it. `given` lists the fields that were stated, since a default cannot be told from a
// typed value in the piece itself. The walk follows the table, so which field is named does not
// depend on the order in `given`.
void RefuseFieldsOfOtherKinds(const PieceInput& piece, std::span<const PieceField> given) {
  for (const PieceFieldRow& row : kRows) {
    if (FieldApplies(piece, row.field) ||
        std::find(given.begin(), given.end(), row.field) == given.end()) {
      continue;
    }
    // Only fields tied to one end get this far, because FieldApplies accepts all others. Those not
    // listed here are therefore sizes of the upper end. A new size of the lower end has to be
    // added both here and in FieldApplies, or the message would blame the wrong end.
    const bool lower = row.field == PieceField::L1 || row.field == PieceField::L2 ||
                       row.field == PieceField::CornerRadius || row.field == PieceField::LowerD ||
                       row.field == PieceField::LowerFlat;
    const EndKind kind = lower ? piece.lower : piece.upper;
    const char* const end = lower ? "lower" : "upper";
    // The kind that the field would need is simply the other one of the two. If L1 is given while
    // the lower end is round, the message says that it is set only with lower = rect, whereas
    // lower = round.
    const char* const other = kind == EndKind::Rect ? "round" : "rect";
    throw PieceInputError(row.field, std::string("задается только при ") + end + " = " + other +
                                         ", а " + end + " = " + EndKindName(kind));
  }
}

// Indexes kMaterialChoices by the enumerator without a range check, so each enumerator of Material
// needs its row there, at the same position.
const char* MaterialName(Material material) {
  return kMaterialChoices[static_cast<std::size_t>(material)].name;
}

// The Russian label of the same row, for people to read; ReadMaterial accepts the name and not
// this label.
const char* MaterialLabel(Material material) {
  return kMaterialChoices[static_cast<std::size_t>(material)].label;
}

// Looks at which fields were given, not at their values: the default bends = 4 next to a
// max_bend_angle is no conflict, but stating both fields is. The first pair found is returned as a
// copy, and an empty result means that nothing conflicts.
std::optional<ExcludingFields> FieldsExcludingEachOther(std::span<const PieceField> given) {
  // Each row holds two fields and the reason to show when both are given. The order of the two
  // within a row does not affect the test, and another conflict needs only another row.
  static constexpr ExcludingFields kPairs[] = {
      {PieceField::Bends, PieceField::MaxBendAngle,
       "с наибольшим углом гиба число линий гиба выбирается само; задайте одно из двух"},
  };
  const auto has = [&given](PieceField field) {
    return std::find(given.begin(), given.end(), field) != given.end();
  };
  for (const ExcludingFields& pair : kPairs) {
    if (has(pair.first) && has(pair.second)) return pair;
  }
  return std::nullopt;
}

}  // namespace precise
