"""Run inside freecadcmd: reads each DXF file named in KVEL_DXF_FILES (separated by the path
separator) with FreeCAD's own importer, Import.readDXF, its layers grouped and its texts taken,
and writes what arrived as one JSON object to the file KVEL_PROBE_OUT: per file, per layer the
edges (kind, ends, length; a circle's centre and radius) and the texts with their places."""

import json
import os

import FreeCAD
import Import

settings = FreeCAD.ParamGet("User parameter:BaseApp/Preferences/Mod/Draft")
settings.SetBool("groupLayers", True)  # one object per layer, named by it
settings.SetBool("dxftext", True)      # texts as annotations

found = {}
for path in os.environ["KVEL_DXF_FILES"].split(os.pathsep):
    doc = FreeCAD.newDocument("probe")
    Import.readDXF(path, doc.Name)
    layers, texts = {}, []
    for obj in doc.Objects:
        if obj.TypeId == "App::Annotation":
            texts.append({"text": "\n".join(obj.LabelText),
                          "at": [obj.Position.x, obj.Position.y]})
        elif hasattr(obj, "Shape"):
            edges = []
            for edge in obj.Shape.Edges:
                kind = type(edge.Curve).__name__
                first, last = edge.Vertexes[0].Point, edge.Vertexes[-1].Point
                item = {"kind": kind, "from": [first.x, first.y, first.z],
                        "to": [last.x, last.y, last.z], "length": edge.Length,
                        "points": [[p.x, p.y] for p in edge.discretize(Distance=1.0)]}
                if kind == "Circle":
                    item["centre"] = [edge.Curve.Center.x, edge.Curve.Center.y]
                    item["radius"] = edge.Curve.Radius
                edges.append(item)
            layers[obj.Label] = edges
    found[path] = {"layers": layers, "texts": texts}
    FreeCAD.closeDocument(doc.Name)

with open(os.environ["KVEL_PROBE_OUT"], "w") as out:
    json.dump(found, out)
