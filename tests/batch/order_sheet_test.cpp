// The order as the window edits it, with fitting rows in it: a transition put into the table
// leaves every cell of a fitting row as it was, and a fitting row rewritten as a transition loses
// the fitting's own cells, so that what the window saves is what kvel-razv batch reads.
#include "order_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch_run.h"
#include "csv_reader.h"
#include "pattern_files.h"
#include "piece_columns.h"

namespace {

// A transition row and an elbow row, in a spreadsheet's «;» and decimal commas.
const char* const kOrder =
    "name;fitting;S;H;Dv;L1;L2;D;radius;angle;pieces;alternate\r\n"
    "t;;0,7;250;200;400;300;;;;;\r\n"
    "e;elbow;0,5;;;;;300;450;90;5;1\r\n";

std::vector<batch::RowResult> Worked(const batch::CsvTable& table) {
  batch::PatternFiles no_files({}, {});
  return batch::RunBatch(table, no_files);
}

TEST(OrderSheetWithFittings, PuttingATransitionKeepsAFittingRowAsItWas) {
  batch::CsvTable table = batch::ReadCsv(kOrder);
  const std::vector<std::string> elbow = table.records[1];
  precise::PieceInput piece =
      batch::ReadPiece(batch::ReadHeader(table.header), table.records[0], table.style.decimal_mark);
  piece.H = 300;
  batch::PutPiece(table, 0, "t", 1, piece);
  batch::PutPiece(table, 2, "new", 1, piece);
  const batch::CsvTable saved = batch::ReadCsv(batch::OrderText(table));
  EXPECT_EQ(saved.header, table.header);
  EXPECT_EQ(saved.records.at(1), elbow);
  const std::vector<batch::RowResult> rows = Worked(saved);
  ASSERT_EQ(rows.size(), 3U);
  for (const batch::RowResult& row : rows) EXPECT_TRUE(row.ok) << row.name << ": " << row.message;
  ASSERT_TRUE(rows[1].figures);
  EXPECT_EQ(rows[1].figures->fitting, "elbow");
  EXPECT_EQ(rows[1].figures->pieces, 5);
}

TEST(OrderSheetWithFittings, AFittingRowPutAsATransitionLosesTheFittingsCells) {
  batch::CsvTable table = batch::ReadCsv(kOrder);
  const batch::PieceColumns columns = batch::ReadHeader(table.header);
  const precise::PieceInput piece =
      batch::ReadPiece(columns, table.records[0], table.style.decimal_mark);
  batch::PutPiece(table, 1, "e", 1, piece);
  const std::vector<std::string>& row = table.records[1];
  for (const char* column : {"fitting", "D", "radius", "angle", "pieces", "alternate"}) {
    const auto at = std::find(table.header.begin(), table.header.end(), column);
    ASSERT_NE(at, table.header.end());
    EXPECT_EQ(row[static_cast<std::size_t>(at - table.header.begin())], "") << column;
  }
  const std::vector<batch::RowResult> rows = Worked(batch::ReadCsv(batch::OrderText(table)));
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_TRUE(rows[1].ok) << rows[1].message;
  ASSERT_TRUE(rows[1].figures);
  EXPECT_EQ(rows[1].figures->fitting, "");
}

TEST(OrderSheetWithFittings, AFittingRowDoesNotReadAsATransition) {
  const batch::CsvTable table = batch::ReadCsv(kOrder);
  const batch::PieceColumns columns = batch::ReadHeader(table.header);
  EXPECT_THROW(batch::ReadPiece(columns, table.records[1], ','), batch::RecordShapeError);
}

}  // namespace
