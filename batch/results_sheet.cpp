// Writing the results sheet.
#include "results_sheet.h"

#include <charconv>
#include <system_error>

#include "csv_writer.h"

namespace batch {

std::string ShortestNumber(double value, char decimal_mark) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  // 32 characters hold every double in shortest form.
  if (error != std::errc()) return "?";
  std::string number(text, end);
  for (char& c : number) {
    if (c == '.') c = decimal_mark;
  }
  return number;
}

std::string ResultsSheet(const std::vector<RowResult>& rows, const CsvStyle& style) {
  std::string sheet = style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  sheet += CsvRecord({"name", "status", "message", "width", "height", "area", "round_edge_length",
                      "blank_width", "blank_height", "mass_steel", "mass_aluminium", "mass_copper",
                      "divisions", "folds_over", "parts", "fits_sheet", "files"},
                     style);
  for (const RowResult& row : rows) {
    std::vector<std::string> fields = {row.name, row.ok ? "ok" : "error", row.message};
    if (row.figures) {
      const PieceFigures& f = *row.figures;
      for (const double value :
           {f.width, f.height, f.area, f.round_edge_length, f.blank_width, f.blank_height,
            f.masses.steel, f.masses.aluminium, f.masses.copper}) {
        fields.push_back(ShortestNumber(value, style.decimal_mark));
      }
      fields.push_back(std::to_string(f.divisions));
      fields.push_back(f.folds_over ? "true" : "false");
      fields.push_back(std::to_string(f.parts));
      fields.push_back(f.fits_sheet ? (*f.fits_sheet ? "true" : "false") : "");
    } else {
      fields.resize(fields.size() + 13);
    }
    std::string files;
    for (const std::string& file : row.files) files += (files.empty() ? "" : " ") + file;
    fields.push_back(files);
    sheet += CsvRecord(fields, style);
  }
  return sheet;
}

}  // namespace batch
