// The exports of a precise pattern for the shop floor, as the window, the command line and batch
// work call them: DXF for cutting packages, SVG, and the 1:1 PDF template.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dxf_export.h"
#include <QPageSize>
#include <array>

#include "flat_pattern.h"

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

// Each refuses a folded pattern (a message, nothing written) and writes through a temporary file
// and a rename. Returns nothing on success, else a Russian message naming the file and the
// system's reason. SVG and PDF make an offscreen Qt GUI application for the call when the process
// has none; a caller exporting many files keeps one with EnsureGuiApplication instead.
std::optional<std::string> SaveSvg(const precise::FlatPattern& pattern, const std::string& path);
std::optional<std::string> SavePdf(const precise::FlatPattern& pattern, const std::string& path,
                                   Paper paper);

}  // namespace exports
