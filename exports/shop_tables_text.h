// The bend table and the marking table as text for the shop floor: rows of cells rounded as a
// tape is read, the same for the CSV files, the PDF template's pages and the window.
#pragma once

#include <string>
#include <vector>

#include "csv_style.h"
#include "fitting.h"
#include "flat_pattern.h"

namespace exports {

// A table of text cells with its heading (what the numbers are and how far they are rounded).
struct TextTable {
  std::string heading;  // lines separated by '\n', each short enough for a portrait A4 page
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // each as many cells as there are columns
};

// Every bend of every part, in the order an operator works along each part: part, number,
// length, angle, the line's two ends in the part's flat frame, the side it bends to. Lengths and
// coordinates to 0.1 mm, angles to 0.01°.
TextTable BendTableText(const precise::FlatPattern& pattern);

// Every outline point of every part with its coordinates, then every side of its triangles with
// its true length, to 0.1 mm; a point's row leaves the length's cells empty and a length's row
// the point's.
TextTable MarkingTableText(const precise::FlatPattern& pattern);
// Its two halves on their own, as the PDF template prints them: the points (part, point, x, y)
// and the lengths (part, from, to, length).
TextTable MarkingPointsText(const precise::FlatPattern& pattern);
TextTable MarkingLengthsText(const precise::FlatPattern& pattern);

// A branch's saddle at each division round it, as a fabricator marks it by hand: the division,
// its angle from the heel, its place along the branch's pattern from the seam, the line's length
// from the open end (the saddle's ordinate), and where the line meets the main on the main's
// development (round from its seam, along it). Lengths to 0.1 mm, angles to 0.01°.
TextTable SaddleTableText(const precise::Fitting& fitting);

// The table as CSV in the given style (its separator, decimal mark and line end), the column names
// first, always UTF-8 with a byte-order mark: the names are Cyrillic, which a spreadsheet reads
// as UTF-8 only after the mark.
std::string TableCsv(const TextTable& table, const CsvStyle& style);

}  // namespace exports
