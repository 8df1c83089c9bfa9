// The shop tables' cells, read off the pattern's bend tables and marking tables.
#include "shop_tables_text.h"

#include <array>

#include "marking_table.h"
#include "pattern_text.h"

namespace exports {
namespace {

// Turns the numbers of a flat pattern or a fitting into tables of finished text, and such a table
// into CSV. Each builder sets the heading and the columns, then appends rows whose cells must
// match those columns in number and order. The marking tables share one heading and ask
// MarkingTableOf for each part's points and lengths; a cone's sector joins their heading and,
// where there are length columns, their rows. Rounding is done while the cells are built, so
// TableCsv works on text that is already rounded.
std::string Millimetres(double value) { return FormatNumber(value, 1); }

const char* SideText(precise::BendSide side) {
  return side == precise::BendSide::Up ? "вверх" : "вниз";
}

// Where a bend line runs, from the lower end (x1, y1) to the upper (x2, y2), the ends named by
// their kinds, and by their places where both are of one kind.
std::string BendLineRun(const precise::PieceInput& piece) {
  // One word form serves after both «от» and «к», since the feminine adjective is the same in the
  // genitive and the dative. An end that is not Rect is called round.
  const auto kind = [](precise::EndKind end) {
    return end == precise::EndKind::Rect ? std::string("прямоугольной") : std::string("круглой");
  };
  // Two ends of one kind can't be told apart by kind, so the sentence adds lower and upper.
  if (piece.lower == piece.upper) {
    return "от нижней " + kind(piece.lower) + " кромки (x1, y1) к верхней (x2, y2)";
  }
  // A rectangle below and a circle above give «от прямоугольной кромки (x1, y1) к круглой (x2,
  // y2)».
  return "от " + kind(piece.lower) + " кромки (x1, y1) к " + kind(piece.upper) + " (x2, y2)";
}

}  // namespace

TextTable BendTableText(const precise::FlatPattern& pattern) {
  TextTable table;
  table.heading =
      "Таблица гибов. Длины и координаты в мм с точностью 0.1 мм, углы в градусах с точностью "
      "0.01°.\n"
      "Линия гиба идет " +
      BendLineRun(pattern.input()) +
      "; координаты в системе части от ее "
      "точки 0.\n"
      "«Вверх» — края листа поднимаются к размеченной стороне, «вниз» — уходят от нее.";
  // Nine names for the nine cells pushed below; a change to one list needs the same change in the
  // other.
  table.columns = {"часть", "гиб",   "длина мм", "угол °", "x1 мм",
                   "y1 мм", "x2 мм", "y2 мм",    "сторона"};
  for (std::size_t p = 0; p < pattern.parts().size(); ++p) {
    // The heading calls (x1, y1) the lower end, and those cells are filled from line.from, so the
    // text holds only while bend lines run from the lower end to the upper. A part without bends
    // adds no rows.
    for (const precise::BendRow& row : pattern.parts()[p].bend_table) {
      table.rows.push_back(
          {std::to_string(p + 1), std::to_string(row.number), Millimetres(row.length),
           FormatNumber(row.angle, 2), Millimetres(row.line.from.x), Millimetres(row.line.from.y),
           Millimetres(row.line.to.x), Millimetres(row.line.to.y), SideText(row.side)});
    }
  }
  return table;
}

namespace {

// Ends without a line break, because SectorHeading brings its own when there is a sector.
const std::string kMarkingHeading =
    "Таблица разметки. Координаты и длины в мм с точностью 0.1 мм; координаты в системе части "
    "от ее точки 0.\n"
    "Длины — истинные длины сторон треугольников, по порядку построения от первой линии: "
    "каждая пара засечек дает новую точку.";

// A right cone's neutral sector, for marking it out with a trammel: its heading line, and its rows
// as (from, to, value) for the lengths' columns: the radii and the chord in mm, the angle in
// degrees. Nothing for any other piece.
std::string SectorHeading(const precise::FlatPattern& pattern) {
  // Without a sector the result is empty and the shared heading stays as it is.
  const auto& sector = pattern.cone_sector();
  if (!sector) return "";
  return "\nСектор по нейтральному слою: R " + Millimetres(sector->R) + " мм, r " +
         Millimetres(sector->r) + " мм, угол " + FormatNumber(sector->angle, 2) + "°, хорда " +
         Millimetres(sector->chord) + " мм.";
}

std::vector<std::array<std::string, 3>> SectorRows(const precise::FlatPattern& pattern) {
  const auto& sector = pattern.cone_sector();
  if (!sector) return {};
  // The values land in a column headed in millimetres, so the angle's row carries its degree sign
  // in its name.
  return {{"сектор", "R", Millimetres(sector->R)},
          {"сектор", "r", Millimetres(sector->r)},
          {"сектор", "угол °", FormatNumber(sector->angle, 2)},
          {"сектор", "хорда", Millimetres(sector->chord)}};
}

}  // namespace

// Has no columns for lengths, so a cone's sector appears only in the heading here.
TextTable MarkingPointsText(const precise::FlatPattern& pattern) {
  TextTable table;
  table.heading = kMarkingHeading + SectorHeading(pattern);
  table.columns = {"часть", "точка", "x мм", "y мм"};
  for (std::size_t p = 0; p < pattern.parts().size(); ++p) {
    for (const precise::MarkingPoint& point : precise::MarkingTableOf(pattern.parts()[p]).points) {
      table.rows.push_back(
          {std::to_string(p + 1), point.name, Millimetres(point.at.x), Millimetres(point.at.y)});
    }
  }
  return table;
}

TextTable MarkingLengthsText(const precise::FlatPattern& pattern) {
  TextTable table;
  table.heading = kMarkingHeading + SectorHeading(pattern);
  table.columns = {"часть", "от", "до", "длина мм"};
  // The sector belongs to the whole piece, so its part cell is empty. For other pieces SectorRows
  // is empty and the loop adds nothing.
  for (const auto& [from, to, value] : SectorRows(pattern))
    table.rows.push_back({"", from, to, value});
  for (std::size_t p = 0; p < pattern.parts().size(); ++p) {
    for (const precise::MarkingLength& length :
         precise::MarkingTableOf(pattern.parts()[p]).lengths) {
      table.rows.push_back(
          {std::to_string(p + 1), length.from, length.to, Millimetres(length.length)});
    }
  }
  return table;
}

// Puts points and lengths into one table of seven columns: the part, three cells for a point and
// three for a length. Each row fills one group and pads the other with empty strings, so that
// every row keeps seven cells.
TextTable MarkingTableText(const precise::FlatPattern& pattern) {
  TextTable table;
  table.heading = kMarkingHeading + SectorHeading(pattern);
  table.columns = {"часть", "точка", "x мм", "y мм", "от", "до", "длина мм"};
  // The whole sector first, in no part's frame.
  for (const auto& [from, to, value] : SectorRows(pattern)) {
    // Four empty cells, for the part and the point, bring the sector's three values under the
    // length columns.
    table.rows.push_back({"", "", "", "", from, to, value});
  }
  // Part by part: its points, then its lengths.
  for (std::size_t p = 0; p < pattern.parts().size(); ++p) {
    const std::string part = std::to_string(p + 1);
    // Kept in a local because both of its lists are read, so the marking is asked for once per
    // part.
    const precise::MarkingTable marking = precise::MarkingTableOf(pattern.parts()[p]);
    // The current size is included because reserve takes a total, not an increase: 4 sector rows,
    // 10 points and 17 lengths ask for 31.
    table.rows.reserve(table.rows.size() + marking.points.size() + marking.lengths.size());
    for (const precise::MarkingPoint& point : marking.points) {
      table.rows.push_back(
          {part, point.name, Millimetres(point.at.x), Millimetres(point.at.y), "", "", ""});
    }
    for (const precise::MarkingLength& length : marking.lengths) {
      table.rows.push_back({part, "", "", "", length.from, length.to, Millimetres(length.length)});
    }
  }
  return table;
}

TextTable SaddleTableText(const precise::Fitting& fitting) {
  TextTable table;
  table.heading =
      "Разметка линии врезки: длина каждой образующей от открытого конца до магистрали\n"
      "и точка отверстия на развертке магистрали, мм (с точностью 0.1 мм)";
  table.columns = {"деление",       "угол °",         "x мм",
                   "образующая мм", "отверстие x мм", "отверстие y мм"};
  for (const precise::SaddleOrdinate& o : fitting.ordinates) {
    // One row mixes two developments: x is a place on the branch's pattern, while the hole's x and
    // y are on the main's.
    table.rows.push_back({std::to_string(o.division), FormatNumber(o.phi, 2), Millimetres(o.x),
                          Millimetres(o.line), Millimetres(o.hole.x), Millimetres(o.hole.y)});
  }
  return table;
}

// Writes the column names and the rows but not the table's heading, so a caller that needs the
// heading must put it elsewhere. A table without rows still gives the mark and the names.
std::string TableCsv(const TextTable& table, const CsvStyle& style) {
  // The byte-order mark counts only at the very start of a file, so these records can't be
  // appended to other text as they are.
  std::string csv = "\xEF\xBB\xBF" + CsvRecord(table.columns, style);
  for (const auto& row : table.rows) {
    std::vector<std::string> cells;
    cells.reserve(row.size());
    // Text cells such as part names and bend sides pass through NumberCell as well as the figures;
    // the column names do not.
    for (const std::string& cell : row) cells.push_back(NumberCell(cell, style));
    csv += CsvRecord(cells, style, CsvLine::Data);
  }
  return csv;
}

}  // namespace exports
