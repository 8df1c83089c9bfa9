// The exact solids of a fitting's pieces, made by OpenCascade's own primitives and booleans so
// that each surface is the true one: the tube's sheet two cylinders, its ends planes.
#include "exact_sheets.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2dAPI_Interpolate.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt2d.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <limits>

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

// The part of `shape` on the inner side of the plane (its normal points out): the shape less a
// block beyond the plane, `size` from `centre` (on the plane) every way along it and deep.
std::optional<TopoDS_Shape> KeptInside(const TopoDS_Shape& shape,
                                       const precise::BoundingPlane& plane, precise::Point3 centre,
                                       double size) {
  const gp_Pln on(gp_Ax3(At(centre), Along(plane.normal)));
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(on, -size, size, -size, size);
  const TopoDS_Shape beyond = BRepPrimAPI_MakePrism(face, size * Vector(plane.normal)).Shape();
  BRepAlgoAPI_Cut cut(shape, beyond);
  if (!cut.IsDone()) return std::nullopt;
  return cut.Shape();
}

// The quadrilateral's face, its corners in order.
std::optional<TopoDS_Face> QuadrilateralFace(const std::array<precise::Point3, 4>& corners) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const precise::Point3& c : corners) polygon.Add(At(c));
  polygon.Close();
  if (!polygon.IsDone()) return std::nullopt;
  BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
  if (!face.IsDone()) return std::nullopt;
  return face.Face();
}

// The tube turned whole from its section and cut by each plane that is not square to it; a
// square end is where the tube starts or stops.
std::optional<TopoDS_Shape> TubeShape(const precise::TubeSheet& tube) {
  std::array<double, 2> along{};
  std::array<bool, 2> square{};
  double reach = 0;  // how far a leaning plane's ellipse spreads along the axis, and 10 mm
  double across = tube.outer;  // and across it
  for (std::size_t k = 0; k < 2; ++k) {
    const precise::BoundingPlane& end = tube.ends[k];
    const double c = std::abs(precise::Dot(end.normal, tube.axis));
    if (c < 1e-9) return std::nullopt;
    along[k] =
        precise::Dot(end.point - tube.axis_point, end.normal) / precise::Dot(tube.axis, end.normal);
    square[k] = c > 1 - 1e-15;
    reach = std::max(reach, tube.outer * std::sqrt(std::max(0.0, 1 - c * c)) / c + 10);
    across = std::max(across, tube.outer / c);
  }
  const double low = along[0] - (square[0] ? 0 : reach);
  const double high = along[1] + (square[1] ? 0 : reach);
  if (!(high > low)) return std::nullopt;
  const precise::Point3 any =
      std::abs(tube.axis.z) < 0.9 ? precise::Point3{0, 0, 1} : precise::Point3{1, 0, 0};
  const precise::Point3 out = precise::Unit(precise::Cross(tube.axis, any));
  const precise::Point3 start = tube.axis_point + low * tube.axis;
  const precise::Point3 stop = tube.axis_point + high * tube.axis;
  const std::optional<TopoDS_Face> section =
      QuadrilateralFace({start + tube.inner * out, start + tube.outer * out,
                         stop + tube.outer * out, stop + tube.inner * out});
  if (!section) return std::nullopt;
  BRepPrimAPI_MakeRevol turned(*section, gp_Ax1(At(tube.axis_point), Along(tube.axis)), 2 * M_PI,
                               true);
  if (!turned.IsDone()) return std::nullopt;
  std::optional<TopoDS_Shape> shape = turned.Shape();
  const double size = 2 * (high - low + across);
  for (std::size_t k = 0; k < 2; ++k) {
    if (square[k]) continue;
    shape = KeptInside(*shape, tube.ends[k], tube.axis_point + along[k] * tube.axis, size);
    if (!shape) return std::nullopt;
  }
  return shape;
}

std::optional<TopoDS_Shape> SweptShape(const precise::SweptSheet& sheet) {
  const std::optional<TopoDS_Face> section = QuadrilateralFace(sheet.section);
  if (!section) return std::nullopt;
  const gp_Ax1 axis(At(sheet.centre), Along(sheet.axis));
  // The duct's direction where the turn starts: the turn carries the section's points round.
  const precise::Point3 first = sheet.section.front() - sheet.centre;
  const precise::Point3 start = precise::Unit(
      precise::Cross(sheet.axis, first - precise::Dot(first, sheet.axis) * sheet.axis));
  gp_Trsf turn;
  turn.SetRotation(axis, sheet.sweep);
  const TopoDS_Shape end_section = BRepBuilderAPI_Transform(*section, turn, true).Shape();
  const gp_Vec end_direction = Vector(start).Transformed(turn);
  std::vector<TopoDS_Shape> pieces;
  if (sheet.sweep > 0) {
    BRepPrimAPI_MakeRevol bend(*section, axis, sheet.sweep, true);
    if (!bend.IsDone()) return std::nullopt;
    pieces.push_back(bend.Shape());
  }
  if (sheet.before > 0) {
    pieces.push_back(BRepPrimAPI_MakePrism(*section, -sheet.before * Vector(start)).Shape());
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

// How far the edge's curve on the cylinder strays from its 3D curve, at `samples` points.
double Stray(const gp_Cylinder& cylinder, const BRepAdaptor_Curve& curve,
             const Geom2d_Curve& on_surface, double first2d, double last2d, int samples) {
  const double first = curve.FirstParameter();
  const double last = curve.LastParameter();
  double most = 0;
  for (int i = 0; i <= samples; ++i) {
    const gp_Pnt2d uv = on_surface.Value(first2d + (last2d - first2d) * (i + 0.5) / (samples + 1));
    const gp_Pnt on = ElSLib::Value(uv.X(), uv.Y(), cylinder);
    most = std::max(most,
                    on.Distance(curve.Value(first + (last - first) * (i + 0.5) / (samples + 1))));
  }
  return most;
}

// The curves on each cylinder of the joint edges fitted afresh where OpenCascade's own, from the
// boolean, stray from the exact ellipse by more than a fifth of the 0.1 µm a reader allows an
// edge (as on a large pipe). In the cylinder's parameters an ellipse cut by a plane runs
// u = t + u0, v = v0 + b·cos(t − t1), b = r·tan of the plane's tilt; a cubic through points h
// apart strays from it by at most 5/384·h⁴·b, and the points are spaced for 0.02 µm.
void RefitCurvesOnCylinders(const TopoDS_Shape& solid) {
  constexpr double kKept = 2e-8;  // mm
  BRep_Builder builder;
  for (TopExp_Explorer faces(solid, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face& face = TopoDS::Face(faces.Current());
    const BRepAdaptor_Surface surface(face, false);
    if (surface.GetType() != GeomAbs_Cylinder) continue;
    const gp_Cylinder cylinder = surface.Cylinder();
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
      if (BRep_Tool::IsClosed(edge, face) || BRep_Tool::Degenerated(edge)) continue;
      const BRepAdaptor_Curve curve(edge);
      if (curve.GetType() == GeomAbs_Line || curve.GetType() == GeomAbs_Circle) continue;
      double first2d = 0;
      double last2d = 0;
      const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, face, first2d, last2d);
      if (old.IsNull() || Stray(cylinder, curve, *old, first2d, last2d, 256) <= kKept) continue;
      const double first = curve.FirstParameter();
      const double last = curve.LastParameter();
      double lowest = std::numeric_limits<double>::max();
      double highest = -lowest;
      for (int i = 0; i <= 64; ++i) {
        double u = 0;
        double v = 0;
        ElSLib::Parameters(cylinder, curve.Value(first + (last - first) * i / 64), u, v);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
      }
      const double swing = std::max((highest - lowest) / 2, 1e-3);
      const double step = std::pow(kKept * 384 / 5 / swing, 0.25);
      const int count =
          std::clamp(static_cast<int>(std::ceil(std::abs(last - first) / step)), 16, 8192);
      Handle(TColgp_HArray1OfPnt2d) points = new TColgp_HArray1OfPnt2d(1, count + 1);
      Handle(TColStd_HArray1OfReal) at = new TColStd_HArray1OfReal(1, count + 1);
      for (int i = 0; i <= count; ++i) {
        const double t = first + (last - first) * i / count;
        double u = 0;
        double v = 0;
        ElSLib::Parameters(cylinder, curve.Value(t), u, v);
        // The turn round the cylinder the old curve is on at t.
        const double was = old->Value(first2d + (last2d - first2d) * i / count).X();
        u += 2 * M_PI * std::round((was - u) / (2 * M_PI));
        points->SetValue(i + 1, gp_Pnt2d(u, v));
        at->SetValue(i + 1, t);
      }
      Geom2dAPI_Interpolate fit(points, at, false, 1e-12);
      fit.Perform();
      if (!fit.IsDone()) continue;
      const Handle(Geom2d_Curve) fitted(fit.Curve());
      builder.UpdateEdge(edge, fitted, face, BRep_Tool::Tolerance(edge));
    }
  }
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
  RefitCurvesOnCylinders(*solid);
  if (!BRepCheck_Analyzer(*solid).IsValid()) {
    reason = "тело части не прошло проверку OpenCascade";
    return std::nullopt;
  }
  return solid;
}

}  // namespace exports
