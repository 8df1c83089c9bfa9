// Summary lines of the parts.
#include "parts_summary.h"

#include <string>

#include "pattern_figures.h"
#include "seam_lines.h"

namespace {

// All three masses go through one decimals constant, so the part lines and the totals line stay in
// the same format.
std::string MassText(const precise::Masses& m) {
  return "сталь " + FigureNumber(m.steel, kMassDecimals) + ", алюминий " +
         FigureNumber(m.aluminium, kMassDecimals) + ", медь " +
         FigureNumber(m.copper, kMassDecimals);
}

}  // namespace

void PrintPartsSummary(const precise::FlatPattern& pattern, std::ostream& out) {
  const auto& parts = pattern.parts();
  const auto& sheet = pattern.input().sheet;
  // A sheet size keeps the summary going even for a single plain part, because the fit verdict
  // still has to be printed.
  if (pattern.single_plain_part() && !sheet) return;
  out << "швы: " << precise::JoinSeamList(pattern.input().seams) << "; частей: " << parts.size()
      << '\n';
  double area = 0, cut_area = 0, blank_area = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const precise::PatternPart& p = parts[i];
    // The index is zero-based and the printed number starts at 1. Areas are held in mm² and
    // divided by 1e6, so 2500000 becomes 2.5 m².
    out << "часть " << i + 1 << " (швы " << p.seam_edges[1].seam << " — " << p.seam_edges[0].seam
        << "): раскрой " << FigureNumber(p.width(), kLengthDecimals) << " x "
        << FigureNumber(p.height(), kLengthDecimals) << " мм; площадь "
        << FigureNumber(p.area / 1e6, kAreaDecimals) << " м2, с припусками "
        << FigureNumber(p.cut_area / 1e6, kAreaDecimals) << " м2";
    // same_as is a zero-based index, so a value of 0 prints as part 1. A part that has it shows
    // this reference and not its copies count.
    if (p.same_as) {
      out << "; как часть " << *p.same_as + 1;
    } else if (p.copies > 1) {
      out << "; x" << p.copies;
    }
    // Three states: no value prints nothing, while true and false each print their verdict.
    if (p.fits_sheet) out << (*p.fits_sheet ? "; на лист помещается" : "; на лист НЕ помещается");
    out << '\n';
    out << "  масса (кг) с припусками: " << MassText(p.cut_masses)
        << "; заготовки: " << MassText(p.blank_masses) << '\n';
    // Each list entry adds its own areas once, including those with same_as; copies does not
    // multiply them.
    area += p.area;
    cut_area += p.cut_area;
    blank_area += p.blank_area();
  }
  // Total masses are computed from the unrounded area sums, so the rounded part masses above may
  // not add up to them exactly.
  const double S = pattern.input().S;
  out << "всего: площадь " << FigureNumber(area / 1e6, kAreaDecimals) << " м2, с припусками "
      << FigureNumber(cut_area / 1e6, kAreaDecimals) << " м2, заготовок "
      << FigureNumber(blank_area / 1e6, kAreaDecimals)
      << " м2; масса (кг) с припусками: " << MassText(precise::MassesOf(cut_area, S))
      << "; заготовок: " << MassText(precise::MassesOf(blank_area, S)) << '\n';
  if (!sheet) return;
  out << "лист " << FigureNumber((*sheet)[0], 0) << " x " << FigureNumber((*sheet)[1], 0) << ": ";
  // Dereferenced without a check: this relies on fits_sheet() holding a value whenever the input
  // has a sheet.
  if (*pattern.fits_sheet()) {
    out << "все части помещаются\n";
  } else if (const auto& suggestion = pattern.sheet_suggestion()) {
    out << "не все части помещаются; поместятся при делении «" << suggestion->preset
        << "» (--seams " << precise::JoinSeamList(suggestion->seams) << ")\n";
  } else {
    out << "не все части помещаются, и ни одно деление на большее число частей не помогает\n";
  }
}
