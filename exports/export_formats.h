// The file formats a precise pattern is written in, one row each, as the piece's fields and the
// papers are: the window's buttons, kvel-razv general's options and batch's switches all walk this
// table, so a new format is one row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "csv_style.h"
#include "drawing_layout.h"
#include "dxf_export.h"
#include "flat_pattern.h"
#include "pattern_exports.h"

namespace exports {

// What a file is made from: the pattern, its drawing laid out once for every file of a call, and
// the choices of the formats that take one.
struct ExportInput {
  const precise::FlatPattern& pattern;
  const DrawingLayout& layout;
  Paper paper = Paper::A4;                     // the PDF template's
  DxfCurves curves = DxfCurves::Arcs;          // the DXF's round edge
  const TemplateProgress* progress = nullptr;  // told how far the template got; may stop it
  CsvStyle csv_style = {};                     // the shop tables'
};

struct ExportFormatRow {
  ExportFormat format;
  const char* name;       // "DXF"
  const char* extension;  // "dxf", without the dot
  const char* option;     // "--dxf": general's option of a file, batch's switch
  // The window's button, its name for the tests and its file dialog; no button when null.
  const char* save_label;
  const char* save_title;
  const char* save_filter;
  const char* batch_help;  // batch's line after its switch
  bool needs_gui;          // drawn with Qt's GUI module: EnsureGuiApplication first
  bool takes_paper;        // a template of sheets: --paper, --many-sheets, the window's paper
  bool takes_curves;       // --dxf-lines
  // The whole file, or the reason it could not be made (Russian, naming the path).
  struct Bytes {
    std::optional<std::string> bytes;
    std::string failure;
  };
  Bytes (*make)(const ExportInput& input, const std::string& path);
};

extern const std::array<ExportFormatRow, 7> kExportFormats;

const ExportFormatRow& FormatRow(ExportFormat format);

// The format as a window's tick and its help name it: "DXF", «Таблица гибов».
const char* FormatTickLabel(const ExportFormatRow& row);

// The window's button name of a format: "saveDxf".
std::string SaveButtonName(const ExportFormatRow& row);

// Why the row's file is not written for the input as it stands, asked before it is drawn: a
// template's refusal (RefuseTemplate of the input's layout and paper); nothing for the other
// formats. A front end adds its own way to insist to an insistable refusal, or draws anyway.
std::optional<TemplateRefusal> RefuseExport(const ExportFormatRow& row, const ExportInput& input);

// The whole file of one format, or the reason it could not be made. Refuses only what no user
// may insist on (RefuseExport's refusal that is not insistable): a caller refuses a folded
// pattern first (RefuseFoldedPattern) and asks RefuseExport.
ExportFormatRow::Bytes MakeExport(const ExportFormatRow& row, const ExportInput& input,
                                  const std::string& path);

// Refuses a folded pattern, makes the file and writes it through a temporary file and a rename.
// Returns nothing on success, else a Russian message naming the file and the reason. A format
// that needs Qt's GUI module gets an offscreen application for the call when the process has none.
std::optional<std::string> SaveExport(const ExportFormatRow& row, const ExportInput& input,
                                      const std::string& path);

// The whole file of one format (paper: the PDF template's; curves: the DXF's round edge). Empty
// only when the file could not be made.
std::string ExportBytes(const precise::FlatPattern& pattern, ExportFormat format, Paper paper,
                        DxfCurves curves = DxfCurves::Arcs);

// Each is SaveExport of its format's row: refuses a folded pattern (a message, nothing written)
// and writes through a temporary file and a rename. Returns nothing on success, else a Russian
// message naming the file and the system's reason. SVG and PDF make an offscreen Qt GUI
// application for the call when the process has none; a caller exporting many files keeps one
// with EnsureGuiApplication instead.
std::optional<std::string> SaveSvg(const precise::FlatPattern& pattern, const std::string& path);
// progress: as PaintTemplate takes it; stopped, the template is not written and the message says
// so.
std::optional<std::string> SavePdf(const precise::FlatPattern& pattern, const std::string& path,
                                   Paper paper, const TemplateProgress& progress = {});

}  // namespace exports
