// STEP of the formed sheet through OpenCascade: the closed triangle mesh of the solid becomes faces
// on planes that share their edges and corners, one shell, one solid.
#include "step_export.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <XSControl_WorkSession.hxx>
#include <algorithm>
#include <gp_Pln.hxx>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "export_file.h"
#include "formed_solid.h"
#include "mid_surface.h"

namespace exports {
namespace {

gp_Pnt PointOf(precise::Point3 p) { return gp_Pnt(p.x, p.y, p.z); }

// Every triangle is a face on its own plane, turned to face out; neighbouring faces share the very
// edge and corner objects, so the shell is closed without sewing.
TopoDS_Solid SolidOf(const precise::SolidMesh& mesh) {
  std::vector<TopoDS_Vertex> corners;
  corners.reserve(mesh.points.size());
  for (const precise::Point3& p : mesh.points) {
    corners.push_back(BRepBuilderAPI_MakeVertex(PointOf(p)).Vertex());
  }
  std::map<std::pair<int, int>, TopoDS_Edge> edges;
  const auto edge = [&](int a, int b) {
    const auto [low, high] = std::minmax(a, b);
    const auto [at, added] = edges.try_emplace({low, high});
    if (added) {
      at->second = BRepBuilderAPI_MakeEdge(corners[static_cast<std::size_t>(low)],
                                           corners[static_cast<std::size_t>(high)])
                       .Edge();
    }
    return at->second;
  };

  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (const auto& t : mesh.triangles) {
    const precise::Point3 a = mesh.points[static_cast<std::size_t>(t[0])];
    const precise::Point3 n = precise::AreaVector(a, mesh.points[static_cast<std::size_t>(t[1])],
                                                  mesh.points[static_cast<std::size_t>(t[2])]);
    BRepBuilderAPI_MakeWire wire(edge(t[0], t[1]), edge(t[1], t[2]), edge(t[2], t[0]));
    // The plane's normal is the triangle's outward normal; the face keeps it and takes the
    // inside of the wire.
    const gp_Pln plane(PointOf(a), gp_Dir(n.x, n.y, n.z));
    builder.Add(shell, BRepBuilderAPI_MakeFace(plane, wire.Wire(), true).Face());
  }
  shell.Closed(true);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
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

}  // namespace

std::optional<std::string> StepText(const precise::FlatPattern& pattern) {
  SilenceOpenCascade();
  try {
    const TopoDS_Solid solid = SolidOf(precise::FormedSolid(pattern));
    STEPControl_Writer writer;
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    if (writer.Transfer(solid, STEPControl_ManifoldSolidBrep) != IFSelect_RetDone) {
      return std::nullopt;
    }
    // The writer's own Write opens the file itself; the text goes through the project's writer.
    const Handle(StepData_Protocol) protocol =
        Handle(StepData_Protocol)::DownCast(writer.WS()->Protocol());
    StepData_StepWriter text(writer.Model());
    text.SendModel(protocol);
    std::ostringstream out;
    if (!text.Print(out)) return std::nullopt;
    return out.str();
  } catch (const Standard_Failure&) {
    return std::nullopt;
  }
}

std::optional<std::string> SaveStep(const precise::FlatPattern& pattern, const std::string& path) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  const std::optional<std::string> text = StepText(pattern);
  if (!text) {
    return "Файл \"" + path + "\" не записан: OpenCascade не смог построить тело детали";
  }
  return WriteExportFile(path, *text);
}

}  // namespace exports
