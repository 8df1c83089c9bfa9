// The smooth solids as OpenCascade shapes and their STEP text: flat faces on planes, ruled faces
// on B-spline surfaces (cubic along the run through its rulings, straight across), sewn into one
// closed shell for each solid; a sheet of revolution turned from its section. The solids go into
// an XCAF document, each a named product, the parts as components of the piece's assembly.
#include "step_plugin.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Writer.hxx>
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
#include <TDF_Label.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_WorkSession.hxx>
#include <gp_Ax1.hxx>
#include <optional>
#include <sstream>

#include "exact_sheets.h"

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

// The cubic through the row's points at the face's parameters (straight through two); a closed
// row, a whole turn round the piece, as a periodic curve, smooth where it closes.
Handle(Geom_BSplineCurve) Fitted(const std::vector<precise::Point3>& row,
                                 const TColStd_HArray1OfReal& parameters, bool closed) {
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
  // A periodic curve takes its points without the last, which is the first again, and the
  // parameters with the last, where the period ends.
  const int fitted = closed ? count - 1 : count;
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, fitted);
  for (int i = 0; i < fitted; ++i)
    points->SetValue(i + 1, PointOf(row[static_cast<std::size_t>(i)]));
  Handle(TColStd_HArray1OfReal) at = new TColStd_HArray1OfReal(parameters);
  GeomAPI_Interpolate fit(points, at, closed, kTolerance / 10);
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
  // Both rows closed: the face goes the whole way round (between two round ends).
  const bool closed = count > 3 && !first_point && !second_point &&
                      face.first.front() == face.first.back() &&
                      face.second.front() == face.second.back();
  // A row that is one point (a cone's apex) takes the other row's knots.
  const Handle(Geom_BSplineCurve) shape =
      Fitted(first_point ? face.second : face.first, parameters, closed);
  if (shape.IsNull()) return nullptr;
  Handle(Geom_BSplineCurve) first = first_point ? shape : Fitted(face.first, parameters, closed);
  Handle(Geom_BSplineCurve) second = second_point ? shape : Fitted(face.second, parameters, closed);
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
                                 across_multiplicities, shape->Degree(), 1, closed, false);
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

// The section turned about the axis: cones, cylinders and planes bounded by circles and lines.
std::optional<TopoDS_Solid> RevolvedSolid(const Revolution& revolution) {
  const std::optional<TopoDS_Face> section =
      PlaneFaceOf({true, {revolution.section.begin(), revolution.section.end()}, {}, {}});
  if (!section) return std::nullopt;
  const gp_Ax1 axis(PointOf(revolution.axis_point),
                    gp_Dir(revolution.axis.x, revolution.axis.y, revolution.axis.z));
  BRepPrimAPI_MakeRevol turned(*section, axis, revolution.sweep, true);
  if (!turned.IsDone()) return std::nullopt;
  TopExp_Explorer solids(turned.Shape(), TopAbs_SOLID);
  if (!solids.More()) return std::nullopt;
  return TopoDS::Solid(solids.Current());
}

// The solid sewn from the faces, or nothing with `reason` saying what failed.
std::optional<TopoDS_Solid> SolidOf(const SmoothSolid& smooth, std::string& reason) {
  if (smooth.exact) return ExactSheetSolid(*smooth.exact, reason);
  if (smooth.revolution) {
    std::optional<TopoDS_Solid> solid = RevolvedSolid(*smooth.revolution);
    if (solid && BRepCheck_Analyzer(*solid).IsValid()) return solid;
    // The sampled faces make the same solid, with fitted surfaces.
  }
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

// Each product carries its own name (given by the document) as its id and description too, and
// the header names the piece and the program instead of the translator.
void NameTheProducts(const Handle(StepData_StepModel) & model, const std::string& product) {
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    if (const auto p = Handle(StepBasic_Product)::DownCast(entity); !p.IsNull()) {
      p->SetId(p->Name());
      p->SetDescription(p->Name());
    }
  }
  const Handle(TCollection_HAsciiString) name = new TCollection_HAsciiString(product.c_str());
  APIHeaderSection_MakeHeader header(model);
  header.SetName(name);
  header.SetAuthorValue(1, new TCollection_HAsciiString("kvel-razv"));
  header.SetOrganizationValue(1, new TCollection_HAsciiString("Kvel_KLENTORBAX"));
  header.SetOriginatingSystem(new TCollection_HAsciiString("Kvel_KLENTORBAX"));
  header.SetAuthorisation(new TCollection_HAsciiString("kvel-razv"));
}

void Name(const TDF_Label& label, const std::string& name) {
  TDataStd_Name::Set(label, TCollection_ExtendedString(name.c_str()));
}

// The document a STEP file is written from: the piece as one named part, or an assembly named
// after the piece whose components are the parts, each its own named product, so that a reader
// makes one body of each.
Handle(TDocStd_Document)
    DocumentOf(const SmoothModel& model, const std::vector<TopoDS_Solid>& solids) {
  Handle(TDocStd_Document) document;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
  const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
  if (solids.size() == 1) {
    Name(shapes->AddShape(solids.front(), false), model.solids.front().name);
    return document;
  }
  const TDF_Label assembly = shapes->NewShape();
  Name(assembly, model.product);
  for (std::size_t i = 0; i < solids.size(); ++i) {
    const TDF_Label part = shapes->AddShape(solids[i], false);
    Name(part, model.solids[i].name);
    Name(shapes->AddComponent(assembly, part, TopLoc_Location()), model.solids[i].name);
  }
  shapes->UpdateAssemblies();
  return document;
}

}  // namespace

}  // namespace exports

extern "C" __attribute__((visibility("default"))) bool kvel_step_text(
    const exports::SmoothModel& model, std::string& text, std::string& reason) {
  using namespace exports;
  SilenceOpenCascade();
  try {
    std::vector<TopoDS_Solid> solids;
    for (std::size_t i = 0; i < model.solids.size(); ++i) {
      std::optional<TopoDS_Solid> solid = SolidOf(model.solids[i], reason);
      if (!solid) {
        if (model.solids.size() > 1) reason = "часть " + std::to_string(i + 1) + ": " + reason;
        return false;
      }
      solids.push_back(*solid);
    }
    const Handle(TDocStd_Document) document = DocumentOf(model, solids);
    STEPCAFControl_Writer writer;
    writer.SetNameMode(true);
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    reason = "OpenCascade не смог перевести тело в STEP";
    const bool transferred = writer.Transfer(document, STEPControl_AsIs);
    XCAFApp_Application::GetApplication()->Close(document);
    if (!transferred) return false;
    STEPControl_Writer& step = writer.ChangeWriter();
    NameTheProducts(step.Model(), model.product);
    // The writer's own Write opens the file itself; the text goes through the program's writer.
    const Handle(StepData_Protocol) protocol =
        Handle(StepData_Protocol)::DownCast(step.WS()->Protocol());
    StepData_StepWriter out(step.Model());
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
