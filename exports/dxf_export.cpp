// A minimal DXF R12 writer: only the groups a strict reader needs, so that every cutting package
// reads the file the same way.
#include "dxf_export.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "arc_fit.h"
#include "drawing_layout.h"
#include "export_file.h"
#include "pattern_text.h"

namespace exports {
namespace {

// Layer colours (AutoCAD colour index) that laser and plasma software map to their processes:
// white/black cut, red bend, blue text.
constexpr int kCutColour = 7;
constexpr int kBendColour = 1;
constexpr int kTextColour = 5;
constexpr int kFoldColour = 3;  // green: the allowances' fold lines

// Six decimals keep every point within a nanometre of the pattern's double, far below what any
// machine resolves, without the exponent form some readers refuse. A real always carries its
// decimal point ("0.0", not "0"): a reader that scans for the group code 0 would take a bare 0
// for the start of the next entity.
std::string Real(double value) {
  std::string text = FormatNumber(value, 6);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::string Hex(int value) {
  char text[17];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

class DxfBuilder {
 public:
  void Group(int code, std::string_view value) {
    std::string codeText = std::to_string(code);
    // Codes right-aligned in three columns, as AutoCAD writes them.
    text_.append(3 - std::min<std::size_t>(3, codeText.size()), ' ');
    text_ += codeText;
    text_ += "\r\n";
    text_ += value;
    text_ += "\r\n";
  }
  void Group(int code, int value) { Group(code, std::to_string(value)); }
  void Number(int code, double value) { Group(code, Real(value)); }

  // A table entry or an entity, its handle right after its name, where readers that expect
  // handles (FreeCAD's among them) look for it.
  void Start(std::string_view name) {
    Group(0, name);
    Group(5, Hex(next_handle_++));
  }

  void Point(int code, precise::Point2 p) {
    Number(code, p.x);
    Number(code + 10, p.y);
    Number(code + 20, 0);
  }

  int next_handle() const { return next_handle_; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  int next_handle_ = 1;
};

// The header, with the first handle that no entry of the file takes.
void Header(DxfBuilder& dxf, const precise::Bounds& b, int handle_seed) {
  dxf.Group(0, "SECTION");
  dxf.Group(2, "HEADER");
  dxf.Group(9, "$ACADVER");
  dxf.Group(1, "AC1009");
  dxf.Group(9, "$HANDLING");
  dxf.Group(70, 1);
  dxf.Group(9, "$HANDSEED");
  dxf.Group(5, Hex(handle_seed));
  dxf.Group(9, "$INSBASE");
  dxf.Point(10, {0, 0});
  dxf.Group(9, "$EXTMIN");
  dxf.Point(10, {b.min_x, b.min_y});
  dxf.Group(9, "$EXTMAX");
  dxf.Point(10, {b.max_x, b.max_y});
  // Metric drawing, millimetre units: a reader that scales by units then keeps 1:1.
  dxf.Group(9, "$MEASUREMENT");
  dxf.Group(70, 1);
  dxf.Group(9, "$INSUNITS");
  dxf.Group(70, 4);
  dxf.Group(0, "ENDSEC");
}

void LineType(DxfBuilder& dxf, std::string_view name, std::string_view description,
              std::initializer_list<double> elements) {
  double total = 0;
  for (const double element : elements) total += element < 0 ? -element : element;
  dxf.Start("LTYPE");
  dxf.Group(2, name);
  dxf.Group(70, 0);
  dxf.Group(3, description);
  dxf.Group(72, 65);
  dxf.Group(73, static_cast<int>(elements.size()));
  dxf.Number(40, total);
  for (const double element : elements) dxf.Number(49, element);
}

constexpr int kSheetColour = 8;  // grey: the stock sheet's edge, which nothing cuts
constexpr int kCropColour = 6;   // magenta: where a sheet is cut short, the rest kept
constexpr int kHoleColour = 4;   // cyan: a hole's outline to mark on a pipe

void Layer(DxfBuilder& dxf, std::string_view name, int colour, std::string_view lineType) {
  dxf.Start("LAYER");
  dxf.Group(2, name);
  dxf.Group(70, 0);
  dxf.Group(62, colour);
  dxf.Group(6, lineType);
}

// The fold layer and its line type are written only for a drawing with fold lines, the sheet
// layer only for a nested sheet, the crop layer only for a sheet cut short, the hole layer only
// for a hole drawn alone.
void Tables(DxfBuilder& dxf, bool folds, bool sheet, bool crop, bool holes) {
  dxf.Group(0, "SECTION");
  dxf.Group(2, "TABLES");

  dxf.Group(0, "TABLE");
  dxf.Group(2, "LTYPE");
  dxf.Group(70, folds ? 3 : 2);
  LineType(dxf, "CONTINUOUS", "Solid line", {});
  // Dashes of 4 mm and gaps of 2 mm, as the bend lines of the printed template.
  LineType(dxf, "DASHED", "Dashed __ __ __", {4.0, -2.0});
  // Long dashes and dots, unlike the bend lines, as the fold lines of the printed template.
  if (folds) LineType(dxf, "DASHDOT", "Dash dot __ . __ .", {8.0, -2.0, 0.0, -2.0});
  dxf.Group(0, "ENDTAB");

  dxf.Group(0, "TABLE");
  dxf.Group(2, "LAYER");
  dxf.Group(70, 4 + (folds ? 1 : 0) + (sheet ? 1 : 0) + (crop ? 1 : 0) + (holes ? 1 : 0));
  Layer(dxf, "0", kCutColour, "CONTINUOUS");
  if (sheet) Layer(dxf, "SHEET", kSheetColour, "CONTINUOUS");
  if (crop) Layer(dxf, "CROP", kCropColour, "CONTINUOUS");
  Layer(dxf, "CUT", kCutColour, "CONTINUOUS");
  if (holes) Layer(dxf, kHoleLayer, kHoleColour, "CONTINUOUS");
  Layer(dxf, "BEND", kBendColour, "DASHED");
  if (folds) Layer(dxf, "FOLD", kFoldColour, "DASHDOT");
  Layer(dxf, "TEXT", kTextColour, "CONTINUOUS");
  dxf.Group(0, "ENDTAB");

  dxf.Group(0, "TABLE");
  dxf.Group(2, "STYLE");
  dxf.Group(70, 1);
  dxf.Start("STYLE");
  dxf.Group(2, "STANDARD");
  dxf.Group(70, 0);
  dxf.Number(40, 0);
  dxf.Number(41, 1);
  dxf.Number(50, 0);
  dxf.Group(71, 0);
  dxf.Number(42, 2.5);
  dxf.Group(3, "txt");
  dxf.Group(4, "");
  dxf.Group(0, "ENDTAB");

  dxf.Group(0, "ENDSEC");
}

// One POLYLINE of lines and arcs (bulges): every cutting package reads it, unlike a SPLINE.
void Polyline(DxfBuilder& dxf, std::string_view layer, const std::vector<BulgeVertex>& vertices,
              bool closed) {
  dxf.Start("POLYLINE");
  dxf.Group(8, layer);
  dxf.Group(66, 1);
  dxf.Point(10, {0, 0});
  dxf.Group(70, closed ? 1 : 0);
  for (const BulgeVertex& vertex : vertices) {
    dxf.Start("VERTEX");
    dxf.Group(8, layer);
    dxf.Point(10, vertex.at);
    if (vertex.bulge != 0) dxf.Number(42, vertex.bulge);
  }
  dxf.Start("SEQEND");
  dxf.Group(8, layer);
}

void Lines(DxfBuilder& dxf, std::string_view layer, const std::vector<precise::Segment2>& lines) {
  for (const precise::Segment2& line : lines) {
    dxf.Start("LINE");
    dxf.Group(8, layer);
    dxf.Point(10, line.from);
    dxf.Point(11, line.to);
  }
}

void Text(DxfBuilder& dxf, const std::string& text, precise::Point2 at, double height,
          bool centred) {
  dxf.Start("TEXT");
  dxf.Group(8, "TEXT");
  dxf.Point(10, at);
  dxf.Number(40, height);
  dxf.Group(1, text);
  if (centred) {
    dxf.Group(72, 4);  // middle: centred both ways on the alignment point
    dxf.Point(11, at);
  }
}

// Each part's cutting outline, bend and fold lines and labels; the title under all.
void Entities(DxfBuilder& dxf, const DrawingLayout& layout, DxfCurves curves) {
  if (const auto& s = layout.sheet) {
    Polyline(dxf, "SHEET",
             {{{s->min_x, s->min_y}, 0},
              {{s->max_x, s->min_y}, 0},
              {{s->max_x, s->max_y}, 0},
              {{s->min_x, s->max_y}, 0}},
             true);
  }
  if (const auto& crop = layout.crop) Lines(dxf, "CROP", {*crop});
  for (const DrawnPart& part : layout.parts) {
    const bool arcs = curves == DxfCurves::Arcs;
    Polyline(dxf, part.layer, OutlineVertices(part, arcs), true);
    for (const std::vector<BulgeVertex>& line : PartingVertices(part, arcs)) {
      Polyline(dxf, "CUT", line, false);
    }
    Lines(dxf, "BEND", part.bend_lines);
    for (const std::vector<BulgeVertex>& fold : FoldVertices(part, arcs)) {
      Polyline(dxf, "FOLD", fold, false);
    }
    for (const DrawnLabel& label : part.labels) {
      if (!label.dxf_text.empty()) Text(dxf, label.dxf_text, label.centre, label.height, true);
    }
  }
  for (const TitleLine& line : layout.title) {
    Text(dxf, line.dxf_text, line.baseline, layout.label_height, false);
  }
}

}  // namespace

std::string DxfText(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                    DxfCurves curves) {
  return DxfText(layout, "flat pattern, " + PieceCaption(pattern.input(), CaptionScript::Ascii),
                 curves);
}

std::string DxfText(const DrawingLayout& layout, const std::string& caption, DxfCurves curves) {
  // Tables and entities first, so that the header can give the next free handle.
  DxfBuilder body;
  const bool holes = std::any_of(layout.parts.begin(), layout.parts.end(),
                                 [](const DrawnPart& part) { return part.layer == kHoleLayer; });
  Tables(body, layout.has_fold_lines(), layout.sheet.has_value(), layout.crop.has_value(), holes);
  body.Group(0, "SECTION");
  body.Group(2, "BLOCKS");
  body.Group(0, "ENDSEC");
  body.Group(0, "SECTION");
  body.Group(2, "ENTITIES");
  Entities(body, layout, curves);
  body.Group(0, "ENDSEC");
  body.Group(0, "EOF");

  DxfBuilder dxf;
  dxf.Group(999, "Kvel_KLENTORBAX " + caption + ", mm");
  Header(dxf, layout.sheet ? *layout.sheet : layout.cut_bounds, body.next_handle());
  return dxf.Take() + body.Take();
}

std::string DxfText(const precise::FlatPattern& pattern, DxfCurves curves) {
  return DxfText(pattern, LayOutDrawing(pattern), curves);
}

std::optional<std::string> SaveDxf(const precise::FlatPattern& pattern, const std::string& path,
                                   DxfCurves curves) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  return WriteExportFile(path, DxfText(pattern, curves));
}

}  // namespace exports
