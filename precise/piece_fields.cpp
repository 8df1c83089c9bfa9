// The rows of the piece's field table, and the lookups over it.
#include "piece_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "number_text.h"

namespace precise {
namespace {

// The program's figures are typed with the current decimal separator; the message shows it too.
std::string Limit(double value) {
  std::string text = FormatFixed(value, 15, 3);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == DecimalSeparator()) text.pop_back();
  return text;
}

// A limit that is a multiple of S is accepted as shown, though its product rounds a hair above
// the value typed: 2.2·0.1 is 0.22000000000000003 in binary.
bool AtLeast(double value, double limit) { return value >= limit - 1e-12 * std::abs(limit); }

std::string TrimSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A count ignores spaces around it, as the number text ignores them around a length.
int ReadCount(PieceField field, const std::string& text) {
  return ParsePieceCount(field, TrimSpaces(text));
}

std::string NoRule(const PieceInput&) { return {}; }

const char* const kSideRule = "сторона прямоугольного сечения должна быть не менее 10·S = ";

// Sizes taken inside, outside or on the neutral layer must leave room between the inner surfaces;
// the classic rules keep their own limits (classic_rule).
std::string InsideRule(const std::optional<InsideSize>& inside, const char* name,
                       const std::string& classic_rule) {
  if (!inside) return classic_rule;
  if (inside->value > 0) return {};
  return std::string("размер между внутренними поверхностями ") + name + inside->taken_off + " = " +
         Limit(inside->value) + " мм должен быть больше нуля";
}

std::string SideRule(const PieceInput& p, double side, const char* name) {
  return InsideRule(SideInsideSize(p.rect_reference, p.S, side), name,
                    AtLeast(side, 10 * p.S) ? std::string() : kSideRule + Limit(10 * p.S) + " мм");
}

DimensionReference ReadReference(PieceField field, const std::string& text) {
  if (const auto reference = ReferenceNamed(TrimSpaces(text))) return *reference;
  std::string names;
  for (const ReferenceName& row : kReferenceNames) {
    names += std::string(names.empty() ? "" : ", ") + row.name;
  }
  throw PieceInputError(field, std::string(FieldRow(field).name) + ": «" + text +
                                   "» — размеры задают одним из способов: " + names);
}

FieldValue ReferenceValue(DimensionReference reference) {
  return FieldValue(std::string(ReferenceNameOf(reference)));
}

const PieceFieldRow kRows[] = {
    {PieceField::S, "S", "--S", "T", "material thickness", "S — толщина листа", "мм", "0.5",
     nullptr, nullptr, FieldGroup::Dimensions, true,
     [](PieceInput& p, const std::string& t) { p.S = ParsePieceLength(PieceField::S, t); },
     [](const PieceInput& p) { return FieldValue(p.S); },
     [](const PieceInput& p) {
       return p.S >= 0.1 ? std::string() : "толщина материала должна быть не менее 0.1 мм";
     }},
    {PieceField::H, "H", "--H", "T", "height between the two sections", "H — высота", "мм", "300",
     nullptr, nullptr, FieldGroup::Dimensions, true,
     [](PieceInput& p, const std::string& t) { p.H = ParsePieceLength(PieceField::H, t); },
     [](const PieceInput& p) { return FieldValue(p.H); },
     [](const PieceInput& p) {
       return AtLeast(p.H, 2 * p.S)
                  ? std::string()
                  : "высота перехода должна быть не менее 2·S = " + Limit(2 * p.S) + " мм";
     }},
    {PieceField::Dv, "Dv", "--Dv", "T",
     "diameter of the round section, taken as --round-reference says", "Dv — диаметр круга", "мм",
     "500", nullptr, nullptr, FieldGroup::Dimensions, true,
     [](PieceInput& p, const std::string& t) { p.Dv = ParsePieceLength(PieceField::Dv, t); },
     [](const PieceInput& p) { return FieldValue(p.Dv); },
     [](const PieceInput& p) {
       return InsideRule(RoundInsideSize(p.round_reference, p.S, p.Dv), "Dv",
                         AtLeast(p.Dv, 2.2 * p.S)
                             ? std::string()
                             : "диаметр круглого сечения должен быть не менее 2.2·S = " +
                                   Limit(2.2 * p.S) + " мм");
     }},
    {PieceField::L1, "L1", "--L1", "T", "side of the rectangle along x", "L1 — сторона вдоль X",
     "мм", "160", nullptr, nullptr, FieldGroup::Dimensions, true,
     [](PieceInput& p, const std::string& t) { p.L1 = ParsePieceLength(PieceField::L1, t); },
     [](const PieceInput& p) { return FieldValue(p.L1); },
     [](const PieceInput& p) { return SideRule(p, p.L1, "L1"); }},
    {PieceField::L2, "L2", "--L2", "T", "side of the rectangle along y", "L2 — сторона вдоль Y",
     "мм", "200", nullptr, nullptr, FieldGroup::Dimensions, true,
     [](PieceInput& p, const std::string& t) { p.L2 = ParsePieceLength(PieceField::L2, t); },
     [](const PieceInput& p) { return FieldValue(p.L2); },
     [](const PieceInput& p) { return SideRule(p, p.L2, "L2"); }},
    {PieceField::OffsetX, "offset_x", "--offset-x", "T",
     "the round section's centre from the rectangle's, along L1", "Смещение круга по X", "мм", "0",
     nullptr, nullptr, FieldGroup::Dimensions, false,
     [](PieceInput& p, const std::string& t) {
       p.offset_x = ParsePieceLength(PieceField::OffsetX, t);
     },
     [](const PieceInput& p) { return FieldValue(p.offset_x); }, NoRule},
    {PieceField::OffsetY, "offset_y", "--offset-y", "T", "the same along L2", "Смещение круга по Y",
     "мм", "0", nullptr, nullptr, FieldGroup::Dimensions, false,
     [](PieceInput& p, const std::string& t) {
       p.offset_y = ParsePieceLength(PieceField::OffsetY, t);
     },
     [](const PieceInput& p) { return FieldValue(p.offset_y); }, NoRule},
    {PieceField::Divisions, "divisions", "--divisions", "N",
     "divisions per quarter of the circle, 1 to 4096 and a multiple of the\n"
     "bend lines; without it the fewest that meet the precision are chosen",
     "Делений на четверть", "", "", "авто", "Пусто — выбрать для точности 0.05 мм",
     FieldGroup::Dimensions, false,
     [](PieceInput& p, const std::string& t) { p.divisions = ReadCount(PieceField::Divisions, t); },
     [](const PieceInput& p) { return FieldValue(p.divisions); },
     [](const PieceInput& p) {
       // A multiple of a bend count that breaks its own rule means nothing: bends' row says why.
       if (p.bends < 1 || p.bends > kMaxBends) return std::string();
       if (p.divisions != 0 && (p.divisions < 1 || p.divisions > kMaxDivisions)) {
         return "делений на четверть должно быть от 1 до " + std::to_string(kMaxDivisions);
       }
       if (p.divisions % p.bends != 0) {
         return "число делений должно быть кратно числу линий гиба (" + std::to_string(p.bends) +
                ")";
       }
       return std::string();
     }},
    {PieceField::Bends, "bends", "--bends", "N", "bend lines per quarter, 1 to 64",
     "Линий сгиба на четверть", "", "4", nullptr, nullptr, FieldGroup::Dimensions, false,
     [](PieceInput& p, const std::string& t) { p.bends = ReadCount(PieceField::Bends, t); },
     [](const PieceInput& p) { return FieldValue(p.bends); },
     [](const PieceInput& p) {
       return p.bends >= 1 && p.bends <= kMaxBends
                  ? std::string()
                  : "линий гиба на четверть должно быть от 1 до " + std::to_string(kMaxBends);
     }},
    {PieceField::RectReference, "rect_reference", "--rect-reference", "REF",
     "how L1 and L2 are measured: inside, outside, neutral (on the neutral\n"
     "layer) or classic (the classic mode's rules)",
     "Размеры L1, L2", "", "classic", nullptr,
     "Как сняты L1 и L2: по внутренней или наружной поверхности, по нейтральному слою "
     "или как в классическом режиме",
     FieldGroup::Dimensions, false,
     [](PieceInput& p, const std::string& t) {
       p.rect_reference = ReadReference(PieceField::RectReference, t);
     },
     [](const PieceInput& p) { return ReferenceValue(p.rect_reference); }, NoRule, kReferenceNames},
    {PieceField::RoundReference, "round_reference", "--round-reference", "REF",
     "how Dv is measured: inside, outside, neutral or classic", "Размер Dv", "", "classic", nullptr,
     "Как снят Dv: по внутренней или наружной поверхности, по нейтральному слою "
     "или как в классическом режиме",
     FieldGroup::Dimensions, false,
     [](PieceInput& p, const std::string& t) {
       p.round_reference = ReadReference(PieceField::RoundReference, t);
     },
     [](const PieceInput& p) { return ReferenceValue(p.round_reference); }, NoRule,
     kReferenceNames},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const PieceFieldRow> PieceFieldTable() { return kRows; }

const PieceFieldRow& FieldRow(PieceField field) {
  for (const PieceFieldRow& row : kRows) {
    if (row.field == field) return row;
  }
  // Every enumerator has its row (the table test walks them all); a missing one is a slip of ours.
  std::abort();
}

const PieceFieldRow* FieldRowNamed(std::string_view name) {
  for (const PieceFieldRow& row : kRows) {
    if (SameIgnoringCase(name, row.name)) return &row;
  }
  return nullptr;
}

const PieceFieldRow* FieldRowOfOption(std::string_view option) {
  for (const PieceFieldRow& row : kRows) {
    if (option == row.option) return &row;
  }
  return nullptr;
}

}  // namespace precise
