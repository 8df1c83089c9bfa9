// Piece files against random pieces of every kind, parts and allowances included: a piece saved
// and read again is the same piece in every field of the field table, double for double, and saved
// again gives the same bytes, whichever decimal mark the messages take.
#include <gtest/gtest.h>

#include <string>

#include "piece_fields.h"
#include "piece_file.h"
#include "piece_reading.h"
#include "random_source.h"
#include "seam_lines.h"

namespace {

using precise::EndKind;
using precise::PieceInput;

// Any kinds of end, any sizes with every bit of their doubles, allowances, seams, sheets,
// references and bend choices.
PieceInput RandomPiece(RandomSource& random) {
  PieceInput p;
  p.S = random.LogUniform(0.1, 10);
  p.H = p.S * 2 * random.LogUniform(1.01, 1e3);
  p.L1 = p.S * 10 * random.LogUniform(1.01, 1e3);
  p.L2 = p.S * 10 * random.LogUniform(1.01, 1e3);
  p.Dv = p.S * 2.2 * random.LogUniform(1.01, 1e3);
  const double reach = std::min({p.L1, p.L2, p.Dv});
  p.offset_x = random.Chance(0.5) ? 0 : (random.Unit() - 0.5) * reach;
  p.offset_y = random.Chance(0.5) ? 0 : (random.Unit() - 0.5) * reach;
  p.corner_radius = random.Chance(0.5) ? 0 : random.Unit() * std::min(p.L1, p.L2) / 3;
  p.flat = random.Chance(0.7) ? 0 : random.Unit() * p.Dv;
  if (random.Chance(0.4)) {
    p.lower = EndKind::Round;
    p.lower_D = p.S * 2.2 * random.LogUniform(1.01, 1e3);
    p.lower_flat = random.Chance(0.5) ? 0 : random.Unit() * p.lower_D;
  }
  if (random.Chance(0.4)) {
    p.upper = EndKind::Rect;
    p.upper_L1 = p.S * 10 * random.LogUniform(1.01, 1e3);
    p.upper_L2 = p.S * 10 * random.LogUniform(1.01, 1e3);
    p.upper_corner_radius =
        random.Chance(0.5) ? 0 : random.Unit() * std::min(p.upper_L1, p.upper_L2) / 3;
  }
  if (random.Chance(0.3)) {
    p.tilt_x = (random.Unit() - 0.5) * 20;
    p.tilt_y = (random.Unit() - 0.5) * 20;
  }
  p.bends = random.Between(1, 8);
  p.divisions = random.Chance(0.5) ? 0 : p.bends * random.Between(1, 12);
  if (random.Chance(0.3)) p.max_bend_angle = random.Unit() * 89 + 0.5;
  const std::vector<std::vector<std::string>> seams = {
      {"x-"},
      {"x+", "x-"},
      {"y-", "y+"},
      {"x+", "y+", "x-", "y-"},
      {"x-y+/x-", "x-y-/x-", "x+y-/x+", "x+y+/x+"}};
  p.seams = seams[random.Below(seams.size())];
  if (random.Chance(0.5)) p.seam_allowance = {random.Unit() * 30, random.Unit() * 10};
  if (random.Chance(0.5)) p.rect_allowance = random.Unit() * 40;
  if (random.Chance(0.5)) p.round_allowance = random.Unit() * 40;
  if (random.Chance(0.4)) p.sheet = std::array<double, 2>{random.Unit() * 3000 + 100, 2500};
  const precise::DimensionReference references[] = {
      precise::DimensionReference::Classic, precise::DimensionReference::Inside,
      precise::DimensionReference::Outside, precise::DimensionReference::Neutral};
  p.rect_reference = references[random.Below(4)];
  p.round_reference = references[random.Below(4)];
  return p;
}

TEST(PieceFileRandom, SavedAndReadAgainIsTheSamePieceAndTheSameBytes) {
  RandomSource random(RandomSource::Seed());
  int kept = 0;
  int kinds[2][2] = {};
  for (int i = 0; i < 3000; ++i) {
    const PieceInput piece = RandomPiece(random);
    try {
      precise::ValidatePiece(piece, '.');
    } catch (const precise::PieceInputError&) {
      continue;  // a piece the rules refuse is never saved
    }
    ++kept;
    ++kinds[piece.lower == EndKind::Round][piece.upper == EndKind::Rect];
    SCOPED_TRACE("seed " + std::to_string(RandomSource::Seed()) + ", case " + std::to_string(i));
    const std::string text = precise::PieceFileText(piece);
    for (const char mark : {'.', ','}) {
      const precise::PieceFromFile read = precise::ReadPieceFileText(text, "случай.kvel", mark);
      for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
        if (!precise::FieldApplies(piece, row.field)) continue;
        ASSERT_TRUE(row.value(read.piece) == row.value(piece)) << row.name << "\n" << text;
      }
      ASSERT_EQ(precise::PieceFileText(read.piece), text);
    }
  }
  // Every pairing of ends was drawn, and most pieces kept their rules.
  for (const auto& below : kinds) {
    for (const int count : below) EXPECT_GT(count, 50);
  }
  EXPECT_GT(kept, 1500);
}

}  // namespace
