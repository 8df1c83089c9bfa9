// The figures of a precise pattern, worked out and written for the window.
#include "pattern_figures.h"

#include <cmath>

#include "number_text.h"
#include "pattern_engine.h"

namespace {

constexpr double kSquareMillimetresPerSquareMetre = 1e6;

std::string Fixed(double value, int decimals) {
  // A difference that rounds to zero reads "0.00", not "-0.00".
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  return FormatFixed(value, 15, decimals);
}

std::string SquareMetres(double square_millimetres) {
  return Fixed(square_millimetres / kSquareMillimetresPerSquareMetre, 4) + " кв. м";
}

std::string Kilograms(const precise::Masses& masses) {
  return "сталь " + Fixed(masses.steel, 3) + ", алюминий " + Fixed(masses.aluminium, 3) +
         ", медь " + Fixed(masses.copper, 3) + " кг";
}

// "на 0.58 мм больше точной", or "совпадает с точной" within the last printed digit.
std::string Against(double difference) {
  const std::string amount = Millimetres(std::abs(difference));
  if (amount == Millimetres(0)) return "совпадает с точной";
  return "на " + amount + " мм " + (difference > 0 ? "больше" : "меньше") + " точной";
}

// "+0.03", "−10.07" (a true minus sign), or "0.00".
std::string Signed(double value) {
  const std::string amount = Fixed(std::abs(value), 2);
  if (amount == Fixed(0, 2)) return amount;
  return (value < 0 ? "−" : "+") + amount;
}

// One row per part, the totals and the sheet check, when the pattern is more than today's one
// piece or a sheet is given.
void AddPartFigures(const precise::FlatPattern& pattern, std::vector<Figure>& figures) {
  const auto& parts = pattern.parts();
  const auto& sheet = pattern.input().sheet;
  if (pattern.single_plain_part() && !sheet) return;
  double cut_area = 0;
  double blank_area = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const precise::PatternPart& p = parts[i];
    std::string value = Millimetres(p.width()) + " × " + Millimetres(p.height()) + " мм; " +
                        SquareMetres(p.area) + ", с припусками " + SquareMetres(p.cut_area) + ", " +
                        Kilograms(p.cut_masses);
    if (p.same_as) {
      value += "; как часть " + std::to_string(*p.same_as + 1);
    } else if (p.copies > 1) {
      value += "; ×" + std::to_string(p.copies);
    }
    if (p.fits_sheet) value += *p.fits_sheet ? "; на лист помещается" : "; на лист НЕ помещается";
    figures.push_back({"part" + std::to_string(i + 1),
                       "Часть " + std::to_string(i + 1) + " (" + p.seam_edges[1].seam + " — " +
                           p.seam_edges[0].seam + ")",
                       value});
    cut_area += p.cut_area;
    blank_area += p.blank_area();
  }
  const double S = pattern.input().S;
  figures.push_back({"parts_total", "Всего с припусками",
                     SquareMetres(cut_area) + ", " + Kilograms(precise::MassesOf(cut_area, S)) +
                         "; заготовки " + SquareMetres(blank_area) + ", " +
                         Kilograms(precise::MassesOf(blank_area, S))});
  if (!sheet) return;
  std::string verdict;
  if (*pattern.fits_sheet()) {
    verdict = "все части помещаются";
  } else if (const auto& suggestion = pattern.sheet_suggestion()) {
    verdict = "не все части помещаются; поместятся: " + suggestion->preset;
  } else {
    verdict = "не помещается и при делении на большее число частей";
  }
  figures.push_back(
      {"sheet", "Лист " + Fixed((*sheet)[0], 0) + " × " + Fixed((*sheet)[1], 0), verdict});
}

}  // namespace

std::string Millimetres(double value) { return Fixed(value, 2); }

std::vector<Figure> PatternFigures(const precise::FlatPattern& pattern, bool automatic_divisions,
                                   const std::optional<ClassicComparison>& classic) {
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
           " мм; π·Dn = " + Millimetres(pattern.neutral_circumference()) + " мм, разница " +
           Signed(pattern.round_edge_length() - pattern.neutral_circumference()) + " мм"},
      {"divisions", "Делений на четверть",
       std::to_string(pattern.divisions()) +
           (automatic_divisions
                ? " (выбрано для точности " + Fixed(precise::kPrecisionTarget, 2) + " мм)"
                : " (задано)")},
  };
  AddPartFigures(pattern, figures);
  if (classic) {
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
