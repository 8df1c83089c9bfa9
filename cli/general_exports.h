// The export options of kvel-razv general: --dxf, --svg, --pdf, --paper, --stl and --step, and
// writing the files.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flat_pattern.h"
#include "pattern_exports.h"

struct ExportRequest {
  std::optional<std::string> dxf;
  std::optional<std::string> svg;
  std::optional<std::string> pdf;
  std::optional<exports::Paper> paper;  // default A4
  std::optional<std::string> stl;
  std::optional<std::string> step;
  bool dxf_lines = false;  // the round edge as lines, not arcs
};

enum class ExportOption { NotOne, Taken, Invalid };

// Takes the option at args[i] and its value into the request, moving i to the value (--dxf-lines
// has none). Invalid for an export option without a value or with an unknown paper; NotOne for
// any other option.
ExportOption TakeExportOption(const std::vector<std::string>& args, std::size_t& i,
                              ExportRequest& request);

// A paper size given for no PDF, or --dxf-lines for no DXF: a mistake worth a usage message rather
// than silence.
bool PaperWithoutPdf(const ExportRequest& request);
bool DxfLinesWithoutDxf(const ExportRequest& request);

// Writes every file asked for, each on its own: a failure is reported on err (the file and the
// reason) and the others are still written. False when any failed.
bool WriteExports(const precise::FlatPattern& pattern, const ExportRequest& request,
                  std::ostream& err);
