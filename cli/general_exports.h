// The export options of kvel-razv general: --dxf, --dxf-lines, --svg, --pdf, --paper, --stl and
// --step, and
// writing the files of one call all or none.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "flat_pattern.h"
#include "pattern_exports.h"

// A file path that means the standard output.
inline constexpr const char* kStandardOutput = "-";

struct ExportRequest {
  std::optional<std::string> dxf;
  std::optional<std::string> svg;
  std::optional<std::string> pdf;
  std::optional<exports::Paper> paper;  // default A4
  bool many_sheets = false;             // a template of more than kMaxTemplateSheets is wanted
  std::optional<std::string> stl;
  std::optional<std::string> step;
  std::optional<std::string> bend_table;     // CSV
  std::optional<std::string> marking_table;  // CSV
  bool dxf_lines = false;  // the round edge as lines, not arcs
};

// The option that asks for a template of any number of sheets.
inline constexpr const char* kManySheetsOption = "--many-sheets";
// The option that keeps the DXF's round edge as straight segments.
inline constexpr const char* kDxfLinesOption = "--dxf-lines";

enum class ExportKind { Dxf, Svg, Pdf, Stl, Step, BendTable, MarkingTable };

struct ExportTarget {
  ExportKind kind;
  const char* option;  // "--dxf"
  std::string path;
};

// The options that name a file, with what they write.
struct FileOption {
  const char* option;
  ExportKind kind;
};
inline constexpr FileOption kFileOptions[] = {
    {"--dxf", ExportKind::Dxf}, {"--svg", ExportKind::Svg},   {"--pdf", ExportKind::Pdf},
    {"--stl", ExportKind::Stl}, {"--step", ExportKind::Step},
    {"--bend-table", ExportKind::BendTable}, {"--marking-table", ExportKind::MarkingTable},
};

// The request the options --dxf, --dxf-lines, --svg, --pdf, --paper, --many-sheets, --stl and
// --step make. Throws UsageError for an empty file name, an unknown paper, a paper without a PDF,
// --dxf-lines without a DXF, or one file named twice (the standard output too).
ExportRequest ReadExportRequest(const CommandOptions& options);

// The paper named by --paper; throws UsageError naming the sizes for any other name.
exports::Paper PaperOption(const std::string& name);

// Why a template is not drawn (exports::TooManySheets) and how to insist, for the command line.
std::optional<std::string> TooManySheetsForCommand(const precise::FlatPattern& pattern,
                                                   exports::Paper paper);

// The files asked for, in the order of kFileOptions.
std::vector<ExportTarget> ExportTargets(const ExportRequest& request);

// Whether one of the files goes to the standard output.
bool WritesToStandardOutput(const ExportRequest& request);

// Writes every file asked for, all or none: a folded pattern is refused, so is a template of too
// many sheets unless the request insists, every target is checked before any is written, and a
// failure removes what this call wrote. The file named "-" goes to out. False, with the file and the reason on err, when anything failed.
bool WriteExports(const precise::FlatPattern& pattern, const ExportRequest& request,
                  std::ostream& out, std::ostream& err);
