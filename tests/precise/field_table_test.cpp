// The table of a piece's fields: every field has one row, the rows' names and options are unique,
// and each row's default text reads back as the piece's default value.
#include <gtest/gtest.h>

#include <set>

#include "number_text.h"
#include "piece_fields.h"

namespace {

using precise::PieceField;

TEST(FieldTable, EveryFieldHasOneRowWithUniqueNameAndOption) {
  std::set<std::string> names, options;
  std::set<PieceField> fields;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    EXPECT_TRUE(fields.insert(row.field).second) << row.name;
    // Names meet in any letter case in a batch header.
    std::string lower = row.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(names.insert(lower).second) << row.name;
    EXPECT_TRUE(options.insert(row.option).second) << row.option;
    EXPECT_EQ(&precise::FieldRow(row.field), &row);
    EXPECT_EQ(precise::FieldRowNamed(lower), &row);
    EXPECT_EQ(precise::FieldRowOfOption(row.option), &row);
    EXPECT_NE(std::string(row.label), "");
  }
  EXPECT_EQ(fields.size(), static_cast<std::size_t>(PieceField::Material) + 1);
  EXPECT_EQ(precise::FieldRowNamed("nothing"), nullptr);
}

TEST(FieldTable, DefaultTextReadsBackAsTheDefaultValue) {
  const precise::PieceInput defaults;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    if (*row.initial == '\0') {
      // An empty field keeps the default, so the window can show a hint there instead.
      EXPECT_NE(row.empty_hint, nullptr) << row.name;
      continue;
    }
    precise::PieceInput read;
    const precise::FieldValue value = row.value(read);
    // A number is first moved off its default, so that reading the text must bring it back.
    if (std::holds_alternative<double>(value) || std::holds_alternative<int>(value)) {
      row.read(read, "7", '.');
      ASSERT_NE(row.value(read), value) << row.name;
    }
    row.read(read, row.initial, '.');
    EXPECT_EQ(row.value(read), row.value(defaults)) << row.name;
  }
}

TEST(FieldTable, DefaultPieceKeepsEveryRule) {
  const precise::PieceInput defaults;
  for (const precise::PieceFieldRow& row : precise::PieceFieldTable()) {
    EXPECT_EQ(row.rule(defaults, '.'), "") << row.name;
  }
}

}  // namespace
