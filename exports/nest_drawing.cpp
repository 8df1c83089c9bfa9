// Drawing the nested sheets: each placed copy becomes a part of the sheet's layout, so that the
// DXF, SVG and PDF writers draw it as they draw any pattern.
#include "nest_drawing.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "dxf_export.h"
#include "pattern_drawing.h"
#include "pattern_text.h"
#include "sheet_check.h"
#include "svg_export.h"
#include "text_paths.h"

namespace exports {
namespace {

using precise::Point2;

bool PlainAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= ' ' && static_cast<unsigned char>(c) < 0x7f; });
}

// The part's own drawing moved to its place: a part turned over runs the other way round, so its
// outline is reversed to stay counter-clockwise.
DrawnPart PlacedDrawing(const precise::PatternPart& part, const nest::PlacedPart& at) {
  DrawnPart drawn;
  for (Point2 p : part.cut) drawn.cut.push_back(at.Place(p));
  if (at.turned_over) std::reverse(drawn.cut.begin(), drawn.cut.end());
  for (const precise::Segment2& s : part.bend_lines) {
    drawn.bend_lines.push_back({at.Place(s.from), at.Place(s.to)});
  }
  for (const precise::Segment2& s : part.fold_lines) {
    drawn.fold_lines.push_back({at.Place(s.from), at.Place(s.to)});
  }
  return drawn;
}

bool Inside(const std::vector<Point2>& outline, Point2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Point2 a = outline[i];
    const Point2 b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

double Clearance(const std::vector<Point2>& outline, Point2 p) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    nearest = std::min(nearest, precise::DistanceToSegment(p, outline[j], outline[i]));
  }
  return nearest;
}

// Whether the segment a–b meets the box (Liang and Barsky's clipping).
bool SegmentMeetsBox(Point2 a, Point2 b, const precise::Bounds& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.min_x, box.max_x - a.x, a.y - box.min_y, box.max_y - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

bool BoxInside(const std::vector<Point2>& outline, const precise::Bounds& box) {
  if (!Inside(outline, {(box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2})) return false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    if (SegmentMeetsBox(outline[j], outline[i], box)) return false;
  }
  return true;
}

// The room a text needs round its letters: its cap height is `height`, its box half as tall again
// for the descenders, and a little wider than its advance.
constexpr double kBoxHeightPerCap = 1.6;
constexpr double kBoxPaddingPerCap = 0.6;
// Points tried across the outline's box, each way, and the roomiest of them tried exactly.
constexpr int kGridPoints = 14;
constexpr std::size_t kExactTries = 12;

// A fitting's part says which of its pieces it is: «, звено 2/3».
std::string RoleText(const nest::OrderRow& row, int part) {
  const nest::PartRole* role = row.RoleOf(part);
  return role ? " (" + role->label + ")" : "";
}

std::string RoleTag(const nest::OrderRow& row, int part) {
  const nest::PartRole* role = row.RoleOf(part);
  return role ? " " + role->tag : "";
}

// The row by its name and number; a piece of its own (the window's) by its part alone.
std::string PictureLabel(const nest::OrderRow& row, const nest::PlacedPart& at) {
  const std::string part = std::to_string(at.part) + RoleText(row, at.part) +
                           (row.quantity > 1 ? ", экз. " + std::to_string(at.copy) : "");
  if (row.name.empty()) return "Часть " + part;
  return "«" + row.name + "» (строка " + std::to_string(row.row) + "), часть " + part;
}

// A DXF file's texts are plain ASCII: a name of other letters is left to the row number.
std::string DxfLabel(const nest::OrderRow& row, const nest::PlacedPart& at) {
  return "ROW " + std::to_string(row.row) + (PlainAscii(row.name) ? " " + row.name : "") +
         " PART " + std::to_string(at.part) + RoleTag(row, at.part) + " COPY " +
         std::to_string(at.copy);
}

// What a number on a sheet stands for, in the legend under it.
std::string LegendEntry(const nest::OrderRow& row, int part) {
  if (row.name.empty()) return "часть " + std::to_string(part) + RoleText(row, part);
  return "«" + row.name + "» (строка " + std::to_string(row.row) + "), часть " +
         std::to_string(part) + RoleText(row, part);
}

std::string DxfLegendEntry(const nest::OrderRow& row, int part) {
  return "ROW " + std::to_string(row.row) + (PlainAscii(row.name) ? " " + row.name : "") +
         " PART " + std::to_string(part) + RoleTag(row, part);
}

double Width(const std::string& text, double height) {
  return TextWidth(QString::fromStdString(text), height);
}

std::string Percent(double ratio) { return FormatNumber(100 * ratio, 1); }

// The vertices moved as a copy is placed, without turning it over: its outline was turned over
// before the arcs were fitted.
std::vector<BulgeVertex> MovedVertices(const std::vector<BulgeVertex>& vertices,
                                       const nest::PlacedPart& at) {
  nest::PlacedPart motion = at;
  motion.turned_over = false;
  std::vector<BulgeVertex> moved;
  moved.reserve(vertices.size());
  for (const BulgeVertex& v : vertices) moved.push_back({motion.Place(v.at), v.bulge});
  return moved;
}

}  // namespace

std::optional<Point2> PlaceInside(const std::vector<Point2>& outline, double width, double height) {
  const precise::Bounds b = precise::BoundsOf(outline);
  if (width > b.max_x - b.min_x || height > b.max_y - b.min_y) return std::nullopt;
  std::vector<std::pair<double, Point2>> points;
  for (int i = 0; i <= kGridPoints; ++i) {
    for (int j = 0; j <= kGridPoints; ++j) {
      // Off the box's edges, and the middle among them.
      const Point2 p = {b.min_x + (b.max_x - b.min_x) * (i + 0.5) / (kGridPoints + 1),
                        b.min_y + (b.max_y - b.min_y) * (j + 0.5) / (kGridPoints + 1)};
      if (Inside(outline, p)) points.push_back({Clearance(outline, p), p});
    }
  }
  std::sort(points.begin(), points.end(),
            [](const auto& a, const auto& c) { return a.first > c.first; });
  if (points.size() > kExactTries) points.resize(kExactTries);
  for (const auto& [room, p] : points) {
    const precise::Bounds box = {p.x - width / 2, p.y - height / 2, p.x + width / 2,
                                 p.y + height / 2};
    if (BoxInside(outline, box)) return p;
  }
  return std::nullopt;
}

NestDrawing::NestDrawing(const std::vector<nest::OrderRow>& rows, const nest::NestedGauges& order,
                         const nest::NestOptions& options)
    : rows_(rows), order_(order), options_(options) {
  for (const nest::PlacedPart& at : order_.placed) {
    const PartKey key{at.order_row, at.part, at.turned_over};
    if (fitted_.count(key) || at.order_row >= rows_.size() || at.part < 1 ||
        at.part > static_cast<int>(rows_[at.order_row].parts->size())) {
      continue;  // PlacementFault names a copy that is not of the order
    }
    // The part where a copy with no turn and no shift lies: turned over, or as it is.
    nest::PlacedPart still;
    still.turned_over = at.turned_over;
    const DrawnPart own =
        PlacedDrawing((*rows_[at.order_row].parts)[static_cast<std::size_t>(at.part - 1)], still);
    fitted_[key] = {OutlineVertices(own, true), FoldVertices(own, true)};
  }
}

void OnEveryCore(int count, const std::function<void(int)>& work) {
  std::atomic<int> next{0};
  const auto worker = [&] {
    for (int k = next++; k < count; k = next++) work(k);
  };
  const int workers =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, count));
  std::vector<std::thread> threads;
  for (int k = 1; k < workers; ++k) threads.emplace_back(worker);
  worker();
  for (std::thread& thread : threads) thread.join();
}

double NestDrawing::LabelHeight(int sheet) const {
  // Read on a plan of the whole sheet on one page as well as on the sheet itself.
  const nest::SheetStock& stock = order_.GroupOf(sheet).stock;
  return std::clamp(std::min(stock.width, stock.height) / 50, 5.0, 40.0);
}

DrawingLayout NestDrawing::Layout(int sheet) const {
  const nest::GaugeGroup& group = order_.GroupOf(sheet);
  DrawingLayout layout;
  layout.label_height = LabelHeight(sheet);
  layout.sheet = precise::Bounds{0, 0, group.stock.width, group.stock.height};
  layout.cut_bounds = *layout.sheet;
  if (order_.Cropped(sheet)) {
    const double at = order_.sheets[static_cast<std::size_t>(sheet)].used_length;
    layout.crop = group.LengthAlongX() ? precise::Segment2{{at, 0}, {at, group.stock.height}}
                                       : precise::Segment2{{0, at}, {group.stock.width, at}};
  }
  // A label too long for its part gives way to a number, smaller if need be, that the legend
  // under the sheet explains: one number for every copy of a part.
  const double full_height = layout.label_height * 0.6;
  std::vector<std::pair<std::size_t, int>> numbered;  // row and part of each number
  for (const nest::PlacedPart& at : order_.placed) {
    if (at.sheet != sheet) continue;
    const nest::OrderRow& row = rows_[at.order_row];
    const precise::PatternPart& part = (*row.parts)[static_cast<std::size_t>(at.part - 1)];
    DrawnPart drawn = PlacedDrawing(part, at);
    const FittedPart& fitted = fitted_.at({at.order_row, at.part, at.turned_over});
    drawn.cut_arcs = MovedVertices(fitted.cut, at);
    drawn.fold_arcs.emplace();
    for (const std::vector<BulgeVertex>& fold : fitted.folds) {
      drawn.fold_arcs->push_back(MovedVertices(fold, at));
    }
    const std::string text = PictureLabel(row, at);
    const std::string dxf_text = DxfLabel(row, at);
    const auto fits = [&](const std::string& picture, const std::string& dxf, double height) {
      const double width = std::max(Width(picture, height), Width(dxf, height));
      return PlaceInside(drawn.cut, width + kBoxPaddingPerCap * height, kBoxHeightPerCap * height);
    };
    // The whole label, at half its size if need be, before a number.
    std::optional<Point2> whole = fits(text, dxf_text, full_height);
    double whole_height = full_height;
    if (!whole) whole = fits(text, dxf_text, whole_height = full_height / 2);
    if (whole) {
      drawn.labels.push_back({text, dxf_text, *whole, whole_height, std::nullopt});
    } else {
      const auto key = std::make_pair(at.order_row, at.part);
      auto known = std::find(numbered.begin(), numbered.end(), key);
      if (known == numbered.end()) known = numbered.insert(numbered.end(), key);
      const std::string number = std::to_string(known - numbered.begin() + 1);
      std::optional<Point2> centre;
      double height = full_height;
      for (int halving = 0; halving < 3 && !centre; ++halving, height /= 2) {
        centre = fits(number, number, height);
        if (centre) break;
      }
      // A part too small even for that keeps its number at its middle, the smallest size.
      const precise::Bounds b = precise::BoundsOf(drawn.cut);
      const Point2 middle = {(b.min_x + b.max_x) / 2, (b.min_y + b.max_y) / 2};
      drawn.labels.push_back({number, number, centre.value_or(middle),
                              std::max(height, full_height / 8), std::nullopt});
    }
    layout.parts.push_back(std::move(drawn));
  }
  const double h = layout.label_height;
  const nest::NestedSheet& figures = order_.sheets[static_cast<std::size_t>(sheet)];
  std::string dxf_heading =
      "SHEET " + std::to_string(sheet + 1) + " OF " + std::to_string(order_.sheets.size()) + "  " +
      nest::GaugeTag(group.gauge) + "  " + FormatNumber(group.stock.width, 1) + " x " +
      FormatNumber(group.stock.height, 1) + " mm  USE " + Percent(order_.Use(sheet)) + " %";
  if (layout.crop) dxf_heading += "  CROP AT " + FormatNumber(figures.used_length, 0) + " mm";
  layout.title = {{Heading(sheet), dxf_heading, {0, -2 * h}}};
  // The legend in lines no wider than the sheet.
  std::string line, dxf_line;
  double baseline = -2 * h;
  const auto flush = [&] {
    baseline -= 1.6 * h;
    layout.title.push_back({line, dxf_line, {0, baseline}});
    line.clear();
    dxf_line.clear();
  };
  for (std::size_t k = 0; k < numbered.size(); ++k) {
    const nest::OrderRow& row = rows_[numbered[k].first];
    const std::string entry = std::to_string(k + 1) + " — " + LegendEntry(row, numbered[k].second);
    const std::string dxf_entry =
        std::to_string(k + 1) + " - " + DxfLegendEntry(row, numbered[k].second);
    if (!line.empty() && Width(line + "; " + entry, h) > group.stock.width) flush();
    line += (line.empty() ? "" : "; ") + entry;
    dxf_line += (dxf_line.empty() ? "" : "; ") + dxf_entry;
  }
  if (!line.empty()) flush();
  return layout;
}

std::string NestDrawing::Heading(int sheet) const {
  const nest::GaugeGroup& group = order_.GroupOf(sheet);
  std::string heading =
      "Лист " + std::to_string(sheet + 1) + " из " + std::to_string(order_.sheets.size()) + ": " +
      nest::GaugeText(group.gauge, '.') + ", " + FormatNumber(group.stock.width, 1) + " × " +
      FormatNumber(group.stock.height, 1) + " мм, использование " + Percent(order_.Use(sheet)) +
      " %";
  if (order_.Cropped(sheet)) {
    heading += "; отрезать на " +
               FormatNumber(order_.sheets[static_cast<std::size_t>(sheet)].used_length, 0) + " мм";
  }
  return heading;
}

std::optional<std::string> NestDrawing::Fault() const {
  if (const auto fault = PlacementFault(rows_, order_)) return fault;
  // The sheets are checked side by side on every core: drawing each part's arcs as the writers do
  // takes a millisecond or so, and an order of many copies has tens of thousands.
  const int sheets = static_cast<int>(order_.sheets.size());
  std::vector<std::optional<std::string>> faults(static_cast<std::size_t>(sheets));
  OnEveryCore(sheets, [&](int sheet) {
    faults[static_cast<std::size_t>(sheet)] =
        SheetFault(Layout(sheet), options_.gap, options_.margin);
  });
  for (int sheet = 0; sheet < sheets; ++sheet) {
    if (const auto& fault = faults[static_cast<std::size_t>(sheet)]) {
      return "лист " + std::to_string(sheet + 1) + ": " + *fault;
    }
  }
  return std::nullopt;
}

std::string NestDrawing::Dxf(int sheet) const {
  return DxfText(Layout(sheet), "nested sheet " + std::to_string(sheet + 1) + " " +
                                    nest::GaugeTag(order_.GroupOf(sheet).gauge));
}

std::string NestDrawing::Svg(int sheet) const {
  return SvgBytes(Layout(sheet), QStringLiteral("Kvel_KLENTORBAX, ") +
                                     QString::fromStdString(Heading(sheet)) +
                                     QStringLiteral(", мм"))
      .toStdString();
}

std::string NestDrawing::Pdf() const {
  // A plan of each sheet on a landscape A4 page, scaled to fit under its heading.
  constexpr double kMargin = 10;       // mm round the page
  constexpr double kHeadingRoom = 14;  // mm above the plan
  const QPageSize paper(QPageSize::A4);
  const QSizeF page = paper.size(QPageSize::Millimeter).transposed();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Kvel_KLENTORBAX"));
    writer.setTitle(QStringLiteral("Раскладка заказа на листы"));
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Landscape, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    const int sheets = static_cast<int>(order_.sheets.size());
    for (int sheet = 0; sheet < sheets; ++sheet) {
      const nest::SheetStock& stock = order_.GroupOf(sheet).stock;
      if (sheet > 0) writer.newPage();
      painter.save();
      // Millimetres with y down from the page's top left corner.
      painter.scale(writer.resolution() / 25.4, writer.resolution() / 25.4);
      DrawTextLine(painter, QString::fromStdString(Heading(sheet)), 4,
                   QPointF(kMargin, kMargin + 4), TextAnchor::BaselineLeft, Qt::black);
      DrawTextLine(painter,
                   QString::fromStdString("Заказ: листов " + std::to_string(sheets) +
                                          " (не меньше " + std::to_string(order_.lower_bound) +
                                          " по площади), использование всего " +
                                          Percent(order_.TotalUse()) + " %"),
                   3, QPointF(kMargin, kMargin + 9), TextAnchor::BaselineLeft, Qt::black);
      DrawingLayout plan = Layout(sheet);
      // The page's heading says the sheet's; the legend stays, under the plan.
      std::vector<TitleLine> legend(plan.title.begin() + 1, plan.title.end());
      plan.title.clear();
      const double legend_room = legend.empty() ? 0 : 4.0 * static_cast<double>(legend.size());
      const double room_w = page.width() - 2 * kMargin;
      const double room_h = page.height() - 2 * kMargin - kHeadingRoom - legend_room;
      const double scale = std::min(room_w / stock.width, room_h / stock.height);
      for (std::size_t k = 0; k < legend.size(); ++k) {
        DrawTextLine(painter, QString::fromStdString(legend[k].text), 2.5,
                     QPointF(kMargin, kMargin + kHeadingRoom + stock.height * scale + 5 +
                                          4.0 * static_cast<double>(k)),
                     TextAnchor::BaselineLeft, Qt::black);
      }
      // The sheet's millimetres, y up, its lower left corner at the plan's.
      painter.translate(kMargin, kMargin + kHeadingRoom + stock.height * scale);
      painter.scale(scale, -scale);
      painter.setPen(QPen(QColor(128, 128, 128), 0));
      painter.drawRect(QRectF(0, 0, stock.width, stock.height));
      if (const auto& crop = plan.crop) {
        painter.setPen(QPen(QColor(200, 0, 200), 0, Qt::DashLine));
        painter.drawLine(QLineF(crop->from.x, crop->from.y, crop->to.x, crop->to.y));
      }
      PreparedDrawing(plan).Draw(painter);
      painter.restore();
    }
    if (!painter.end()) return {};
  }
  return buffer.data().toStdString();
}

}  // namespace exports
