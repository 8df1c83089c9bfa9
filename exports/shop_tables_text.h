// The bend table and the marking table as text for the shop floor: rows of cells rounded as a
// tape is read, the same for the CSV files, the PDF template's pages and the window.
#pragma once

#include <string>
#include <vector>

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

// The table as CSV: UTF-8 with a byte-order mark (so that spreadsheets read the Cyrillic),
// fields separated by commas, lines ended by CR LF, the column names first. Numbers always take
// a full stop, whatever the locale. No cell holds a comma, a quote or a line break.
std::string TableCsv(const TextTable& table);

}  // namespace exports
