// An order's parts nested on stock sheets: every copy of every part of every row placed once,
// turned (and, when allowed, turned over) as the packer chose, with the figures a buyer needs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "flat_pattern.h"
#include "geometry.h"

namespace nest {

// Limits of the nesting options, so that every accepted order finishes in bounded time.
inline constexpr double kMaxNestSeconds = 3600;
inline constexpr int kMaxNestedCopies = 20000;

struct NestOptions {
  double sheet_width = 0;  // mm
  double sheet_height = 0;
  double gap = 10;         // mm between the cutting outlines of any two parts
  double margin = 10;      // mm from the sheet's edges
  bool flip = false;       // parts may be turned over
  double angle_step = 90;  // degrees; 360: each part only at its smallest rectangle's angle
  double seconds = 60;     // the search's time; what it has not placed then goes on quickly
};

// What a part is in a fitting of several pieces, for its labels: the piece's role and which of
// the fitting's pieces of that outline it is ("Звено 2/3"), and the same in ASCII for the DXF
// ("GORE 2/3").
struct PartRole {
  std::string label;
  std::string tag;
};

// One row of the order that was developed: its parts and how many pieces of it are made.
struct OrderRow {
  std::size_t row = 0;  // the row's number in the order, from 1
  std::string name;
  std::shared_ptr<const std::vector<precise::PatternPart>> parts;
  int quantity = 1;
  // The sheet the row is cut from: rows nest together only on sheets of one thickness and
  // material (gauge_nesting.h).
  double thickness = 0;  // mm
  precise::Material material = precise::Material::Steel;
  // A fitting's: one for each of its parts, which hold every piece as many times as one fitting
  // takes it; null for a transition.
  std::shared_ptr<const std::vector<PartRole>> roles = nullptr;

  // The part's role, or nullptr (part from 1).
  const PartRole* RoleOf(int part) const {
    if (!roles || part < 1 || static_cast<std::size_t>(part) > roles->size()) return nullptr;
    return &(*roles)[static_cast<std::size_t>(part - 1)];
  }
};

// Where one copy of one part went. A point p of the part's own frame lands, on its sheet, at
// R(angle)·M(p) + shift, M turning the part over (x → −x) when turned_over.
struct PlacedPart {
  std::size_t order_row = 0;  // index into the rows given
  int part = 0;               // from 1
  int copy = 0;               // from 1, of the row's quantity
  int sheet = 0;              // from 0
  double angle = 0;           // radians, counter-clockwise
  bool turned_over = false;
  precise::Point2 shift;

  precise::Point2 Place(precise::Point2 p) const;
};

struct NestedOrder {
  std::vector<PlacedPart> placed;  // in the order's order: row, part, copy
  int sheets = 0;
  std::vector<double> sheet_cut_area;  // mm² inside the cutting outlines on each sheet
  double sheet_area = 0;               // mm² of one sheet
  double cut_area = 0;                 // mm², every copy
  int lower_bound = 0;                 // the cut area over a sheet's area, rounded up
  bool quick_placer_used = false;

  double Use(int sheet) const {
    return sheet_cut_area[static_cast<std::size_t>(sheet)] / sheet_area;
  }
  double TotalUse() const { return cut_area / (sheet_area * sheets); }
};

// The first part that goes on no sheet in any turn the angle step allows (its smallest
// rectangle's turn among them): its row, its size and the smallest sheet that takes it with the
// margin, in one of those turns.
struct PartTooLarge {
  std::size_t order_row = 0;
  int part = 0;
  double width = 0;  // of its cutting outline, mm
  double height = 0;
  double needed_width = 0;  // mm, rounded up to 0.1 mm
  double needed_height = 0;
};

struct NestingCancelled {};

using NestingOutcome = std::variant<NestedOrder, PartTooLarge, NestingCancelled>;

struct NestingControl {
  std::function<void(std::size_t placed, std::size_t total)> progress;
  std::function<bool()> cancelled;
};

// Nests every copy of every part of the rows. The options must have passed NestOptionsProblem.
NestingOutcome NestOrder(const std::vector<OrderRow>& rows, const NestOptions& options,
                         const NestingControl& control = {});

// Why the options leave no room or no bound (a Russian sentence), or nothing.
std::optional<std::string> NestOptionsProblem(const NestOptions& options);

}  // namespace nest
