// The pattern as JSON through nlohmann::json, whose number output is the shortest text that
// reads back as the same double.
#include "pattern_json.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "branch_fields.h"
#include "elbow_fields.h"
#include "elbow_strip.h"
#include "field_value_json.h"
#include "marking_table.h"
#include "piece_fields.h"
#include "precision_warning.h"

namespace precise {
namespace {

using Json = nlohmann::ordered_json;

// A flat point becomes a bare pair with no axis names, (3, 4) giving [3,4], and the overload for
// space adds z as a third number, so a reader tells the axes by place alone.
Json PointJson(Point2 p) { return Json::array({p.x, p.y}); }
Json PointJson(Point3 p) { return Json::array({p.x, p.y, p.z}); }

// Every inner pair opens with a string, so the library turns the braced list into an object. Where
// an array is meant, the code calls Json::array, which yields one whatever the elements are.
Json MassesJson(const Masses& m) {
  return {{"steel", m.steel}, {"aluminium", m.aluminium}, {"copper", m.copper}};
}

Json SegmentsJson(const std::vector<Segment2>& segments) {
  Json lines = Json::array();
  for (const Segment2& s : segments)
    lines.push_back(Json::array({PointJson(s.from), PointJson(s.to)}));
  return lines;
}

Json PointsJson(const std::vector<Point2>& points) {
  // A default Json is null and would stay null if nothing were pushed; starting from an array
  // makes an empty list come out as [].
  Json list = Json::array();
  for (const Point2& p : points) list.push_back(PointJson(p));
  return list;
}

Json TrianglesJson(const std::vector<FlatTriangle>& triangles) {
  Json list = Json::array();
  for (const FlatTriangle& t : triangles) {
    Json flat = Json::array();
    Json space = Json::array();
    // One index runs both lists, so flat[j] and space[j] keep the pairing they have in the
    // triangle.
    for (std::size_t j = 0; j < 3; ++j) {
      flat.push_back(PointJson(t.flat[j]));
      space.push_back(PointJson(t.space[j]));
    }
    list.push_back({{"flat", std::move(flat)}, {"space", std::move(space)}});
  }
  return list;
}

// Only the fields of the end's own kind are written, the ones Gather fills for that kind. The
// other kind's keys are absent here, whereas PatternJson keeps its top-level keys and sets them to
// null, so a reader must look at "kind" first.
Json EndJson(const NeutralEnd& end) {
  if (end.kind == EndKind::Rect) {
    return {{"kind", EndKindName(end.kind)}, {"L1", end.L1}, {"L2", end.L2}, {"r", end.r}};
  }
  return {{"kind", EndKindName(end.kind)}, {"D", end.D}, {"F", end.F}};
}

Json BendTableJson(const std::vector<BendRow>& table) {
  Json rows = Json::array();
  for (const BendRow& row : table) {
    rows.push_back({{"number", row.number},
                    {"line", Json::array({PointJson(row.line.from), PointJson(row.line.to)})},
                    {"length", row.length},
                    {"angle", row.angle},
                    {"side", BendSideName(row.side)}});
  }
  return rows;
}

Json MarkingTableJson(const MarkingTable& table) {
  Json points = Json::array();
  for (const MarkingPoint& p : table.points) {
    points.push_back({{"name", p.name}, {"x", p.at.x}, {"y", p.at.y}});
  }
  Json lengths = Json::array();
  for (const MarkingLength& l : table.lengths) {
    lengths.push_back({{"from", l.from}, {"to", l.to}, {"length", l.length}});
  }
  return {{"points", std::move(points)}, {"lengths", std::move(lengths)}};
}

Json PartJson(const PatternPart& part) {
  Json json;
  json["outline"] = PointsJson(part.outline);
  json["cut"] = PointsJson(part.cut);
  Json seams = Json::array();
  for (const SeamEdge& edge : part.seam_edges) {
    seams.push_back({{"seam", edge.seam},
                     {"edge", Json::array({PointJson(edge.edge.from), PointJson(edge.edge.to)})},
                     {"allowance", edge.allowance}});
  }
  json["seam_edges"] = std::move(seams);
  json["fold_lines"] = SegmentsJson(part.fold_lines);
  json["bend_lines"] = SegmentsJson(part.bend_lines);
  json["triangles"] = TrianglesJson(part.triangles);
  json["bend_table"] = BendTableJson(part.bend_table);
  // The marking table is not a field of the part: it is worked out from the part at the moment of
  // writing.
  json["marking_table"] = MarkingTableJson(MarkingTableOf(part));
  json["area"] = part.area;
  json["cut_area"] = part.cut_area;
  json["width"] = part.width();
  json["height"] = part.height();
  // A part spells its blank out in flat keys, width, height, blank_area and blank_masses, while a
  // whole pattern nests the same figures in one object through BlankJson.
  json["blank_area"] = part.blank_area();
  json["masses"] = MassesJson(part.masses);
  json["cut_masses"] = MassesJson(part.cut_masses);
  json["blank_masses"] = MassesJson(part.blank_masses);
  // An empty optional is written as null and is not dereferenced. The explicit Json on both sides
  // gives the conditional a single type, which a bare value and nullptr would not have.
  json["same_as"] = part.same_as ? Json(*part.same_as) : Json(nullptr);
  json["copies"] = part.copies;
  json["fits_sheet"] = part.fits_sheet ? Json(*part.fits_sheet) : Json(nullptr);
  return json;
}

Json BlankJson(const FlatPattern& pattern) {
  return {{"width", pattern.width()},
          {"height", pattern.height()},
          {"area", pattern.blank_area()},
          {"masses", MassesJson(pattern.blank_masses())}};
}

// Each piece carries a shorter form of its pattern than PatternJson writes: outline, sizes, masses
// and blank for the whole, with bend lines, triangles and tables found only inside its parts.
Json PiecesJson(const Fitting& fitting) {
  Json pieces = Json::array();
  for (const FittingPiece& piece : fitting.pieces) {
    const FlatPattern& pattern = piece.pattern;
    Json shape;
    shape["outline"] = PointsJson(pattern.outline());
    shape["width"] = pattern.width();
    shape["height"] = pattern.height();
    shape["area"] = pattern.area();
    shape["masses"] = MassesJson(pattern.masses());
    shape["blank"] = BlankJson(pattern);
    Json parts = Json::array();
    for (const PatternPart& part : pattern.parts()) parts.push_back(PartJson(part));
    shape["parts"] = std::move(parts);
    pieces.push_back({{"role", PieceRoleName(piece.role)},
                      {"count", piece.count},
                      {"heel_length", piece.heel_length},
                      {"throat_length", piece.throat_length},
                      {"seam_angle", piece.seam_angle},
                      {"collar", piece.collar},
                      {"pattern", std::move(shape)}});
  }
  return pieces;
}

// A branch's inputs by its own field table, its neutral sizes, the saddle's longest and shortest
// lines, the hole's lengths and the saddle at each division; its pieces as every fitting's.
std::string BranchJson(const Fitting& fitting) {
  Json json;
  json["fitting"] = fitting.kind;
  Json inputs = Json::object();
  // The table drives the inputs: its rows decide which keys appear, and the ordered Json keeps
  // them in row order. Unlike the elbow's rows, these are written without a test of whether they
  // apply.
  for (const BranchFieldRow& row : BranchFieldTable()) {
    inputs[row.name] = FieldValueJson(row.value(fitting.branch));
  }
  json["inputs"] = std::move(inputs);
  json["neutral_diameter"] = fitting.neutral_diameter;
  json["main_neutral_diameter"] = fitting.main_neutral_diameter;
  // The pieces must not be empty and the branch must come first, since front() has no check. Its
  // heel and throat lengths serve as the longest and shortest lines, so the same two numbers
  // appear again under its entry in "pieces".
  const FittingPiece& branch = fitting.pieces.front();
  json["longest_line"] = branch.heel_length;
  json["shortest_line"] = branch.throat_length;
  json["hole_along"] = fitting.hole_along;
  json["hole_around"] = fitting.hole_around;
  Json ordinates = Json::array();
  for (const SaddleOrdinate& o : fitting.ordinates) {
    ordinates.push_back({{"division", o.division},
                         {"phi", o.phi},
                         {"x", o.x},
                         {"line", o.line},
                         {"hole", PointJson(o.hole)}});
  }
  json["ordinates"] = std::move(ordinates);
  json["pieces"] = PiecesJson(fitting);
  return json.dump();
}

}  // namespace

std::string FittingJson(const Fitting& fitting) {
  Json json;
  // Whatever is not a branch goes on through the elbow's field table, so a new kind with inputs of
  // its own needs its own exit here.
  if (fitting.kind == "branch") return BranchJson(fitting);
  json["fitting"] = fitting.kind;
  Json inputs = Json::object();
  // Whether the row applies is tested first, so a switch that does not apply is null and not
  // false. A row with an empty option_value is taken as a switch: its value must hold an int, or
  // std::get throws, and 0 becomes false.
  for (const ElbowFieldRow& row : ElbowFieldTable()) {
    // A switch is true or false; a field of the other shape null.
    inputs[row.name] = !ElbowFieldApplies(row, fitting.input) ? Json(nullptr)
                       : *row.option_value == '\0'
                           ? Json(std::get<int>(row.value(fitting.input)) != 0)
                           : FieldValueJson(row.value(fitting.input));
  }
  // Of angle and length, the inputs show just the one that was given: with length_given set, angle
  // is null and length a number, otherwise the reverse. The top level further down gives both as
  // numbers, whichever was given. This has to come before inputs is moved into json.
  if (fitting.kind == "offset") {
    inputs["angle"] = fitting.length_given ? Json(nullptr) : Json(fitting.angle);
    inputs["offset"] = fitting.offset;
    inputs["length"] = fitting.length_given ? Json(fitting.length) : Json(nullptr);
  }
  json["inputs"] = std::move(inputs);
  json["angle"] = fitting.angle;
  json["straight"] = fitting.straight;
  if (fitting.kind == "offset") json["length"] = fitting.length;
  // The three neutral keys are present for either shape: a rectangular one has a null diameter
  // with width and depth as numbers, any other the reverse.
  const bool rect = fitting.input.shape == ElbowShape::Rect;
  json["neutral_diameter"] = rect ? Json(nullptr) : Json(fitting.neutral_diameter);
  json["neutral_width"] = rect ? Json(fitting.neutral_width) : Json(nullptr);
  json["neutral_depth"] = rect ? Json(fitting.neutral_depth) : Json(nullptr);
  json["gore_angle"] = fitting.gore_angle;
  json["pieces"] = PiecesJson(fitting);
  // The strip the pieces are cut from, when they make one: its size and how many pieces.
  if (const std::optional<ElbowStrip> strip = StripOf(fitting)) {
    json["strip"] = {{"pieces", strip->pieces},
                     {"count", strip->count},
                     {"width", strip->width},
                     {"height", strip->height}};
  } else {
    json["strip"] = nullptr;
  }
  return json.dump();
}

std::string PatternJson(const FlatPattern& pattern) {
  // Gather stores the piece with the divisions really used, and BuildFlatPattern with the bends it
  // settled on, so a piece entered with divisions 0 is reported here with the number chosen for
  // it.
  const PieceInput& in = pattern.input();
  Json json;
  Json inputs = Json::object();
  for (const PieceFieldRow& row : PieceFieldTable()) {
    inputs[row.name] = FieldApplies(in, row.field) ? FieldValueJson(row.value(in)) : Json(nullptr);
  }
  json["inputs"] = std::move(inputs);
  // The keys of a rectangle below and a round end above, null for an end of the other kind.
  const bool rect_below = in.lower == EndKind::Rect;
  const bool round_above = in.upper == EndKind::Round;
  // The value is an ordinary argument, worked out before the test, so every accessor passed in is
  // called even when its key ends up null.
  const auto when = [](bool applies, double value) {
    return applies ? Json(value) : Json(nullptr);
  };
  json["neutral_diameter"] = when(round_above, pattern.neutral_diameter());
  json["neutral_corner_radius"] = when(rect_below, pattern.neutral_corner_radius());
  json["neutral_flat"] = when(round_above, pattern.neutral_flat());
  json["developed_L1"] = when(rect_below, pattern.developed_L1());
  json["developed_L2"] = when(rect_below, pattern.developed_L2());
  json["width"] = pattern.width();
  json["height"] = pattern.height();
  json["area"] = pattern.area();
  json["round_edge_length"] = when(round_above, pattern.round_edge_length());
  json["rect_edge_length"] = when(rect_below, pattern.rect_edge_length());
  json["lower_end"] = EndJson(pattern.lower_end());
  json["upper_end"] = EndJson(pattern.upper_end());
  // The same two lengths as above, this time under names that hold for either kind of end and
  // without nulls. For a rectangle above, round_edge_length is null while upper_edge_length still
  // carries the number.
  json["lower_edge_length"] = pattern.rect_edge_length();
  json["upper_edge_length"] = pattern.round_edge_length();
  // A right cone's neutral sector: radii in mm, angle in degrees, the chord across its outer ends.
  if (const auto& sector = pattern.cone_sector()) {
    json["cone_sector"] = {
        {"R", sector->R}, {"r", sector->r}, {"angle", sector->angle}, {"chord", sector->chord}};
  } else {
    json["cone_sector"] = nullptr;
  }
  json["masses"] = MassesJson(pattern.masses());  // kilograms
  // The rectangular blank the pattern is cut from: its bounding box.
  json["blank"] = BlankJson(pattern);
  // A folding pattern is written in full like any other, and the places where it folds are not
  // listed, so this flag is what a reader has to check.
  json["folds_over"] = pattern.folds_over();
  // Only a pattern of divisions given explicitly carries its estimate.
  if (const auto& gap = pattern.estimated_gap()) {
    json["estimated_gap"] = *gap;
    // The mark is fixed to the full stop, whatever mark the piece was typed with. An empty text
    // means there is nothing to warn of and becomes null; without an estimate both keys are
    // absent, not null.
    const std::string warning = PrecisionWarning(pattern, '.');
    json["precision_warning"] = warning.empty() ? Json(nullptr) : Json(warning);
  }

  json["outline"] = PointsJson(pattern.outline());
  json["bend_lines"] = SegmentsJson(pattern.bend_lines());
  json["triangles"] = TrianglesJson(pattern.triangles());
  // These tables describe the whole surface opened at its first seam, before allowances; each
  // entry of "parts" below has tables of its own.
  json["bend_table"] = BendTableJson(pattern.bend_table());
  json["marking_table"] = MarkingTableJson(MarkingTableOf(pattern));

  Json parts = Json::array();
  for (const PatternPart& part : pattern.parts()) parts.push_back(PartJson(part));
  json["parts"] = std::move(parts);
  // Three answers are kept apart: true, false, and null when the pattern has no answer to give.
  const std::optional<bool> fits = pattern.fits_sheet();
  json["fits_sheet"] = fits ? Json(*fits) : Json(nullptr);
  // Gather looks for a suggestion only when a sheet was given and some part is not known to fit
  // it; otherwise this is null.
  if (const auto& suggestion = pattern.sheet_suggestion()) {
    json["sheet_suggestion"] = {{"preset", suggestion->preset}, {"seams", suggestion->seams}};
  } else {
    json["sheet_suggestion"] = nullptr;
  }
  // Without an indent argument the text is one compact line. The library writes a number that is
  // not finite as null, and throws on a string that is not valid UTF-8.
  return json.dump();
}

}  // namespace precise
