// Piece files of random elbows and offsets of both shapes, collars, seams and allowances
// included: saved and read again, the same fields double for double (the same fitting's JSON) and
// the same bytes, whichever decimal mark the messages take.
#include <gtest/gtest.h>

#include <string>

#include "elbow_fields.h"
#include "fitting_fields.h"
#include "pattern_json.h"
#include "piece_file.h"
#include "random_source.h"

namespace {

using precise::ElbowShape;
using precise::FittingKind;

precise::FittingInput RandomFitting(RandomSource& random) {
  precise::FittingInput input;
  input.kind = random.Chance(0.5) ? FittingKind::Elbow : FittingKind::Offset;
  precise::ElbowInput& e = input.fields.elbow;
  e.shape = random.Chance(0.5) ? ElbowShape::Round : ElbowShape::Rect;
  e.S = random.LogUniform(0.3, 3);
  e.reference = precise::kReferenceNames[random.Below(4)].reference;
  e.D = random.LogUniform(80, 1200);
  e.W = random.LogUniform(80, 1200);
  e.B = random.LogUniform(80, 1200);
  const double half = (e.shape == ElbowShape::Round ? e.D : e.W) / 2;
  e.radius = half * random.LogUniform(1.1, 5);
  e.angle =
      input.kind == FittingKind::Offset ? random.LogUniform(5, 90) : random.LogUniform(5, 180);
  e.pieces = random.Between(2, 9);
  e.straight_a = random.Chance(0.5) ? 0 : random.LogUniform(1, 300);
  e.straight_b = random.Chance(0.5) ? 0 : random.LogUniform(1, 300);
  e.seam = static_cast<precise::ElbowSeam>(random.Below(3));
  e.alternate = random.Chance(0.5);
  e.seam_allowance = {random.Chance(0.5) ? 0 : random.LogUniform(1, 20), random.LogUniform(1, 20)};
  e.joint_allowance = {random.Chance(0.5) ? 0 : random.LogUniform(1, 20), random.LogUniform(1, 20)};
  if (e.shape == ElbowShape::Rect) {
    e.pieces = 5;
    e.seam = precise::ElbowSeam::Heel;
    e.alternate = false;
    e.joint_allowance = {0, 0};
  }
  input.fields.offset = e.radius * random.LogUniform(0.1, 4);
  if (random.Chance(0.5)) {
    input.fields.length = std::nullopt;  // by the angle
  } else {
    const double o = input.fields.offset;
    const double smallest = o <= 2 * e.radius ? std::sqrt(o * (4 * e.radius - o)) : 2 * e.radius;
    input.fields.length = smallest * random.LogUniform(1.01, 4);
  }
  return input;
}

TEST(FittingFileRandom, SavedAndReadAgainIsTheSameFittingAndTheSameBytes) {
  RandomSource random(RandomSource::Seed());
  int built[2][2] = {};  // by kind (elbow, offset) and shape (round, rect)
  for (int i = 0; i < 250; ++i) {
    const precise::FittingInput input = RandomFitting(random);
    std::string json;
    try {
      json = precise::FittingJson(precise::BuildFitting(input, '.'));
    } catch (const precise::FittingInputError&) {
      continue;  // an angle by the offset that makes no pair, a gore under 1 mm at the throat
    }
    ++built[input.kind == FittingKind::Offset][input.fields.elbow.shape == ElbowShape::Rect];
    SCOPED_TRACE("seed " + std::to_string(RandomSource::Seed()) + ", case " + std::to_string(i));
    const std::string text = precise::FittingFileText(input);
    for (const char mark : {'.', ','}) {
      const precise::AnyPieceFromFile read = precise::ReadAnyPieceFileText(text, "r.kvel", mark);
      ASSERT_EQ(read.kind, input.kind);
      EXPECT_EQ(precise::FittingFileText(read.fitting), text);
      if (mark == '.') {
        EXPECT_EQ(precise::FittingJson(precise::BuildFitting(read.fitting, '.')), json) << text;
      }
    }
  }
  for (const auto& kind : built) {
    for (const int count : kind) EXPECT_GT(count, 20);
  }
}

}  // namespace
