// The one wording of a precise pattern's figures: each a name and its value, in Russian. The
// window lists them, the PDF template's overview page and kvel-razv general's summary print them,
// and the results sheet rounds its columns as they do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classic_comparison.h"
#include "flat_pattern.h"

struct Figure {
  std::string key;    // stable name of the row, for the window's controls and the tests
  std::string label;  // "Ширина развертки"
  std::string value;  // "1174.58 мм"
};

// The decimals each kind of figure is given with, on screen, on paper and in the results sheet.
inline constexpr int kLengthDecimals = 2;            // millimetres
inline constexpr int kAreaDecimals = 4;              // square metres
inline constexpr int kSquareMillimetreDecimals = 0;  // the results sheet's area, in mm²
inline constexpr int kMassDecimals = 3;              // kilograms

// Width, height, area, the masses, the blank, the round edge against π·Dn (and a rounded
// rectangle's edge against its perimeter) and the divisions used
// (automatic_divisions: whether the engine chose them, said when known); for a pattern in parts,
// with allowances or checked against a sheet, the seams, each part (size, areas, copies, whether
// it fits the sheet) and its masses, the totals and the sheet's verdict; then the classic
// comparison when given.
// decimal_mark: the window's separator, or a full stop for files and the command line.
std::vector<Figure> PatternFigures(const precise::FlatPattern& pattern,
                                   std::optional<bool> automatic_divisions,
                                   const std::optional<ClassicComparison>& classic,
                                   char decimal_mark = '.');

// "Ширина развертки: 1174.58 мм", one line for each figure.
std::vector<std::string> FigureLines(const std::vector<Figure>& figures);

// The bend lines as the piece has them: "Линий гиба на четверть: 4", with the largest bend angle
// asked for and reached when one was; a piece between rectangles with sharp corners has its four
// corner edges, "Линий гиба: 4 (ребра углов), наибольший угол гиба 88.88°". Numbers with a full
// stop, as the command line and the template print them.
std::string BendLinesLine(const precise::FlatPattern& pattern);

// A figure's number with exactly `decimals` digits after the mark; one that rounds to zero reads
// "0.00", not "-0.00".
std::string FigureNumber(double value, int decimals, char decimal_mark = '.');

// An area in square metres with kAreaDecimals ("0.4241 кв. м"), or below a ten-thousandth of one
// in square millimetres.
std::string SquareMetresText(double square_millimetres, char decimal_mark = '.');

// "сталь 2.331, алюминий 0.805, медь 2.613 кг".
std::string KilogramsText(const precise::Masses& masses, char decimal_mark = '.');

// Millimetres with two decimals, as the classic report gives its lengths: "1174.58".
std::string Millimetres(double value, char decimal_mark = '.');
