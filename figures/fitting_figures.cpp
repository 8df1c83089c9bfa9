// The caption and the summary of a fitting.
#include "fitting_figures.h"

#include <algorithm>
#include <numbers>

#include "elbow_fields.h"
#include "pattern_figures.h"

namespace {

// The switch has no default: a role without a case of its own falls through to PIECE, so a new
// role needs a line here to get its own ASCII label.
const char* AsciiRole(precise::PieceRole role) {
  switch (role) {
    case precise::PieceRole::End:
      return "END";
    case precise::PieceRole::Gore:
      return "GORE";
    case precise::PieceRole::Straight:
      return "STRAIGHT";
    case precise::PieceRole::Cheek:
      return "CHEEK";
    case precise::PieceRole::Throat:
      return "THROAT";
    case precise::PieceRole::Heel:
      return "HEEL";
    case precise::PieceRole::Branch:
      return "BRANCH";
    case precise::PieceRole::Hole:
      return "HOLE";
    case precise::PieceRole::Main:
      return "MAIN";
  }
  return "PIECE";
}

// A wrapper and a straight are one length; every other piece is longer at the heel than at the
// throat.
template <typename Millimetres>
std::string LengthsText(const precise::FittingPiece& piece, Millimetres mm) {
  // heel_length stands for the one length here. The caller's mm supplies the unit and the decimal
  // mark, so this text adds neither.
  if (piece.role == precise::PieceRole::Throat || piece.role == precise::PieceRole::Heel ||
      piece.role == precise::PieceRole::Straight) {
    return "длина " + mm(piece.heel_length);
  }
  return "по спинке " + mm(piece.heel_length) + ", по горловине " + mm(piece.throat_length);
}

// "Врезка Ø150 в Ø300, 90°, L 300, S 0.7", the offset and the sizes' reference when given; in
// ASCII "BRANCH D150 ON D300 A90 L300 S0.7".
std::string BranchCaption(const precise::BranchInput& in, CaptionScript script) {
  // Sizes taken by the classic reference are the unmarked case; any other reference is named at
  // the end of the caption, so that equal numbers measured differently don't read as the same
  // branch.
  const bool reference = in.reference != precise::DimensionReference::Classic;
  if (script == CaptionScript::Ascii) {
    // A zero offset leaves no trace; an offset of 20 puts " E20" between the length and the
    // thickness. Each optional part brings its own leading space.
    return "BRANCH D" + FormatNumber(in.D, 2) + " ON D" + FormatNumber(in.main_D, 2) + " A" +
           FormatNumber(in.angle, 2) + " L" + FormatNumber(in.length, 2) +
           (in.offset != 0 ? " E" + FormatNumber(in.offset, 2) : "") + " S" +
           FormatNumber(in.S, 2) +
           (reference ? std::string(" D ") + precise::ReferenceNameOf(in.reference) : "");
  }
  return "Врезка Ø" + FormatNumber(in.D, 2) + " в Ø" + FormatNumber(in.main_D, 2) + ", " +
         FormatNumber(in.angle, 2) + "°, L " + FormatNumber(in.length, 2) +
         (in.offset != 0 ? ", смещение " + FormatNumber(in.offset, 2) : "") + ", S " +
         FormatNumber(in.S, 2) +
         (reference ? std::string(", D ") + precise::ReferenceNameOf(in.reference) : "");
}

// The first piece with the role, or null when the fitting has none. The pointer leads into
// fitting.pieces, so it lasts only as long as that vector stays unchanged.
const precise::FittingPiece* PieceOf(const precise::Fitting& fitting, precise::PieceRole role) {
  for (const precise::FittingPiece& piece : fitting.pieces) {
    if (piece.role == role) return &piece;
  }
  return nullptr;
}

std::vector<std::string> BranchSummaryLines(const precise::Fitting& fitting, char mark) {
  const precise::BranchInput& in = fitting.branch;
  const auto mm = [mark](double value) { return Millimetres(value, mark) + " мм"; };
  std::vector<std::string> lines;
  lines.push_back(FittingCaption(fitting));
  lines.push_back("По нейтральному слою: врезка Dn " + mm(fitting.neutral_diameter) +
                  " (окружность " + mm(std::numbers::pi * fitting.neutral_diameter) +
                  "), магистраль Dn " + mm(fitting.main_neutral_diameter));
  // A branch fitting must hold a Branch piece, since the result is dereferenced at once; its heel
  // and throat lengths are the longest and shortest generatrix.
  const precise::FittingPiece& branch = *PieceOf(fitting, precise::PieceRole::Branch);
  lines.push_back("Образующие врезки: самая длинная " + mm(branch.heel_length) +
                  ", самая короткая " + mm(branch.throat_length) + "; шов " +
                  precise::ElbowSeamName(in.seam));
  // One positive allowance is enough to add the cut sizes to the lines below. A branch has a
  // single joint allowance, where an elbow has one for each of two edges.
  const bool allowances =
      in.seam_allowance[0] > 0 || in.seam_allowance[1] > 0 || in.joint_allowance > 0;
  double cut_area = 0;
  double blank_area = 0;
  for (const precise::FittingPiece& piece : fitting.pieces) {
    const precise::FlatPattern& p = piece.pattern;
    const precise::PatternPart& part = p.parts().front();
    // The hole is metal taken away: its mass is reported as removed, and the continue keeps it out
    // of both totals.
    if (piece.role == precise::PieceRole::Hole) {
      lines.push_back("Отверстие в магистрали: вдоль " + mm(fitting.hole_along) +
                      ", по окружности " + mm(fitting.hole_around) + ", площадь " +
                      SquareMetresText(p.area(), mark) + "; вырезается металла " +
                      KilogramsText(part.cut_masses, mark));
      // The hole's pattern is drawn in the coordinates of the main's development, so its bounds
      // serve directly as the marking-out position: x from the seam, y along the pipe. The zero of
      // y is the main's end when its length is given, otherwise the branch's axis.
      const precise::Bounds& b = p.bounds();
      lines.push_back("  на развертке магистрали от шва (снизу) " + mm(b.min_x) + " – " +
                      mm(b.max_x) + ", вдоль " + mm(b.min_y) + " – " + mm(b.max_y) +
                      (in.main_length ? " от ее торца" : " от оси врезки"));
      continue;
    }
    std::string name = precise::PieceRoleLabel(piece.role);
    lines.push_back(name + ": развертка " + Millimetres(p.width(), mark) + " × " +
                    Millimetres(p.height(), mark) + " мм");
    std::string areas = "  площадь " + SquareMetresText(p.area(), mark) +
                        (piece.role == precise::PieceRole::Main ? " за вычетом отверстия" : "");
    if (allowances) {
      areas += ", с припусками " + SquareMetresText(part.cut_area, mark) + " (" +
               Millimetres(part.width(), mark) + " × " + Millimetres(part.height(), mark) + " мм)";
    }
    lines.push_back(areas + "; масса " + KilogramsText(part.cut_masses, mark));
    // Totals take the cut area, allowances included, and count each piece once.
    cut_area += part.cut_area;
    blank_area += part.blank_area();
  }
  // The joint total is printed only when a main length is given; the line for the blanks follows
  // in either case.
  if (in.main_length) {
    lines.push_back("Врезка с магистралью: площадь " + SquareMetresText(cut_area, mark) +
                    "; масса " + KilogramsText(precise::MassesOf(cut_area, in.S), mark));
  }
  lines.push_back("Заготовки: " + SquareMetresText(blank_area, mark) + ", масса " +
                  KilogramsText(precise::MassesOf(blank_area, in.S), mark));
  return lines;
}

}  // namespace

// The order of the tests matters: a branch keeps its data in fitting.branch and must leave before
// fitting.input is read. Then the rectangular shape is split off, then the round offset; any other
// kind is captioned as a round elbow. The ASCII form also becomes the file name, so changing it
// renames the exported files.
std::string FittingCaption(const precise::Fitting& fitting, CaptionScript script) {
  if (fitting.kind == "branch") return BranchCaption(fitting.branch, script);
  const precise::ElbowInput& in = fitting.input;
  const bool reference = in.reference != precise::DimensionReference::Classic;
  // Carries its own leading separator and is empty for classic sizes, so it can be appended
  // unconditionally. The round elbow doesn't use it, because it puts a D before the reference's
  // name.
  const std::string taken = reference ? std::string(script == CaptionScript::Ascii ? " " : ", ") +
                                            precise::ReferenceNameOf(in.reference)
                                      : "";
  if (in.shape == precise::ElbowShape::Rect) {
    const bool ascii = script == CaptionScript::Ascii;
    const std::string by = ascii ? " x " : " × ";
    const std::string sep = ascii ? " " : ", ";
    // size already ends with a separator, so the next part follows directly. With W 400, B 200,
    // radius 150, 90° and S 0.7 the elbow reads "ELBOW 400 x 200 R150 A90 S0.7" in ASCII and
    // "Колено 400 × 200, R 150, 90°, S 0.7" otherwise.
    const std::string size = FormatNumber(in.W, 2) + by + FormatNumber(in.B, 2) + sep;
    const std::string radius = "R" + std::string(ascii ? "" : " ") + FormatNumber(in.radius, 2);
    const std::string thickness = "S" + std::string(ascii ? "" : " ") + FormatNumber(in.S, 2);
    // An offset is identified by its offset and length; the angle of its elbows is left to the
    // summary.
    if (fitting.kind == "offset") {
      return (ascii ? "OFFSET " : "Утка ") + size + (ascii ? "O" : "смещение ") +
             FormatNumber(fitting.offset, 2) + sep + (ascii ? "L" : "длина ") +
             FormatNumber(fitting.length, 2) + sep + radius + sep + thickness + taken;
    }
    return (ascii ? "ELBOW " : "Колено ") + size + radius + sep +
           (ascii ? "A" + FormatNumber(in.angle, 2) : FormatNumber(in.angle, 2) + "°") + sep +
           thickness + taken;
  }
  // The number of pieces is that of one elbow, not of the whole offset, which has two.
  if (fitting.kind == "offset") {
    if (script == CaptionScript::Ascii) {
      return "OFFSET D" + FormatNumber(in.D, 2) + " O" + FormatNumber(fitting.offset, 2) + " L" +
             FormatNumber(fitting.length, 2) + " R" + FormatNumber(in.radius, 2) + " N" +
             std::to_string(in.pieces) + " S" + FormatNumber(in.S, 2) + taken;
    }
    return "Утка Ø" + FormatNumber(in.D, 2) + ", смещение " + FormatNumber(fitting.offset, 2) +
           ", длина " + FormatNumber(fitting.length, 2) + ", R " + FormatNumber(in.radius, 2) +
           ", частей в колене " + std::to_string(in.pieces) + ", S " + FormatNumber(in.S, 2) +
           taken;
  }
  if (script == CaptionScript::Ascii) {
    return "ELBOW D" + FormatNumber(in.D, 2) + " R" + FormatNumber(in.radius, 2) + " A" +
           FormatNumber(in.angle, 2) + " N" + std::to_string(in.pieces) + " S" +
           FormatNumber(in.S, 2) +
           (reference ? std::string(" D ") + precise::ReferenceNameOf(in.reference) : "");
  }
  return "Колено Ø" + FormatNumber(in.D, 2) + ", R " + FormatNumber(in.radius, 2) + ", " +
         FormatNumber(in.angle, 2) + "°, частей " + std::to_string(in.pieces) + ", S " +
         FormatNumber(in.S, 2) +
         (reference ? std::string(", D ") + precise::ReferenceNameOf(in.reference) : "");
}

// The count is part of the label, as in "GORE x3"; the ASCII form uses a plain letter x because ×
// lies outside ASCII.
std::string FittingPieceLabel(const precise::FittingPiece& piece, CaptionScript script) {
  if (script == CaptionScript::Ascii) {
    return std::string(AsciiRole(piece.role)) + " x" + std::to_string(piece.count);
  }
  return std::string(precise::PieceRoleLabel(piece.role)) + " ×" + std::to_string(piece.count);
}

// Two different counts: the pieces within one strip, then how many such strips are cut.
std::string FittingStripLabel(const precise::ElbowStrip& strip, CaptionScript script) {
  if (script == CaptionScript::Ascii) {
    return "STRIP OF " + std::to_string(strip.pieces) + " x" + std::to_string(strip.count);
  }
  return "Полоса из " + std::to_string(strip.pieces) + " частей ×" + std::to_string(strip.count);
}

// The mark is the decimal separator of the figures below; the caption is built without it, so its
// numbers don't follow the mark.
std::vector<std::string> FittingSummaryLines(const precise::Fitting& fitting, char mark) {
  if (fitting.kind == "branch") return BranchSummaryLines(fitting, mark);
  const precise::ElbowInput& in = fitting.input;
  const auto mm = [mark](double value) { return Millimetres(value, mark) + " мм"; };
  std::vector<std::string> lines;
  lines.push_back(FittingCaption(fitting));
  const bool rect = in.shape == precise::ElbowShape::Rect;
  if (rect) {
    // The radius runs to the middle of the width, so the cheek's two arcs lie half the neutral
    // width either side of it: radius 300 with a neutral width of 200 gives 200 and 400.
    lines.push_back("По нейтральному слою: W " + mm(fitting.neutral_width) + ", B " +
                    mm(fitting.neutral_depth) + "; радиусы боковин " +
                    mm(in.radius - fitting.neutral_width / 2) + " и " +
                    mm(in.radius + fitting.neutral_width / 2));
  } else {
    lines.push_back("По нейтральному слою: Dn " + mm(fitting.neutral_diameter) +
                    ", длина окружности " + mm(std::numbers::pi * fitting.neutral_diameter));
  }
  if (fitting.kind == "offset") {
    // This is fitting.angle, the angle of each of the two elbows, and not the angle in the input.
    lines.push_back("Два колена по " + FigureNumber(fitting.angle, 4, mark) +
                    "°, прямой участок между ними " + mm(fitting.straight));
  }
  if (!rect) {
    // Each end piece counts as half a gore, so a 90° elbow of 5 pieces spans three whole gores and
    // two halves, four in all, at 22.5° each.
    lines.push_back("Угол звена: " + FigureNumber(fitting.gore_angle, 4, mark) +
                    "°; торцевые части — по половине звена");
    lines.push_back(std::string("Шов: ") + precise::ElbowSeamName(in.seam) +
                    (in.alternate ? ", у каждой второй части с противоположной стороны" : ""));
  }
  const bool allowances = in.seam_allowance[0] > 0 || in.seam_allowance[1] > 0 ||
                          in.joint_allowance[0] > 0 || in.joint_allowance[1] > 0;
  // Three sums over all pieces: net area, area with allowances and area of the blanks. Each is
  // multiplied by the piece's count, so a piece of 0.1 m² cut three times adds 0.3.
  double area = 0;
  double cut_area = 0;
  double blank_area = 0;
  int count = 0;
  for (const precise::FittingPiece& piece : fitting.pieces) {
    const precise::FlatPattern& p = piece.pattern;
    const precise::PatternPart& part = p.parts().front();
    const std::string name = FittingPieceLabel(piece);
    lines.push_back(name + ": развертка " + Millimetres(p.width(), mark) + " × " +
                    Millimetres(p.height(), mark) + " мм, " + LengthsText(piece, mm));
    std::string areas = "  площадь " + SquareMetresText(p.area(), mark);
    if (allowances) {
      areas += ", с припусками " + SquareMetresText(part.cut_area, mark) + " (" +
               Millimetres(part.width(), mark) + " × " + Millimetres(part.height(), mark) + " мм)";
    }
    // These figures are for one piece, although the label above them shows the count; only the
    // totals multiply by it.
    lines.push_back(areas + "; масса " + KilogramsText(part.cut_masses, mark));
    area += piece.count * p.area();
    cut_area += piece.count * part.cut_area;
    blank_area += piece.count * part.blank_area();
    count += piece.count;
  }
  // The mass comes from the cut area, since the allowances are metal too, and is worked out from
  // the summed area rather than added up from the printed masses, which would gather their
  // rounding.
  lines.push_back("Всего частей " + std::to_string(count) + ": площадь " +
                  SquareMetresText(area, mark) +
                  (allowances ? ", с припусками " + SquareMetresText(cut_area, mark) : "") +
                  "; масса " + KilogramsText(precise::MassesOf(cut_area, in.S), mark));
  lines.push_back("Заготовки: " + SquareMetresText(blank_area, mark) + ", масса " +
                  KilogramsText(precise::MassesOf(blank_area, in.S), mark));
  // Not every fitting has a strip; without one the summary ends with the blanks. The number of
  // strips is named only when it is more than one.
  if (const std::optional<precise::ElbowStrip> strip = precise::StripOf(fitting)) {
    lines.push_back("Полоса: все " + std::to_string(strip->pieces) +
                    " частей подряд, общие кромки соседей — один рез: " +
                    Millimetres(strip->width, mark) + " × " + Millimetres(strip->height, mark) +
                    " мм" + (strip->count > 1 ? ", полос " + std::to_string(strip->count) : ""));
  }
  return lines;
}

// "ELBOW D300 R300 A90 N5 S0.7" becomes "ELBOW_D300_R300_A90_N5_S0.7". The decimal point stays, so
// an extension has to be appended: replacing the suffix would cut off the end of the thickness.
std::string FittingFileStem(const precise::Fitting& fitting) {
  std::string stem = FittingCaption(fitting, CaptionScript::Ascii);
  std::replace(stem.begin(), stem.end(), ' ', '_');
  return stem;
}
