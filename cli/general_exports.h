// The export options of kvel-razv general (a file option per row of the format table, --dxf-lines,
// --paper and --many-sheets), the check both commands make of the options that belong to one
// format, and writing the files of one call all or none.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "command_line.h"
#include "export_formats.h"
#include "flat_pattern.h"
#include "pattern_exports.h"

// A file path that means the standard output.
inline constexpr const char* kStandardOutput = "-";

// The option that asks for a template of any number of sheets.
inline constexpr const char* kManySheetsOption = "--many-sheets";
// The option that keeps the DXF's round edge as straight segments.
inline constexpr const char* kDxfLinesOption = "--dxf-lines";
// The option that names the shop tables' CSV style.
inline constexpr const char* kCsvStyleOption = "--csv-style";

// One file asked for.
struct ExportTarget {
  const exports::ExportFormatRow* row;
  std::string path;
};

struct ExportRequest {
  std::vector<ExportTarget> targets;    // in the order of the format table
  std::optional<exports::Paper> paper;  // default A4
  bool many_sheets = false;             // a template of more than kMaxTemplateSheets is wanted
  bool dxf_lines = false;               // the round edge as lines, not arcs
  exports::CsvStyle csv_style;          // the shop tables'; the locale's unless named

  bool Asks(exports::ExportFormat format) const;
};

// Throws UsageError for --paper or --many-sheets without the template, or --dxf-lines without the
// DXF. asks: whether the call asks for a file of the format.
void CheckFormatOptions(const CommandOptions& options,
                        const std::function<bool(exports::ExportFormat)>& asks);

// The request the options make. Throws UsageError for an empty file name, an unknown paper or
// CSV style, an option without its format (CheckFormatOptions; --csv-style without a shop table),
// or one file named twice (the standard output too).
ExportRequest ReadExportRequest(const CommandOptions& options);

// The paper named by --paper; throws UsageError naming the sizes for any other name.
exports::Paper PaperOption(const std::string& name);

// Whether one of the files goes to the standard output.
bool WritesToStandardOutput(const ExportRequest& request);

// Writes every file asked for, all or none: a folded pattern is refused, so is a template of too
// many sheets unless the request insists, every target is checked before any is written, and a
// failure removes what this call wrote. The file named "-" goes to out. False, with the file and
// the reason on err, when anything failed.
// `also`: files made beforehand (the piece file) written with them, all or none.
bool WriteExports(const precise::FlatPattern& pattern, const ExportRequest& request,
                  std::ostream& out, std::ostream& err, const std::vector<FileToWrite>& also = {});

// The files of the targets as `make` makes them (its failure, or a file it cannot make, said on
// err), with `also`, written all or none: every target checked first, the standard output
// written first, the rest through temporary files and renames. False when anything failed.
bool WriteMadeFiles(const std::vector<ExportTarget>& targets,
                    const std::function<exports::ExportFormatRow::Bytes(const ExportTarget&)>& make,
                    std::ostream& out, std::ostream& err,
                    const std::vector<FileToWrite>& also = {});
