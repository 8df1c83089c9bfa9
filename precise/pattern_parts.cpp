// Splitting the ring at the seams and finishing each part.
#include "pattern_parts.h"

#include <algorithm>
#include <utility>

#include "allowance_bands.h"
#include "message_figure.h"
#include "part_development.h"
#include "piece_fields.h"
#include "same_outline.h"
#include "seam_presets.h"

namespace precise {
namespace {

// Parts whose cutting outlines agree this closely are one template.
constexpr double kSameTolerance = 1e-3;  // mm

// Lists one band width per edge of the outline, in the order of shape.edge_kinds, as AddBands
// takes them. The flags of `use` switch the seam, rectangular end and round end allowances in
// turn; an edge whose flag is off gets 0. With seam_allowance 25/7 and use {true, false, false},
// SeamEnd edges get 25, SeamStart edges 7 and the others 0.
std::vector<double> EdgeWidths(const PartShape& shape, const PieceInput& piece,
                               std::array<bool, 3> use) {
  std::vector<double> widths;
  widths.reserve(shape.edge_kinds.size());
  for (const EdgeKind kind : shape.edge_kinds) {
    switch (kind) {
      case EdgeKind::Round:
        widths.push_back(use[2] ? piece.round_allowance : 0);
        break;
      case EdgeKind::Rect:
        widths.push_back(use[1] ? piece.rect_allowance : 0);
        break;
      case EdgeKind::SeamEnd:
        widths.push_back(use[0] ? piece.seam_allowance[0] : 0);
        break;
      case EdgeKind::SeamStart:
        widths.push_back(use[0] ? piece.seam_allowance[1] : 0);
        break;
    }
  }
  return widths;
}

// Names the allowance that alone already makes the bands cross, the seam's first.
[[noreturn]] void RejectBands(const PartShape& shape, const PieceInput& piece, std::size_t part) {
  // The seam is also the answer when no allowance crosses by itself and only their combination
  // does.
  PieceField field = PieceField::SeamAllowance;
  if (AddBands(shape.outline, EdgeWidths(shape, piece, {true, false, false})).clear) {
    if (!AddBands(shape.outline, EdgeWidths(shape, piece, {false, true, false})).clear) {
      field = PieceField::RectAllowance;
    } else if (!AddBands(shape.outline, EdgeWidths(shape, piece, {false, false, true})).clear) {
      field = PieceField::RoundAllowance;
    }
  }
  throw CrossingBands(field, part);
}

// Takes shape and bands by value and moves their vectors into the part. The end seam is paired
// with seam_allowance[0] and the start seam with [1], the same pairing EdgeWidths uses for SeamEnd
// and SeamStart; the two must change together.
PatternPart FinishPart(PartShape shape, Bands bands, const PieceInput& piece,
                       const std::string& end_seam, const std::string& start_seam) {
  PatternPart part;
  part.cut = std::move(bands.cut);
  part.fold_lines = std::move(bands.fold_lines);
  part.seam_edges = {{end_seam, shape.seam_edges[0], piece.seam_allowance[0]},
                     {start_seam, shape.seam_edges[1], piece.seam_allowance[1]}};
  part.outline = std::move(shape.outline);
  part.bend_lines = std::move(shape.bend_lines);
  part.triangles = std::move(shape.triangles);
  part.outline_names = std::move(shape.outline_names);
  part.triangle_corners = std::move(shape.triangle_corners);
  part.bend_table = std::move(shape.bend_table);
  part.cone_apex = shape.apex;
  // The sum must be complete before cut_area and the masses below read it. The absolute value
  // keeps the winding of a triangle from mattering.
  for (const FlatTriangle& t : part.triangles) {
    part.area += std::abs(SignedArea2(t.flat[0], t.flat[1], t.flat[2])) / 2;
  }
  // Without bands the cutting outline is the surface's, and its area the triangles' sum.
  part.cut_area = part.fold_lines.empty() ? part.area : PolygonArea2(part.cut) / 2;
  part.cut_bounds = BoundsOf(part.cut);
  part.masses = MassesOf(part.area, piece.S);
  part.cut_masses = MassesOf(part.cut_area, piece.S);
  part.blank_masses = MassesOf(part.blank_area(), piece.S);
  // Without a sheet fits_sheet stays empty, which SuggestSeams counts as not fitting.
  if (piece.sheet) part.fits_sheet = FitsSheet(part.cut_bounds, *piece.sheet);
  return part;
}

}  // namespace

// Only the exact names count: a fan boundary such as "x+y+/y+" does not split a y face.
bool SplitsYFaces(const std::vector<std::string>& seams) {
  return std::any_of(seams.begin(), seams.end(),
                     [](const std::string& s) { return s == "y+" || s == "y-"; });
}

std::vector<PatternPart> MakeParts(const NeutralPiece& neutral, int n, const PieceInput& piece,
                                   bool check_bands) {
  return MakeParts(MakeRing(neutral, n, SplitsYFaces(piece.seams)), piece, check_bands, nullptr);
}

std::vector<PatternPart> MakeParts(const Ring& ring, const PieceInput& piece, bool check_bands,
                                   PartShape* whole) {
  const std::vector<int> positions = OrderedSeamPositions(ring, piece.seams);
  // Finds a seam's name from its position. The last part ends past a full turn, hence the
  // remainder: with a turn of 32, position 40 is the seam at 8.
  const auto seam_at = [&ring](int position) {
    for (const auto& [name, at] : ring.seam_positions) {
      if (at == position % ring.Turn()) return name;
    }
    return std::string();
  };
  std::vector<PatternPart> parts;
  for (std::size_t j = 0; j < positions.size(); ++j) {
    const int from = positions[j];
    // The last part runs on to the first seam, one turn later. With a single seam this is the only
    // part and spans the whole turn.
    const int to = j + 1 < positions.size() ? positions[j + 1] : positions[0] + ring.Turn();
    PartShape shape;
    if (whole != nullptr && positions.size() == 1) {
      // The triangles, the outline's names, the triangles' corners and the bend table, the
      // largest of its figures, are held once: by the part.
      std::vector<FlatTriangle> triangles = std::exchange(whole->triangles, {});
      std::vector<std::string> names = std::exchange(whole->outline_names, {});
      std::vector<TriangleCorners> corners = std::exchange(whole->triangle_corners, {});
      std::vector<BendRow> bend_table = std::exchange(whole->bend_table, {});
      // Copied only after the four large vectors were taken out, so they are not duplicated; whole
      // keeps its outline and other fields.
      shape = *whole;
      shape.triangles = std::move(triangles);
      shape.outline_names = std::move(names);
      shape.triangle_corners = std::move(corners);
      shape.bend_table = std::move(bend_table);
    } else {
      shape = DevelopPart(ring, from, to, piece.bends);
    }
    Bands bands = AddBands(shape.outline, EdgeWidths(shape, piece, {true, true, true}));
    // Without check_bands, parts whose bands cross are returned like the others.
    if (check_bands && !bands.clear) RejectBands(shape, piece, j);
    parts.push_back(
        FinishPart(std::move(shape), std::move(bands), piece, seam_at(to), seam_at(from)));
  }
  // Each part is compared only with earlier parts that are not copies themselves, so same_as
  // points at the first of its kind. If parts 0, 1 and 2 are alike, 1 and 2 both name 0, and its
  // count rises by two.
  for (std::size_t j = 0; j < parts.size(); ++j) {
    for (std::size_t earlier = 0; earlier < j; ++earlier) {
      if (parts[earlier].same_as) continue;
      if (SameOutline(parts[j].cut, parts[earlier].cut, kSameTolerance)) {
        parts[j].same_as = static_cast<int>(earlier);
        ++parts[earlier].copies;
        break;
      }
    }
  }
  // A second pass, because the first of a kind has its final count only after the last part was
  // compared.
  for (PatternPart& part : parts) {
    if (part.same_as) part.copies = parts[static_cast<std::size_t>(*part.same_as)].copies;
  }
  return parts;
}

bool FitsSheet(const Bounds& box, const std::array<double, 2>& sheet) {
  const double w = box.max_x - box.min_x;
  const double h = box.max_y - box.min_y;
  // Equality fits and no margin is kept. A 2400 by 1200 box fits a 1250x2500 sheet by the second
  // test, turned a quarter.
  return (w <= sheet[0] && h <= sheet[1]) || (w <= sheet[1] && h <= sheet[0]);
}

PieceInputError CrossingBandsError(const CrossingBands& bands, const PieceInput& piece,
                                   char decimal_mark) {
  const auto figure = [decimal_mark](double value) { return MessageFigure(value, decimal_mark); };
  // The seam's pair is the default figure, replaced below when another allowance is to blame.
  std::string value = figure(piece.seam_allowance[0]) + "/" + figure(piece.seam_allowance[1]);
  if (bands.field == PieceField::RectAllowance) value = figure(piece.rect_allowance);
  if (bands.field == PieceField::RoundAllowance) value = figure(piece.round_allowance);
  return PieceInputError(bands.field, "припуск " + value +
                                          " мм слишком широк: полосы припусков части " +
                                          std::to_string(bands.part + 1) +
                                          " заходят на другие её края или друг на друга");
}

// Tries presets in table order and each from every side, changing nothing but the seams of a copy
// of the piece. The piece needs a sheet: without one no trial part reports that it fits.
std::optional<SheetSuggestion> SuggestSeams(const NeutralPiece& neutral, int n,
                                            const PieceInput& piece, std::size_t parts) {
  for (const SeamPresetRow& preset : SeamPresets()) {
    if (static_cast<std::size_t>(preset.parts) <= parts) continue;
    for (const Side side : kSides) {
      PieceInput trial = piece;
      trial.seams = PresetSeams(preset.preset, side);
      std::vector<PatternPart> trial_parts;
      try {
        trial_parts = MakeParts(neutral, n, trial, true);
      } catch (const CrossingBands&) {
        continue;  // its bands do not fit its parts
      }
      if (std::all_of(trial_parts.begin(), trial_parts.end(),
                      [](const PatternPart& p) { return p.fits_sheet.value_or(false); })) {
        return SheetSuggestion{preset.name, trial.seams};
      }
    }
  }
  return std::nullopt;
}

}  // namespace precise
