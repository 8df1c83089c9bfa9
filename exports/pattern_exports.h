// The exports of a precise pattern for the shop floor, as the window, the command line and batch
// work call them: DXF for cutting packages, SVG, and the 1:1 PDF template.
#pragma once

#include <QPageSize>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "dxf_export.h"
#include "flat_pattern.h"
#include "pdf_template.h"

namespace exports {

// Paper of the PDF template: a sheet size to tile over, or one page fitted to the pattern.
enum class Paper { A4, A3, A2, A1, A0, Fit };

// The papers, one row each in the order the window offers them: the name the command line takes
// (in any letter case), the window's label, and the sheet size (none: one page fitted).
struct PaperRow {
  Paper paper;
  const char* name;
  const char* label;
  std::optional<QPageSize::PageSizeId> size;
};
extern const std::array<PaperRow, 6> kPapers;

// "A4".."A0" and "fit", in any letter case; nothing for any other name.
std::optional<Paper> PaperByName(std::string_view name);

// The sheet size of a paper; nothing for the page fitted to the pattern.
std::optional<QPageSize> PageSizeOf(Paper paper);

// A template of more sheets than this is not drawn unless the user insists: 611 sheets of A4 take
// minutes to draw and hundreds of megabytes, and no one tapes them together.
inline constexpr int kMaxTemplateSheets = 60;

// The sheets the template needs on the paper, the overview page not counted (fit: one page).
// Needs a Qt GUI application.
int TemplateSheets(const precise::FlatPattern& pattern, Paper paper);

// A fitted page larger than this on either side, mm (200 in), is not written: PDF viewers of
// Acrobat's kind open no page past 14,400 units.
inline constexpr double kMaxFitPageSide = 5080;

// What becomes of a template on a paper: drawn, drawn only when the user insists (more than
// kMaxTemplateSheets sheets), or never (a fitted page past kMaxFitPageSide).
enum class TemplateVerdict { Drawn, NeedsInsisting, Refused };

// The one rule every front end and every refusal's suggestions ask: a refusal names only papers
// whose verdict is Drawn. Needs a Qt GUI application.
TemplateVerdict JudgeTemplate(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                              Paper paper);

// Why a template is not drawn as it stands, Russian, without the way to insist, which each front
// end words for itself: a fitted page past kMaxFitPageSide (never drawn; the reason names the tiled
// papers on which it is drawn, failing them the one of fewest sheets, which needs insisting), or
// more than kMaxTemplateSheets sheets (drawn when the user insists; the reason gives the count and
// the papers on which it is drawn, with their counts).
struct TemplateRefusal {
  std::string reason;
  bool insistable = false;  // the verdict is NeedsInsisting
};

// Nothing when the verdict is Drawn. Needs a Qt GUI application.
std::optional<TemplateRefusal> RefuseTemplate(const precise::FlatPattern& pattern,
                                              const DrawingLayout& layout, Paper paper);

// The formats, one row each in export_formats.h.
enum class ExportFormat { Dxf, Svg, Pdf, Stl, Step, BendTable, MarkingTable };

}  // namespace exports
