// The exact solids of a fitting's pieces, made by OpenCascade's own primitives and booleans so
// that each surface is the true one: the tube's sheet two cylinders, its ends planes.
#include "exact_sheets.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

namespace exports {
namespace {

gp_Pnt At(precise::Point3 p) { return gp_Pnt(p.x, p.y, p.z); }
gp_Dir Along(precise::Point3 v) { return gp_Dir(v.x, v.y, v.z); }
gp_Vec Vector(precise::Point3 v) { return gp_Vec(v.x, v.y, v.z); }

// The one solid of a shape, when it has exactly one.
std::optional<TopoDS_Solid> OnlySolid(const TopoDS_Shape& shape) {
  TopExp_Explorer solids(shape, TopAbs_SOLID);
  if (!solids.More()) return std::nullopt;
  const TopoDS_Solid solid = TopoDS::Solid(solids.Current());
  solids.Next();
  if (solids.More()) return std::nullopt;
  return solid;
}

// The part of `shape` on the inner side of the plane (its normal points out).
std::optional<TopoDS_Shape> KeptInside(const TopoDS_Shape& shape,
                                       const precise::BoundingPlane& plane) {
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(At(plane.point), Along(plane.normal)));
  const gp_Pnt outside = At(plane.point + plane.normal);
  const TopoDS_Solid beyond = BRepPrimAPI_MakeHalfSpace(face, outside).Solid();
  BRepAlgoAPI_Cut cut(shape, beyond);
  if (!cut.IsDone()) return std::nullopt;
  return cut.Shape();
}

std::optional<TopoDS_Shape> TubeShape(const precise::TubeSheet& tube) {
  // Long enough past both planes: each crosses the axis where the line meets it and leans
  // across the tube's width by at most outer·tan of its tilt.
  double reach = 0;
  for (const precise::BoundingPlane& end : tube.ends) {
    const double c = std::abs(precise::Dot(end.normal, tube.axis));
    if (c < 1e-9) return std::nullopt;
    const double along =
        precise::Dot(end.point - tube.axis_point, end.normal) / precise::Dot(tube.axis, end.normal);
    reach = std::max(reach, std::abs(along) + tube.outer * std::sqrt(1 - c * c) / c);
  }
  reach += 10;
  const gp_Ax2 base(At(tube.axis_point - reach * tube.axis), Along(tube.axis));
  const TopoDS_Shape outer = BRepPrimAPI_MakeCylinder(base, tube.outer, 2 * reach).Shape();
  const TopoDS_Shape inner = BRepPrimAPI_MakeCylinder(base, tube.inner, 2 * reach).Shape();
  BRepAlgoAPI_Cut hollow(outer, inner);
  if (!hollow.IsDone()) return std::nullopt;
  std::optional<TopoDS_Shape> shape = hollow.Shape();
  for (const precise::BoundingPlane& end : tube.ends) {
    shape = KeptInside(*shape, end);
    if (!shape) return std::nullopt;
  }
  return shape;
}

std::optional<TopoDS_Shape> SweptShape(const precise::SweptSheet& sheet) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const precise::Point3& c : sheet.section) polygon.Add(At(c));
  polygon.Close();
  if (!polygon.IsDone()) return std::nullopt;
  BRepBuilderAPI_MakeFace section(polygon.Wire(), true);
  if (!section.IsDone()) return std::nullopt;
  const gp_Ax1 axis(At(sheet.centre), Along(sheet.axis));
  // The duct's direction where the turn starts: the turn carries the section's points round.
  const precise::Point3 first = sheet.section.front() - sheet.centre;
  const precise::Point3 start = precise::Unit(
      precise::Cross(sheet.axis, first - precise::Dot(first, sheet.axis) * sheet.axis));
  gp_Trsf turn;
  turn.SetRotation(axis, sheet.sweep);
  const TopoDS_Shape end_section = BRepBuilderAPI_Transform(section.Face(), turn, true).Shape();
  const gp_Vec end_direction = Vector(start).Transformed(turn);
  std::vector<TopoDS_Shape> pieces;
  if (sheet.sweep > 0) {
    BRepPrimAPI_MakeRevol bend(section.Face(), axis, sheet.sweep, true);
    if (!bend.IsDone()) return std::nullopt;
    pieces.push_back(bend.Shape());
  }
  if (sheet.before > 0) {
    pieces.push_back(BRepPrimAPI_MakePrism(section.Face(), -sheet.before * Vector(start)).Shape());
  }
  if (sheet.after > 0) {
    pieces.push_back(BRepPrimAPI_MakePrism(end_section, sheet.after * end_direction).Shape());
  }
  if (pieces.empty()) return std::nullopt;
  TopoDS_Shape whole = pieces.front();
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    BRepAlgoAPI_Fuse fused(whole, pieces[i]);
    if (!fused.IsDone()) return std::nullopt;
    whole = fused.Shape();
  }
  if (pieces.size() > 1) {
    // The collars' faces and the bend's that lie on one plane become one face.
    ShapeUpgrade_UnifySameDomain unify(whole, true, true, true);
    unify.Build();
    whole = unify.Shape();
  }
  return whole;
}

}  // namespace

std::optional<TopoDS_Solid> ExactSheetSolid(
    const std::variant<precise::TubeSheet, precise::SweptSheet>& sheet, std::string& reason) {
  const std::optional<TopoDS_Shape> shape = std::holds_alternative<precise::TubeSheet>(sheet)
                                                ? TubeShape(std::get<precise::TubeSheet>(sheet))
                                                : SweptShape(std::get<precise::SweptSheet>(sheet));
  std::optional<TopoDS_Solid> solid = shape ? OnlySolid(*shape) : std::nullopt;
  if (!solid) {
    reason = "лист части не строится одним телом";
    return std::nullopt;
  }
  if (!BRepCheck_Analyzer(*solid).IsValid()) {
    reason = "тело части не прошло проверку OpenCascade";
    return std::nullopt;
  }
  return solid;
}

}  // namespace exports
