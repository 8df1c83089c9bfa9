// The pattern as JSON through nlohmann::json, whose number output is the shortest text that
// reads back as the same double.
#include "pattern_json.h"

#include <nlohmann/json.hpp>

namespace precise {
namespace {

using Json = nlohmann::ordered_json;

Json PointJson(Point2 p) { return Json::array({p.x, p.y}); }
Json PointJson(Point3 p) { return Json::array({p.x, p.y, p.z}); }

}  // namespace

std::string PatternJson(const FlatPattern& pattern) {
  const PieceInput& in = pattern.input();
  Json json;
  json["inputs"] = {{"S", in.S},
                    {"H", in.H},
                    {"Dv", in.Dv},
                    {"L1", in.L1},
                    {"L2", in.L2},
                    {"offset_x", in.offset_x},
                    {"offset_y", in.offset_y},
                    {"divisions", in.divisions},
                    {"bends", in.bends}};
  json["neutral_diameter"] = pattern.neutral_diameter();
  json["developed_L1"] = pattern.developed_L1();
  json["developed_L2"] = pattern.developed_L2();
  json["width"] = pattern.width();
  json["height"] = pattern.height();
  json["area"] = pattern.area();
  json["round_edge_length"] = pattern.round_edge_length();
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
