// What batch work says about one record of the file: the line of the results sheet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fitting.h"
#include "flat_pattern.h"
#include "order_nesting.h"

namespace batch {

// The figures of a developed piece, as kvel-razv general reports them.
struct PieceFigures {
  double width = 0;
  double height = 0;
  double area = 0;  // mm²
  double round_edge_length = 0;
  double blank_width = 0;
  double blank_height = 0;
  precise::Masses masses;  // of the pattern, kilograms
  int divisions = 0;
  bool folds_over = false;
  int parts = 1;
  std::optional<bool> fits_sheet;  // every part fits the sheet; nothing when none is given
  // The kinds of the ends and their developed edges (round_edge_length is the upper one).
  precise::EndKind lower = precise::EndKind::Rect;
  precise::EndKind upper = precise::EndKind::Round;
  double lower_edge_length = 0;
  // What is cut: every part with its allowances (the pattern's area when there are none).
  double cut_area = 0;  // mm²
  precise::Masses cut_masses;
  precise::Masses blank_masses;  // of the rectangles its parts are cut from
  // The sheet: its thickness (mm) and material, whose masses are the row's own.
  double thickness = 0;
  precise::Material material = precise::Material::Steel;
  // A fitting's kind ("elbow", "offset"; empty for a transition) and the pieces one takes; its
  // areas, masses and parts are those of all its pieces, and it has no one size or division.
  std::string fitting = {};
  int pieces = 1;

  // Other ends than a rectangle below and a round end above.
  bool OtherKinds() const {
    return lower != precise::EndKind::Rect || upper != precise::EndKind::Round;
  }
};

PieceFigures FiguresOf(const precise::FlatPattern& pattern);
// Every piece of the fitting as many times as it takes it.
PieceFigures FiguresOf(const precise::Fitting& fitting);

struct RowResult {
  std::string name;           // as given less leading and trailing spaces, even when refused
  int quantity = 1;           // pieces of this row in the order
  std::string quantity_text;  // its cell as typed less spaces (empty: none), for a failed row
  bool ok = false;
  std::string message;                  // the error, or a warning on an ok row
  std::optional<PieceFigures> figures;  // whenever the piece was developed
  std::vector<std::string> files;       // file names written into the output folder
  // The developed parts without their triangles, for nesting the order; kept only when asked.
  std::shared_ptr<const std::vector<precise::PatternPart>> parts;
  // A fitting row's: each of those parts' role (nest::OrderRow::roles); null for a transition.
  std::shared_ptr<const std::vector<nest::PartRole>> roles;
};

}  // namespace batch
