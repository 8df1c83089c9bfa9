// The pattern as JSON through nlohmann::json, whose number output is the shortest text that
// reads back as the same double.
#include "pattern_json.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "piece_fields.h"

namespace precise {
namespace {

using Json = nlohmann::ordered_json;

Json PointJson(Point2 p) { return Json::array({p.x, p.y}); }
Json PointJson(Point3 p) { return Json::array({p.x, p.y, p.z}); }

Json MassesJson(const Masses& m) {
  return {{"steel", m.steel}, {"aluminium", m.aluminium}, {"copper", m.copper}};
}

Json ValueJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
          return nullptr;
        } else {
          return v;
        }
      },
      value);
}

}  // namespace

std::string PatternJson(const FlatPattern& pattern) {
  const PieceInput& in = pattern.input();
  Json json;
  Json inputs = Json::object();
  for (const PieceFieldRow& row : PieceFieldTable()) inputs[row.name] = ValueJson(row.value(in));
  json["inputs"] = std::move(inputs);
  json["neutral_diameter"] = pattern.neutral_diameter();
  json["developed_L1"] = pattern.developed_L1();
  json["developed_L2"] = pattern.developed_L2();
  json["width"] = pattern.width();
  json["height"] = pattern.height();
  json["area"] = pattern.area();
  json["round_edge_length"] = pattern.round_edge_length();
  json["masses"] = MassesJson(pattern.masses());  // kilograms
  // The rectangular blank the pattern is cut from: its bounding box.
  json["blank"] = {{"width", pattern.width()},
                   {"height", pattern.height()},
                   {"area", pattern.blank_area()},
                   {"masses", MassesJson(pattern.blank_masses())}};
  json["folds_over"] = pattern.folds_over();

  Json outline = Json::array();
  for (const Point2& p : pattern.outline()) outline.push_back(PointJson(p));
  json["outline"] = std::move(outline);

  Json bends = Json::array();
  for (const Segment2& s : pattern.bend_lines()) {
    bends.push_back(Json::array({PointJson(s.from), PointJson(s.to)}));
  }
  json["bend_lines"] = std::move(bends);

  Json triangles = Json::array();
  for (const FlatTriangle& t : pattern.triangles()) {
    Json flat = Json::array();
    Json space = Json::array();
    for (std::size_t j = 0; j < 3; ++j) {
      flat.push_back(PointJson(t.flat[j]));
      space.push_back(PointJson(t.space[j]));
    }
    triangles.push_back({{"flat", std::move(flat)}, {"space", std::move(space)}});
  }
  json["triangles"] = std::move(triangles);
  return json.dump();
}

}  // namespace precise
