// The precise engine from the command line: read the options, build the FlatPattern, print it.
#include "general_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "classic_command.h"
#include "general_exports.h"
#include "number_text.h"
#include "pattern_engine.h"
#include "pattern_json.h"
#include "piece_fields.h"

namespace {

const char* const kUsageIntro =
    "Develops a rectangle-to-round transition piece exactly (within 0.05 mm): any rectangle,\n"
    "any circle, the circle's centre offset from the rectangle's. Lengths in millimetres.\n"
    "\n";

const char* const kUsageOutputs =
    "  --json         print the whole pattern as one JSON object\n"
    "  --dxf FILE     write the pattern as DXF R12 for cutting: the outline on layer CUT,\n"
    "                 its round edge in circular arcs, the bend lines on BEND, the labels on\n"
    "                 TEXT, in millimetres\n"
    "  --dxf-lines    the round edge as short lines instead of arcs, for programs that do\n"
    "                 not read polyline bulges\n"
    "  --svg FILE     write the pattern as SVG at true size (millimetres)\n"
    "  --pdf FILE     write the 1:1 paper template as PDF\n"
    "  --paper P      the template's paper: A4 (default), A3, A2, A1 or A0, tiled, or fit\n"
    "                 for one page the size of the pattern\n"
    "  --stl FILE     write the formed piece as binary STL: the sheet of thickness S round\n"
    "                 the neutral surface, a closed solid, in millimetres\n"
    "  --step FILE    write the same solid as STEP (AP214, millimetres) for CAD models\n"
    "\n"
    "Exit status: 0 done (a folding pattern is printed with a warning), 1 a value rejected,\n"
    "no pattern, a file not written or a folding pattern refused for export, 2 wrong usage.\n";

// The usage text: the piece's options come from the field table, each with its default.
std::string Usage() {
  const std::string lead = "Usage: kvel-razv general ";
  std::vector<std::string> words;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    words.push_back(std::string("[") + row.option + " " + row.option_value + "]");
  }
  for (const char* word :
       {"[--json]", "[--dxf FILE [--dxf-lines]] [--svg FILE] [--pdf FILE [--paper P]]",
        "[--stl FILE] [--step FILE]"}) {
    words.emplace_back(word);
  }
  std::string usage = lead;
  std::size_t line_start = 0;
  for (const std::string& word : words) {
    if (usage.size() - line_start + word.size() > 92 && usage.back() != ' ') {
      usage += '\n';
      line_start = usage.size();
      usage += std::string(lead.size(), ' ');
    } else if (usage.back() != ' ') {
      usage += ' ';
    }
    usage += word;
  }
  usage += "\n\n";
  usage += kUsageIntro;
  const std::string indent(17, ' ');
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    std::string head = std::string("  ") + row.option + " " + row.option_value;
    head.resize(std::max(head.size() + 2, indent.size()), ' ');
    std::string help = row.help;
    if (*row.initial != '\0') help += std::string(" (default ") + row.initial + ")";
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1)) {
      help.insert(at + 1, indent);
    }
    usage += head + help + '\n';
  }
  usage += kUsageOutputs;
  return usage;
}

struct GeneralOptions {
  std::vector<std::pair<precise::PieceField, std::string>> values;  // as typed, in order
  bool json = false;
  bool help = false;
  ExportRequest exports;
};

std::optional<GeneralOptions> ParseOptions(const std::vector<std::string>& args) {
  GeneralOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--json") {
      options.json = true;
    } else if (name == "--help") {
      options.help = true;
    } else if (const auto* row = precise::FieldRowOfOption(name); row && i + 1 < args.size()) {
      // The value is taken as it stands, even when it begins with a minus sign.
      options.values.emplace_back(row->field, args[++i]);
    } else if (const ExportOption taken = TakeExportOption(args, i, options.exports);
               taken != ExportOption::Taken) {
      return std::nullopt;
    }
  }
  if (PaperWithoutPdf(options.exports) || DxfLinesWithoutDxf(options.exports)) return std::nullopt;
  return options;
}

precise::PieceInput PieceOf(const GeneralOptions& options) {
  precise::PieceInput piece;
  for (const auto& [field, text] : options.values) {
    precise::ReadPieceField(piece, field, text);
    // 0 would ask for the automatic choice, which is asked for by leaving the option out.
    if (field == precise::PieceField::Divisions && piece.divisions == 0) {
      throw precise::PieceInputError(field, "divisions: делений на четверть должно быть от 1");
    }
  }
  return piece;
}

std::string Figure(double value, int decimals) { return FormatFixed(value, 15, decimals); }

void PrintSummary(const precise::FlatPattern& p, bool automatic, std::ostream& out) {
  const precise::Masses& m = p.masses();
  const precise::Masses& bm = p.blank_masses();
  out << "width = " << Figure(p.width(), 2) << " mm\n";
  out << "height = " << Figure(p.height(), 2) << " mm\n";
  out << "area = " << Figure(p.area() / 1e6, 4) << " m2\n";
  out << "mass (kg): steel " << Figure(m.steel, 3) << ", aluminium " << Figure(m.aluminium, 3)
      << ", copper " << Figure(m.copper, 3) << '\n';
  out << "blank = " << Figure(p.width(), 2) << " x " << Figure(p.height(), 2) << " mm, "
      << Figure(p.blank_area() / 1e6, 4) << " m2; mass (kg): steel " << Figure(bm.steel, 3)
      << ", aluminium " << Figure(bm.aluminium, 3) << ", copper " << Figure(bm.copper, 3) << '\n';
  out << "round edge = " << Figure(p.round_edge_length(), 2)
      << " mm (pi*Dn = " << Figure(p.neutral_circumference(), 2) << " mm)\n";
  out << "divisions = " << p.divisions() << (automatic ? " (automatic)" : "")
      << ", bends = " << p.bends() << '\n';
}

}  // namespace

int RunGeneralCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<GeneralOptions> options = ParseOptions(args);
  const std::string usage = Usage();
  if (const auto answer = UsageAnswer(options, usage.c_str(), out, err)) return *answer;
  SetDecimalSeparator('.');
  try {
    const precise::PieceInput piece = PieceOf(*options);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    if (options->json) {
      out << precise::PatternJson(pattern) << '\n';
    } else {
      PrintSummary(pattern, piece.divisions == 0, out);
    }
    if (pattern.folds_over()) err << precise::kFoldWarning << '\n';
    return WriteExports(pattern, options->exports, err) ? kExitOk : kExitFailed;
  } catch (const precise::PieceInputError& error) {
    err << error.what() << '\n';
  } catch (const precise::NoPatternError& error) {
    err << error.what() << '\n';
  }
  return kExitFailed;
}
