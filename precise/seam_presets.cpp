// The presets' seam lists.
#include "seam_presets.h"

#include <array>

#include "piece_fields.h"

namespace precise {
namespace {

// Builds the list of seam names for a preset and a side. The side becomes an index into the circle
// of sides, and the list starts there and goes round counter-clockwise. Each row's part count
// equals the number of seams PresetSeams returns for it.
const SeamPresetRow kPresets[] = {
    {SeamPreset::OnePiece, "одна деталь", 1},
    {SeamPreset::Halves, "две половины", 2},
    {SeamPreset::FourAtMiddles, "четыре части по серединам сторон", 4},
    {SeamPreset::FourWithSideTriangles, "четыре части, треугольники двух сторон отдельно", 4},
};

}  // namespace

std::span<const SeamPresetRow> SeamPresets() { return kPresets; }

std::vector<std::string> PresetSeams(SeamPreset preset, Side side) {
  const auto at = [side](int step) { return std::string(SideName(SideAfter(side, step))); };
  switch (preset) {
    case SeamPreset::OnePiece:
      return {at(0)};
    case SeamPreset::Halves:
      return {at(0), at(2)};
    case SeamPreset::FourAtMiddles:
      return {at(0), at(1), at(2), at(3)};
    case SeamPreset::FourWithSideTriangles:
      break;
  }
  // The corners on either side of a side, counter-clockwise: the first where its fan ends.
  const auto corners = [](const std::string& s) -> std::array<std::string, 2> {
    if (s == "x+") return {"x+y-", "x+y+"};
    if (s == "y+") return {"x+y+", "x-y+"};
    if (s == "x-") return {"x-y+", "x-y-"};
    return {"x-y-", "x+y-"};
  };
  std::vector<std::string> seams;
  for (const std::string& s : {at(0), at(2)}) {
    for (const std::string& corner : corners(s)) seams.push_back(corner + "/" + s);
  }
  return seams;
}

bool PresetApplies(SeamPreset preset, const PieceInput& kinds) {
  // The seam lines' own rule, for the preset's lines from any side.
  PieceInput cut = kinds;
  cut.seams = PresetSeams(preset, Side::XMinus);
  return FieldRow(PieceField::Seams).rule(cut, '.').empty();
}

}  // namespace precise
