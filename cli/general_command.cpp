// The precise engine from the command line: read the options, build the FlatPattern, print it.
#include "general_command.h"

#include <cstdio>
#include <optional>

#include "general_exports.h"
#include "number_text.h"
#include "pattern_engine.h"
#include "pattern_json.h"
#include "razv_command.h"

namespace {

const char* const kUsage =
    "Usage: kvel-razv general [--S T] [--H T] [--Dv T] [--L1 T] [--L2 T]\n"
    "                         [--offset-x T] [--offset-y T] [--divisions N] [--bends N] [--json]\n"
    "                         [--dxf FILE] [--svg FILE] [--pdf FILE [--paper P]]\n"
    "\n"
    "Develops a rectangle-to-round transition piece exactly (within 0.05 mm): any rectangle,\n"
    "any circle, the circle's centre offset from the rectangle's. Lengths in millimetres.\n"
    "\n"
    "  --S T          material thickness (default 0.5)\n"
    "  --H T          height between the two sections (default 300)\n"
    "  --Dv T         diameter of the round section, over the outside (default 500)\n"
    "  --L1 T         side of the rectangle along x (default 160)\n"
    "  --L2 T         side of the rectangle along y (default 200)\n"
    "  --offset-x T   the round section's centre from the rectangle's, along L1 (default 0)\n"
    "  --offset-y T   the same along L2 (default 0)\n"
    "  --divisions N  divisions per quarter of the circle, 1 to 4096 and a multiple of the\n"
    "                 bend lines; without it the fewest that meet the precision are chosen\n"
    "  --bends N      bend lines per quarter, 1 to 64 (default 4)\n"
    "  --json         print the whole pattern as one JSON object\n"
    "  --dxf FILE     write the pattern as DXF R12 for cutting: the outline on layer CUT,\n"
    "                 the bend lines on BEND, the labels on TEXT, in millimetres\n"
    "  --svg FILE     write the pattern as SVG at true size (millimetres)\n"
    "  --pdf FILE     write the 1:1 paper template as PDF\n"
    "  --paper P      the template's paper: A4 (default), A3, A2, A1 or A0, tiled, or fit\n"
    "                 for one page the size of the pattern\n"
    "\n"
    "Exit status: 0 done (a folding pattern is printed with a warning), 1 a value rejected,\n"
    "no pattern, a file not written or a folding pattern refused for export, 2 wrong usage.\n";

struct GeneralOptions {
  std::vector<std::pair<precise::PieceField, std::string>> values;  // as typed, in order
  bool json = false;
  bool help = false;
  ExportRequest exports;
};

std::optional<precise::PieceField> FieldOfOption(const std::string& name) {
  using precise::PieceField;
  static const std::pair<const char*, PieceField> kOptions[] = {
      {"--S", PieceField::S},
      {"--H", PieceField::H},
      {"--Dv", PieceField::Dv},
      {"--L1", PieceField::L1},
      {"--L2", PieceField::L2},
      {"--offset-x", PieceField::OffsetX},
      {"--offset-y", PieceField::OffsetY},
      {"--divisions", PieceField::Divisions},
      {"--bends", PieceField::Bends},
  };
  for (const auto& [option, field] : kOptions) {
    if (name == option) return field;
  }
  return std::nullopt;
}

std::optional<GeneralOptions> ParseOptions(const std::vector<std::string>& args) {
  GeneralOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--json") {
      options.json = true;
    } else if (name == "--help") {
      options.help = true;
    } else if (const auto field = FieldOfOption(name); field && i + 1 < args.size()) {
      // The value is taken as it stands, even when it begins with a minus sign.
      options.values.emplace_back(*field, args[++i]);
    } else if (const ExportOption taken = TakeExportOption(args, i, options.exports);
               taken != ExportOption::Taken) {
      return std::nullopt;
    }
  }
  if (PaperWithoutPdf(options.exports)) return std::nullopt;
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
  out << "round edge = " << Figure(p.round_edge_length(), 2) << " mm (pi*Dn = "
      << Figure(p.neutral_circumference(), 2) << " mm)\n";
  out << "divisions = " << p.divisions() << (automatic ? " (automatic)" : "") << ", bends = "
      << p.bends() << '\n';
}

const char* const kFoldWarning =
    "Внимание: развертка накладывается сама на себя и для раскроя непригодна.";

}  // namespace

int RunGeneralCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<GeneralOptions> options = ParseOptions(args);
  if (const auto answer = UsageAnswer(options, kUsage, out, err)) return *answer;
  SetDecimalSeparator('.');
  try {
    const precise::PieceInput piece = PieceOf(*options);
    const precise::FlatPattern pattern = precise::BuildFlatPattern(piece);
    if (options->json) {
      out << precise::PatternJson(pattern) << '\n';
    } else {
      PrintSummary(pattern, piece.divisions == 0, out);
    }
    if (pattern.folds_over()) err << kFoldWarning << '\n';
    return WriteExports(pattern, options->exports, err) ? kExitOk : kExitFailed;
  } catch (const precise::PieceInputError& error) {
    err << error.what() << '\n';
  } catch (const precise::NoPatternError& error) {
    err << error.what() << '\n';
  }
  return kExitFailed;
}
