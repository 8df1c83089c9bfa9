// Writing the results sheet.
#include "results_sheet.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "csv_writer.h"
#include "pattern_figures.h"
#include "piece_fields.h"

namespace batch {

std::string RoundedNumber(double value, int decimals, char decimal_mark) {
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // 64 characters hold every figure a piece within the dimension limits can have.
  if (error != std::errc()) return "?";
  std::string number(text, end);
  for (char& c : number) {
    if (c == '.') c = decimal_mark;
  }
  return number;
}

std::string TextCell(const std::string& text) {
  // The characters that start a formula in Excel, LibreOffice Calc and Google Sheets, and the tab
  // and carriage return that some of them skip before looking.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos) {
    return "'" + text;
  }
  return text;
}

std::string ResultsSheet(const std::vector<RowResult>& rows, const CsvStyle& style,
                         bool quantities) {
  std::string sheet = style.byte_order_mark ? "\xEF\xBB\xBF" : "";
  // A sheet with a piece of other ends than a rectangle below and a round end above tells the
  // pieces apart by their ends' kinds and gives both edges.
  const bool kinds = std::any_of(rows.begin(), rows.end(), [](const RowResult& row) {
    return row.figures && row.figures->OtherKinds();
  });
  // clang-format off
  std::vector<std::string> header = {
      "name", "status", "message", "width", "height", "area", "round_edge_length", "blank_width",
      "blank_height", "mass_steel", "mass_aluminium", "mass_copper", "cut_area", "cut_mass_steel",
      "cut_mass_aluminium", "cut_mass_copper", "divisions", "folds_over", "parts", "fits_sheet"};
  // clang-format on
  if (kinds) {
    for (const char* column : {"lower", "upper", "lower_edge_length", "upper_edge_length"}) {
      header.emplace_back(column);
    }
  }
  // A sheet with a piece of another material than steel names each row's material and gives its
  // masses in that material.
  const bool materials = std::any_of(rows.begin(), rows.end(), [](const RowResult& row) {
    return row.figures && row.figures->material != precise::Material::Steel;
  });
  if (materials) {
    for (const char* column : {"material", "mass", "cut_mass"}) header.emplace_back(column);
  }
  // A sheet with a fitting names each row's fitting and the pieces one takes.
  const bool fittings = std::any_of(rows.begin(), rows.end(), [](const RowResult& row) {
    return row.figures && !row.figures->fitting.empty();
  });
  if (fittings) {
    for (const char* column : {"fitting", "pieces"}) header.emplace_back(column);
  }
  if (quantities) {
    for (const char* column : {"quantity", "blank_mass_steel"}) {
      header.emplace_back(column);
    }
    if (materials) header.emplace_back("blank_mass");
  }
  header.emplace_back("files");
  sheet += CsvRecord(header, style);
  int pieces = 0;
  int parts = 0;
  double steel = 0;
  double cut_steel = 0;
  double blank_steel = 0;
  // Each row's masses in its own material.
  double own = 0;
  double cut_own = 0;
  double blank_own = 0;
  for (const RowResult& row : rows) {
    std::vector<std::string> fields = {TextCell(row.name), row.ok ? "ok" : "error",
                                       TextCell(row.message)};
    if (row.figures) {
      const PieceFigures& f = *row.figures;
      // With the decimals the window and the PDF give each kind of figure.
      const std::pair<double, int> figures[] = {
          {f.width, kLengthDecimals},          {f.height, kLengthDecimals},
          {f.area, kSquareMillimetreDecimals}, {f.round_edge_length, kLengthDecimals},
          {f.blank_width, kLengthDecimals},    {f.blank_height, kLengthDecimals},
          {f.masses.steel, kMassDecimals},     {f.masses.aluminium, kMassDecimals},
          {f.masses.copper, kMassDecimals},    {f.cut_area, kSquareMillimetreDecimals},
          {f.cut_masses.steel, kMassDecimals}, {f.cut_masses.aluminium, kMassDecimals},
          {f.cut_masses.copper, kMassDecimals}};
      for (const auto& [value, decimals] : figures) {
        fields.push_back(RoundedNumber(value, decimals, style.decimal_mark));
      }
      fields.push_back(std::to_string(f.divisions));
      fields.push_back(f.folds_over ? "true" : "false");
      fields.push_back(std::to_string(f.parts));
      fields.push_back(f.fits_sheet ? (*f.fits_sheet ? "true" : "false") : "");
      // The round edge is the upper end's when that end is round.
      if (f.upper != precise::EndKind::Round) fields[6].clear();
      if (kinds) {
        fields.emplace_back(precise::EndKindName(f.lower));
        fields.emplace_back(precise::EndKindName(f.upper));
        fields.push_back(RoundedNumber(f.lower_edge_length, kLengthDecimals, style.decimal_mark));
        fields.push_back(RoundedNumber(f.round_edge_length, kLengthDecimals, style.decimal_mark));
      }
      if (materials) {
        fields.emplace_back(precise::MaterialName(f.material));
        fields.push_back(RoundedNumber(f.masses.Of(f.material), kMassDecimals, style.decimal_mark));
        fields.push_back(
            RoundedNumber(f.cut_masses.Of(f.material), kMassDecimals, style.decimal_mark));
      }
      if (!f.fitting.empty()) {
        // A fitting has no one outline: its sizes, divisions and ends are its pieces'.
        for (const std::size_t k : {3, 4, 6, 7, 8, 16, 17, 19}) fields[k].clear();
        if (kinds) {
          for (std::size_t k = 20; k < 24; ++k) fields[k].clear();
        }
      }
      if (fittings) {
        fields.push_back(f.fitting.empty() ? "transition" : f.fitting);
        fields.push_back(std::to_string(f.pieces));
      }
    } else {
      fields.resize(fields.size() + (kinds ? 21 : 17) + (materials ? 3 : 0) + (fittings ? 2 : 0));
    }
    if (quantities) {
      // A failed row's quantity as the order typed it, even one that does not read.
      const std::string typed = row.quantity_text.empty() ? "1" : TextCell(row.quantity_text);
      fields.push_back(row.ok ? std::to_string(row.quantity) : typed);
      if (row.figures) {
        const PieceFigures& f = *row.figures;
        fields.push_back(RoundedNumber(f.blank_masses.steel, kMassDecimals, style.decimal_mark));
        if (materials) {
          fields.push_back(
              RoundedNumber(f.blank_masses.Of(f.material), kMassDecimals, style.decimal_mark));
        }
        if (row.ok) {
          pieces += row.quantity;
          parts += row.quantity * f.parts;
          steel += row.quantity * f.masses.steel;
          cut_steel += row.quantity * f.cut_masses.steel;
          blank_steel += row.quantity * f.blank_masses.steel;
          own += row.quantity * f.masses.Of(f.material);
          cut_own += row.quantity * f.cut_masses.Of(f.material);
          blank_own += row.quantity * f.blank_masses.Of(f.material);
        }
      } else {
        fields.resize(fields.size() + (materials ? 2 : 1));
      }
    }
    std::string files;
    // NameProblem refuses '|' in a name; a space would be ambiguous.
    for (const std::string& file : row.files) files += (files.empty() ? "" : "|") + file;
    fields.push_back(TextCell(files));
    sheet += CsvRecord(fields, style, CsvLine::Data);
  }
  if (quantities) {
    std::vector<std::string> total(header.size());
    const auto at = [&header](std::string_view column) {
      return static_cast<std::size_t>(std::find(header.begin(), header.end(), column) -
                                      header.begin());
    };
    total[at("status")] = "total";
    total[at("parts")] = std::to_string(parts);
    total[at("quantity")] = std::to_string(pieces);
    if (materials) {
      // Rows of other materials are no steel: the total is the kilograms of each row's own.
      total[at("mass")] = RoundedNumber(own, kMassDecimals, style.decimal_mark);
      total[at("cut_mass")] = RoundedNumber(cut_own, kMassDecimals, style.decimal_mark);
      total[at("blank_mass")] = RoundedNumber(blank_own, kMassDecimals, style.decimal_mark);
    } else {
      total[at("mass_steel")] = RoundedNumber(steel, kMassDecimals, style.decimal_mark);
      total[at("cut_mass_steel")] = RoundedNumber(cut_steel, kMassDecimals, style.decimal_mark);
      total[at("blank_mass_steel")] = RoundedNumber(blank_steel, kMassDecimals, style.decimal_mark);
    }
    sheet += CsvRecord(total, style, CsvLine::Data);
  }
  return sheet;
}

}  // namespace batch
