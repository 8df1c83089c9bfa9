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
      {"neutral", "По нейтральному слою",
       "Dn " + Millimetres(pattern.neutral_diameter()) + " мм, L1 " +
           Millimetres(pattern.developed_L1()) + " мм, L2 " + Millimetres(pattern.developed_L2()) +
           " мм"},
      {"divisions", "Делений на четверть",
       std::to_string(pattern.divisions()) +
           (automatic_divisions
                ? " (выбрано для точности " + Fixed(precise::kPrecisionTarget, 2) + " мм)"
                : " (задано)")},
  };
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
