// The files of a fitting of several pieces, as the command line and the window write them: one
// drawing of its distinct pieces (LayOutDrawing of the fitting) in each format a fitting takes.
#pragma once

#include <array>
#include <string>

#include "drawing_layout.h"
#include "export_formats.h"
#include "fitting.h"
#include "pattern_exports.h"
#include "template_text.h"

namespace exports {

// The formats of a fitting, in the order of the format table.
// The bend table is not one of them: FittingExportBytes refuses it by name.
inline constexpr std::array kFittingFormats = {ExportFormat::Dxf,  ExportFormat::Svg,
                                               ExportFormat::Pdf,  ExportFormat::Stl,
                                               ExportFormat::Step, ExportFormat::MarkingTable};

// The choices of the formats that take one.
struct FittingFileChoices {
  DxfCurves curves = DxfCurves::Arcs;  // the DXF's curved edges
  Paper paper = Paper::A4;             // the PDF template's
  bool many_sheets = false;            // a template of more than kMaxTemplateSheets is wanted
  CsvStyle csv_style = {};             // the shop tables'
};

// Whether a fitting is written in the format.
bool FittingTakes(ExportFormat format);

// The whole file of the fitting in one of kFittingFormats: its drawing (curves: the DXF's curved
// edges), its 1:1 template (tiled as a piece's, or on one page), the formed fitting
// (formed_fitting.h) as STL or STEP, each piece its own named solid, or the round pieces' marking
// table. A failure names the file at `path`: a bend table, which no piece of an elbow has (its
// gores and wrappers are rolled, not bent), a rectangular elbow's marking table (its cheeks are
// marked by their radii, its wrappers are rectangles), a template of too many sheets unless
// insisted on. SVG and PDF need a Qt GUI application (EnsureGuiApplication).
ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          DxfCurves curves = DxfCurves::Arcs,
                                          const std::string& path = "");
ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          const FittingFileChoices& choices,
                                          const std::string& path);

// The template's text of a fitting: its caption over each sheet, its summary on the overview,
// the round pieces' marking table (a branch's saddle table) after it.
TemplateText FittingTemplateText(const precise::Fitting& fitting);

// The round pieces' marking table: for each distinct end piece, gore and straight, its lengths
// at each division round the pipe, as a fabricator marks them from a base line (a gore's middle
// line, an end piece's or a straight's square end), to 0.1 mm. Empty for a rectangular elbow.
TextTable FittingMarkingTableText(const precise::Fitting& fitting);

}  // namespace exports
