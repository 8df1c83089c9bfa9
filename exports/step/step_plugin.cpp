// The smooth solids as OpenCascade shapes and their STEP text: flat faces on planes, ruled faces
// on B-spline surfaces (cubic along the run through its rulings, straight across), sewn into one
// closed shell for each solid.
#include "step_plugin.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <StepRepr_Representation.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <XSControl_WorkSession.hxx>
#include <optional>
#include <sstream>

namespace exports {
namespace {

// Points this close are one (mm); the faces' shared points are equal to the last bit.
constexpr double kTolerance = 1e-6;

gp_Pnt PointOf(precise::Point3 p) { return gp_Pnt(p.x, p.y, p.z); }

bool AllOnePoint(const std::vector<precise::Point3>& row) {
  for (const precise::Point3& p : row) {
    if (PointOf(p).Distance(PointOf(row.front())) > kTolerance) return false;
  }
  return true;
}

// The cubic through the row's points at the face's parameters (straight through two).
Handle(Geom_BSplineCurve)
    Fitted(const std::vector<precise::Point3>& row, const TColStd_HArray1OfReal& parameters) {
  const int count = static_cast<int>(row.size());
  if (count == 2) {
    TColgp_Array1OfPnt poles(1, 2);
    poles(1) = PointOf(row[0]);
    poles(2) = PointOf(row[1]);
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0;
    knots(2) = 1;
    TColStd_Array1OfInteger multiplicities(1, 2);
    multiplicities.Init(2);
    return new Geom_BSplineCurve(poles, knots, multiplicities, 1);
  }
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, count);
  for (int i = 0; i < count; ++i)
    points->SetValue(i + 1, PointOf(row[static_cast<std::size_t>(i)]));
  Handle(TColStd_HArray1OfReal) at = new TColStd_HArray1OfReal(parameters);
  GeomAPI_Interpolate fit(points, at, false, kTolerance / 10);
  fit.Perform();
  if (!fit.IsDone()) return nullptr;
  return fit.Curve();
}

// The straight lines from each point of `first` to the same one of `second`.
Handle(Geom_BSplineSurface) RuledSurface(const SmoothFace& face) {
  const int count = static_cast<int>(face.first.size());
  TColStd_HArray1OfReal parameters(1, count);
  const double span = face.parameters.back() - face.parameters.front();
  for (int i = 0; i < count; ++i) {
    parameters.SetValue(
        i + 1, (face.parameters[static_cast<std::size_t>(i)] - face.parameters.front()) / span);
  }
  const bool first_point = AllOnePoint(face.first);
  const bool second_point = AllOnePoint(face.second);
  if (first_point && second_point) return nullptr;
  // A row that is one point (a cone's apex) takes the other row's knots.
  const Handle(Geom_BSplineCurve) shape =
      Fitted(first_point ? face.second : face.first, parameters);
  if (shape.IsNull()) return nullptr;
  Handle(Geom_BSplineCurve) first = first_point ? shape : Fitted(face.first, parameters);
  Handle(Geom_BSplineCurve) second = second_point ? shape : Fitted(face.second, parameters);
  if (first.IsNull() || second.IsNull() || first->NbPoles() != second->NbPoles()) return nullptr;
  const int poles = shape->NbPoles();
  TColgp_Array2OfPnt net(1, poles, 1, 2);
  for (int i = 1; i <= poles; ++i) {
    net(i, 1) = first_point ? PointOf(face.first.front()) : first->Pole(i);
    net(i, 2) = second_point ? PointOf(face.second.front()) : second->Pole(i);
  }
  TColStd_Array1OfReal across_knots(1, 2);
  across_knots(1) = 0;
  across_knots(2) = 1;
  TColStd_Array1OfInteger across_multiplicities(1, 2);
  across_multiplicities.Init(2);
  return new Geom_BSplineSurface(net, shape->Knots(), across_knots, shape->Multiplicities(),
                                 across_multiplicities, shape->Degree(), 1);
}

std::optional<TopoDS_Face> PlaneFaceOf(const SmoothFace& face) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const precise::Point3& p : face.first) polygon.Add(PointOf(p));
  polygon.Close();
  if (!polygon.IsDone()) return std::nullopt;
  BRepBuilderAPI_MakeFace made(polygon.Wire(), true);
  if (!made.IsDone()) return std::nullopt;
  return made.Face();
}

std::optional<TopoDS_Face> FaceOf(const SmoothFace& face) {
  if (face.plane) {
    if (std::optional<TopoDS_Face> plane = PlaneFaceOf(face)) return plane;
    // Four corners flat to the model's eye but off one plane by more than OpenCascade's
    // confusion distance (a cut end between two sharp corners of a tilted piece, whose inner
    // corner points rise unequally): the bilinear face through them, its edges the same lines.
    const std::vector<precise::Point3>& corners = face.first;
    if (corners.size() != 4) return std::nullopt;
    return FaceOf({false, {corners[0], corners[1]}, {corners[3], corners[2]}, {0, 1}});
  }
  const Handle(Geom_BSplineSurface) surface = RuledSurface(face);
  if (surface.IsNull()) return std::nullopt;
  BRepBuilderAPI_MakeFace made(surface, 0, 1, 0, 1, kTolerance);
  if (!made.IsDone()) return std::nullopt;
  return made.Face();
}

// The solid sewn from the faces, or nothing with `reason` saying what failed.
std::optional<TopoDS_Solid> SolidOf(const SmoothSolid& smooth, std::string& reason) {
  BRepBuilderAPI_Sewing sewing(kTolerance * 10);
  for (std::size_t i = 0; i < smooth.faces.size(); ++i) {
    const std::optional<TopoDS_Face> made = FaceOf(smooth.faces[i]);
    if (!made) {
      reason = "не строится грань " + std::to_string(i + 1) + " из " +
               std::to_string(smooth.faces.size()) +
               (smooth.faces[i].plane ? " (плоская: ее углы не лежат в одной плоскости)"
                                      : " (линейчатая)");
      return std::nullopt;
    }
    sewing.Add(*made);
  }
  sewing.Perform();
  const TopoDS_Shape sewn = sewing.SewedShape();
  TopExp_Explorer shells(sewn, TopAbs_SHELL);
  if (!shells.More()) {
    reason = "грани не сшиваются в оболочку";
    return std::nullopt;
  }
  TopoDS_Shell shell = TopoDS::Shell(shells.Current());
  shells.Next();
  if (shells.More()) {
    reason = "грани сшиваются в несколько оболочек, а не в одну замкнутую";
    return std::nullopt;
  }
  BRepBuilderAPI_MakeSolid made(shell);
  TopoDS_Solid solid;
  if (made.IsDone()) solid = made.Solid();
  if (!made.IsDone() || !BRepLib::OrientClosedSolid(solid)) {
    reason = "оболочка из граней не замкнута";
    return std::nullopt;
  }
  if (!BRepCheck_Analyzer(solid).IsValid()) {
    reason = "тело не прошло проверку OpenCascade (грани пересекают друг друга или вывернуты)";
    return std::nullopt;
  }
  return solid;
}

// OpenCascade reports each transfer on standard output, which belongs to the command's own output.
void SilenceOpenCascade() {
  static const bool silenced = [] {
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    return true;
  }();
  (void)silenced;
}

// The product and its shape carry the piece's name instead of the translator's.
void NameTheProduct(const Handle(StepData_StepModel) & model, const std::string& product) {
  const Handle(TCollection_HAsciiString) name = new TCollection_HAsciiString(product.c_str());
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    if (const auto p = Handle(StepBasic_Product)::DownCast(entity); !p.IsNull()) {
      p->SetName(name);
      p->SetId(name);
      p->SetDescription(name);
    }
  }
  APIHeaderSection_MakeHeader header(model);
  header.SetName(name);
  header.SetAuthorValue(1, new TCollection_HAsciiString("kvel-razv"));
  header.SetOrganizationValue(1, new TCollection_HAsciiString("Kvel_KLENTORBAX"));
  header.SetOriginatingSystem(new TCollection_HAsciiString("Kvel_KLENTORBAX"));
  header.SetAuthorisation(new TCollection_HAsciiString("kvel-razv"));
}

}  // namespace

}  // namespace exports

extern "C" __attribute__((visibility("default"))) bool kvel_step_text(
    const exports::SmoothModel& model, std::string& text, std::string& reason) {
  using namespace exports;
  SilenceOpenCascade();
  try {
    TopoDS_Shape shape;
    if (model.solids.size() == 1) {
      const std::optional<TopoDS_Solid> solid = SolidOf(model.solids.front(), reason);
      if (!solid) return false;
      shape = *solid;
    } else {
      BRep_Builder builder;
      TopoDS_Compound compound;
      builder.MakeCompound(compound);
      for (std::size_t i = 0; i < model.solids.size(); ++i) {
        const std::optional<TopoDS_Solid> solid = SolidOf(model.solids[i], reason);
        if (!solid) {
          reason = "часть " + std::to_string(i + 1) + ": " + reason;
          return false;
        }
        builder.Add(compound, *solid);
      }
      shape = compound;
    }
    STEPControl_Writer writer;
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    reason = "OpenCascade не смог перевести тело в STEP";
    if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone) return false;
    NameTheProduct(writer.Model(), model.product);
    // The writer's own Write opens the file itself; the text goes through the program's writer.
    const Handle(StepData_Protocol) protocol =
        Handle(StepData_Protocol)::DownCast(writer.WS()->Protocol());
    StepData_StepWriter out(writer.Model());
    out.SendModel(protocol);
    std::ostringstream stream;
    if (!out.Print(stream)) return false;
    text = stream.str();
    reason.clear();
    return true;
  } catch (const Standard_Failure& failure) {
    reason = std::string("ошибка OpenCascade: ") + failure.GetMessageString();
    return false;
  }
}
