// The figures of a precise pattern, worked out and written for the window.
#include "pattern_figures.h"

#include <algorithm>
#include <cmath>

#include "bend_table.h"
#include "message_figure.h"
#include "number_text.h"
#include "pattern_engine.h"
#include "pattern_text.h"
#include "seam_lines.h"

namespace {

constexpr double kSquareMillimetresPerSquareMetre = 1e6;

// Below a ten-thousandth of a square metre (a small part, an allowance strip) the square metres
// would read 0.0000: such an area is given in square millimetres.
constexpr double kSmallestSquareMetreArea = 100;  // mm², 0.0001 m²

}  // namespace

// The unit is chosen by size regardless of sign, and before any rounding: 64 reads "64.00 кв. мм",
// while exactly 100 already reads "0.0001 кв. м".
std::string SquareMetresText(double square_millimetres, char mark) {
  if (std::abs(square_millimetres) < kSmallestSquareMetreArea) {
    return FigureNumber(square_millimetres, kLengthDecimals, mark) + " кв. мм";
  }
  return FigureNumber(square_millimetres / kSquareMillimetresPerSquareMetre, kAreaDecimals, mark) +
         " кв. м";
}

std::string KilogramsText(const precise::Masses& masses, char mark) {
  return "сталь " + FigureNumber(masses.steel, kMassDecimals, mark) + ", алюминий " +
         FigureNumber(masses.aluminium, kMassDecimals, mark) + ", медь " +
         FigureNumber(masses.copper, kMassDecimals, mark) + " кг";
}

namespace {

// The seams, one row per part with a row of its masses (a part cut as another has that one's),
// the totals and the sheet check, when the pattern is more than one piece or a sheet is
// given.
void AddPartFigures(const precise::FlatPattern& pattern, char mark, std::vector<Figure>& figures) {
  // This hides the function of the same name, whose mark defaults to a full stop, so no length
  // below can lose the caller's decimal mark by omission.
  const auto Millimetres = [mark](double value) {
    return FigureNumber(value, kLengthDecimals, mark);
  };
  const auto SquareMetres = [mark](double value) { return SquareMetresText(value, mark); };
  const auto Kilograms = [mark](const precise::Masses& m) { return KilogramsText(m, mark); };
  const auto& parts = pattern.parts();
  const auto& sheet = pattern.input().sheet;
  if (pattern.single_plain_part() && !sheet) return;
  figures.push_back(
      {"seams", "Швы",
       precise::JoinSeamList(pattern.input().seams) + "; частей: " + std::to_string(parts.size())});
  // Without allowances the cut is the pattern itself, and no figure speaks of them.
  const precise::PieceInput& input = pattern.input();
  // One flag words the part rows, their masses and the totals alike. A single allowance above
  // zero, on either seam or either edge, is enough to turn the wording on for all parts.
  const bool allowances = input.seam_allowance[0] > 0 || input.seam_allowance[1] > 0 ||
                          input.rect_allowance > 0 || input.round_allowance > 0;
  const std::string with_allowances = allowances ? "с припусками " : "";
  double cut_area = 0;
  double blank_area = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const precise::PatternPart& p = parts[i];
    const std::string number = std::to_string(i + 1);
    std::string value =
        Millimetres(p.width()) + " × " + Millimetres(p.height()) + " мм; " + SquareMetres(p.area);
    if (allowances) value += ", с припусками " + SquareMetres(p.cut_area);
    // same_as is an index from zero and is printed as the part's number from one, so 0 reads «как
    // часть 1». The number of copies is given only for a part that does not refer to another.
    if (p.same_as) {
      value += "; как часть " + std::to_string(*p.same_as + 1);
    } else if (p.copies > 1) {
      value += "; ×" + std::to_string(p.copies);
    }
    // An unset fits_sheet says nothing at all, which differs from false: that one prints the
    // refusal.
    if (p.fits_sheet) value += *p.fits_sheet ? "; на лист помещается" : "; на лист НЕ помещается";
    figures.push_back(
        {"part" + number,
         "Часть " + number + " (" + p.seam_edges[1].seam + " — " + p.seam_edges[0].seam + ")",
         value});
    // A part cut as another gets no mass row, so the keys may skip a number: part1_mass can be
    // followed by part3_mass.
    if (!p.same_as) {
      figures.push_back(
          {"part" + number + "_mass", "Масса части " + number,
           with_allowances + Kilograms(p.cut_masses) + "; заготовки " + Kilograms(p.blank_masses)});
    }
    // Each entry of parts adds its own areas once, including one cut as another, and copies is not
    // multiplied in.
    cut_area += p.cut_area;
    blank_area += p.blank_area();
  }
  const double S = pattern.input().S;
  // The totals come from the unrounded sums, and the masses from those sums and the thickness, so
  // they may differ in the last digit from the printed rows added up: two parts of 100040 mm² read
  // 0.1000 each, but together 0.2001.
  figures.push_back({"parts_total", allowances ? "Всего с припусками" : "Всего",
                     SquareMetres(cut_area) + ", " + Kilograms(precise::MassesOf(cut_area, S)) +
                         "; заготовки " + SquareMetres(blank_area) + ", " +
                         Kilograms(precise::MassesOf(blank_area, S))});
  if (!sheet) return;
  std::string verdict;
  // The pattern's verdict is read without testing that it is set, so this must stay below the
  // return for a missing sheet. A suggested division is looked at only when some part does not
  // fit, and the last wording is for when there is none.
  if (*pattern.fits_sheet()) {
    verdict = "все части помещаются";
  } else if (const auto& suggestion = pattern.sheet_suggestion()) {
    verdict = "не все части помещаются; поместятся при делении «" + suggestion->preset + "» (швы " +
              precise::JoinSeamList(suggestion->seams) + ")";
  } else {
    verdict = "не все части помещаются, и деление на большее число частей не помогает";
  }
  figures.push_back({"sheet",
                     // As typed, fractions too: a sheet of 1250.5 is not one of 1251.
                     "Лист " + precise::MessageFigure((*sheet)[0], mark) + " × " +
                         precise::MessageFigure((*sheet)[1], mark),
                     verdict});
}

// "круг: Dn 399.50 мм, F 50.00 мм" or "прямоугольник: L1 … мм, L2 … мм, r … мм".
std::string EndText(const precise::NeutralEnd& end, char mark) {
  const auto mm = [mark](double value) {
    return FigureNumber(value, kLengthDecimals, mark) + " мм";
  };
  // A straight F other than zero is what makes a round end an oval; F, like a rectangle's r below,
  // is left out when it is zero.
  if (end.kind == precise::EndKind::Round) {
    return std::string(end.F != 0 ? "овал" : "круг") + ": Dn " + mm(end.D) +
           (end.F != 0 ? ", F " + mm(end.F) : std::string());
  }
  return "прямоугольник: L1 " + mm(end.L1) + ", L2 " + mm(end.L2) +
         (end.r != 0 ? ", r " + mm(end.r) : std::string());
}

// The developed edge beside the length round its end: π·Dn + 2·F for a round end, the perimeter
// for a rectangle.
std::string EdgeText(double edge, const precise::NeutralEnd& end, char mark) {
  const auto mm = [mark](double value) { return FigureNumber(value, kLengthDecimals, mark); };
  const double along = end.Perimeter();
  const double difference = edge - along;
  const std::string amount = mm(std::abs(difference));
  // The sign is decided from the printed text, not from the number: a difference of −0.003 prints
  // as "0.00" and takes no sign, while −0.58 gets a true minus in front of its absolute value.
  const std::string sign = amount == mm(0) ? "" : difference < 0 ? "−" : "+";
  const char* against = end.kind == precise::EndKind::Rect ? "периметр"
                        : end.F != 0                       ? "π·Dn + 2·F ="
                                                           : "π·Dn =";
  return mm(edge) + " мм; " + against + " " + mm(along) + " мм, разница " + sign + amount + " мм";
}

// A piece with other ends than a rectangle below and a round end above names both ends' kinds
// and sizes and gives both edges, lower and upper.
void UseEndsOfAnyKind(const precise::FlatPattern& pattern, char mark,
                      std::vector<Figure>& figures) {
  // The list is rebuilt in order, so the new rows take the places of the old ones. The row
  // "round_edge" becomes two, lower and upper; "rect_edge" is dropped, since those two already
  // give both edges; "neutral" keeps its key, by which PatternFigures finds it afterwards.
  std::vector<Figure> kept;
  for (Figure& figure : figures) {
    if (figure.key == "round_edge") {
      kept.push_back({"lower_edge", "Нижняя кромка",
                      EdgeText(pattern.rect_edge_length(), pattern.lower_end(), mark)});
      kept.push_back({"upper_edge", "Верхняя кромка",
                      EdgeText(pattern.round_edge_length(), pattern.upper_end(), mark)});
    } else if (figure.key == "rect_edge") {
      continue;
    } else if (figure.key == "neutral") {
      kept.push_back({"neutral", "По нейтральному слою",
                      "низ — " + EndText(pattern.lower_end(), mark) + "; верх — " +
                          EndText(pattern.upper_end(), mark)});
    } else {
      kept.push_back(std::move(figure));
    }
  }
  figures = std::move(kept);
}

}  // namespace

// The limit is half of the last digit: with two decimals it is 0.005, so −0.004 becomes a plain
// zero before formatting, while −0.006 keeps its sign and reads "-0.01".
std::string FigureNumber(double value, int decimals, char decimal_mark) {
  // A difference that rounds to zero reads "0.00", not "-0.00".
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  return FormatFixed(value, 15, decimals, decimal_mark);
}

std::string Millimetres(double value, char decimal_mark) {
  return FigureNumber(value, kLengthDecimals, decimal_mark);
}

std::vector<std::string> FigureLines(const std::vector<Figure>& figures) {
  std::vector<std::string> lines;
  for (const Figure& figure : figures) lines.push_back(figure.label + ": " + figure.value);
  return lines;
}

// The common rows are built first, then changed in place by key for rounded corners, other ends
// and a cone, and only then are the part rows and the classic comparison added at the end. The
// order of these steps matters, because the later searches by key rely on the rows the earlier
// ones leave.
std::vector<Figure> PatternFigures(const precise::FlatPattern& pattern,
                                   std::optional<bool> automatic_divisions,
                                   const std::optional<ClassicComparison>& classic, char mark) {
  const auto Millimetres = [mark](double value) {
    return FigureNumber(value, kLengthDecimals, mark);
  };
  const auto SquareMetres = [mark](double value) { return SquareMetresText(value, mark); };
  const auto Kilograms = [mark](const precise::Masses& m) { return KilogramsText(m, mark); };
  // "на 0.58 мм больше точной", or "совпадает с точной" within the last printed digit.
  const auto Against = [&Millimetres](double difference) {
    // Agreement is judged on the printed amount, so a difference of 0.004 counts as none and the
    // text never says «на 0.00 мм больше».
    const std::string amount = Millimetres(std::abs(difference));
    if (amount == Millimetres(0)) return std::string("совпадает с точной");
    return "на " + amount + " мм " + (difference > 0 ? "больше" : "меньше") + " точной";
  };
  // "+0.03", "−10.07" (a true minus sign), or "0.00".
  const auto Signed = [&Millimetres](double value) {
    const std::string amount = Millimetres(std::abs(value));
    if (amount == Millimetres(0)) return amount;
    return (value < 0 ? "−" : "+") + amount;
  };

  // The rows are shown in this order. Their keys are also used below to find and replace rows, so
  // a key renamed here must be renamed in those searches and in UseEndsOfAnyKind.
  std::vector<Figure> figures = {
      {"width", "Ширина развертки", Millimetres(pattern.width()) + " мм"},
      {"height", "Высота развертки", Millimetres(pattern.height()) + " мм"},
      {"area", "Площадь развертки", SquareMetres(pattern.area())},
      {"mass", "Масса развертки", Kilograms(pattern.masses())},
      {"blank", "Заготовка",
       Millimetres(pattern.width()) + " × " + Millimetres(pattern.height()) + " мм, " +
           SquareMetres(pattern.blank_area())},
      {"blank_mass", "Масса заготовки", Kilograms(pattern.blank_masses())},
      {"round_edge", "Круглая кромка",
       Millimetres(pattern.round_edge_length()) +
           (pattern.neutral_flat() != 0 ? " мм; π·Dn + 2·F = " : " мм; π·Dn = ") +
           Millimetres(pattern.neutral_circumference()) + " мм, разница " +
           Signed(pattern.round_edge_length() - pattern.neutral_circumference()) + " мм"},
      {"neutral", "По нейтральному слою",
       "Dn " + Millimetres(pattern.neutral_diameter()) + " мм, L1 " +
           Millimetres(pattern.developed_L1()) + " мм, L2 " + Millimetres(pattern.developed_L2()) +
           " мм" +
           (pattern.neutral_corner_radius() != 0
                ? ", r " + Millimetres(pattern.neutral_corner_radius()) + " мм"
                : std::string()) +
           (pattern.neutral_flat() != 0 ? ", F " + Millimetres(pattern.neutral_flat()) + " мм"
                                        : std::string())},
      {"divisions", "Делений на четверть",
       std::to_string(pattern.divisions()) +
           (!automatic_divisions ? ""
            : *automatic_divisions
                ? " (выбрано для точности " + Millimetres(precise::kPrecisionTarget) + " мм)"
                : " (задано)")},
  };
  // A sharp-cornered rectangle's edge is its perimeter exactly; a rounded one's is developed from
  // chords of its corner arcs, so it is reported against the perimeter, beside the round edge.
  if (pattern.neutral_corner_radius() != 0) {
    // The row "round_edge" is in the list at this point, so the position after it is valid. This
    // must come before UseEndsOfAnyKind, which takes that row away; the search would then give the
    // end of the list, and one past it is out of bounds.
    const auto round_edge = std::find_if(figures.begin(), figures.end(),
                                         [](const Figure& f) { return f.key == "round_edge"; });
    figures.insert(round_edge + 1,
                   {"rect_edge", "Прямоугольная кромка",
                    Millimetres(pattern.rect_edge_length()) + " мм; периметр " +
                        Millimetres(pattern.rect_perimeter()) + " мм, разница " +
                        Signed(pattern.rect_edge_length() - pattern.rect_perimeter()) + " мм"});
  }
  const precise::PieceInput& piece = pattern.input();
  // A rectangle below with a round end above keeps the rows as built; any other pair of ends has
  // them reworded.
  if (piece.lower != precise::EndKind::Rect || piece.upper != precise::EndKind::Round) {
    UseEndsOfAnyKind(pattern, mark, figures);
  }
  // A right cone is marked out with a trammel: its sector's two radii, angle and chord.
  if (const auto& sector = pattern.cone_sector()) {
    // The row is searched for afresh because the insertion and the rebuilding above invalidate
    // earlier iterators. UseEndsOfAnyKind keeps a row with this key, so the search succeeds for
    // either kind of list.
    const auto neutral = std::find_if(figures.begin(), figures.end(),
                                      [](const Figure& f) { return f.key == "neutral"; });
    figures.insert(neutral + 1,
                   {"cone_sector", "Сектор по нейтральному слою",
                    "R " + Millimetres(sector->R) + " мм, r " + Millimetres(sector->r) +
                        " мм, угол " + FigureNumber(sector->angle, 2, mark) + "°, хорда " +
                        Millimetres(sector->chord) + " мм"});
  }
  AddPartFigures(pattern, mark, figures);
  if (classic) {
    // When the classic pattern was rejected only the reason is printed, and its sizes and
    // differences are not read.
    if (classic->rejection) {
      figures.push_back(
          {"classic", "Классическая развертка", "не строится: " + *classic->rejection});
    } else {
      figures.push_back({"classic", "Классическая развертка",
                         "ширина " + Millimetres(classic->classic_width) + " мм, " +
                             Against(classic->width_difference) + "; высота " +
                             Millimetres(classic->classic_height) + " мм, " +
                             Against(classic->height_difference)});
    }
  }
  return figures;
}

std::string BendLinesLine(const precise::FlatPattern& pattern) {
  // The largest angle is taken over the whole pattern's table and each part's own, so a sharper
  // bend that appears only in a part's table is still reported.
  double largest = precise::LargestBendAngle(pattern.bend_table());
  for (const precise::PatternPart& part : pattern.parts()) {
    largest = std::max(largest, precise::LargestBendAngle(part.bend_table));
  }
  const std::string reached = FormatNumber(largest, 2) + "°";
  // Here the count is of all rows in the whole pattern's bend table, whereas the line further down
  // counts bends per quarter.
  if (precise::BendsAreTheCornerEdges(pattern.input())) {
    return "Линий гиба: " + std::to_string(pattern.bend_table().size()) +
           " (ребра углов), наибольший угол гиба " + reached;
  }
  std::string line = "Линий гиба на четверть: " + std::to_string(pattern.bends());
  // The angle reached is added only when a limit was asked for. The limit is written with up to
  // three decimals and the angle reached with up to two, so a limit of 7.125 keeps its last digit.
  if (const auto& most = pattern.input().max_bend_angle) {
    line += " (выбрано для угла гиба не больше " + FormatNumber(*most, 3) + "°; наибольший " +
            reached + ")";
  }
  return line;
}
