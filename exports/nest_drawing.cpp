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

// Where a label sits inside its part: the middle of the outline's box, which for a transition's
// part (a fan or a trapezium) falls on the part.
Point2 LabelCentre(const std::vector<Point2>& cut) {
  const precise::Bounds b = precise::BoundsOf(cut);
  return {(b.min_x + b.max_x) / 2, (b.min_y + b.max_y) / 2};
}

// The row by its name and number; a piece of its own (the window's) by its part alone.
std::string PictureLabel(const nest::OrderRow& row, const nest::PlacedPart& at) {
  const std::string part =
      std::to_string(at.part) + (row.quantity > 1 ? ", экз. " + std::to_string(at.copy) : "");
  if (row.name.empty()) return "Часть " + part;
  return "«" + row.name + "» (строка " + std::to_string(row.row) + "), часть " + part;
}

// A DXF file's texts are plain ASCII: a name of other letters is left to the row number.
std::string DxfLabel(const nest::OrderRow& row, const nest::PlacedPart& at) {
  return "ROW " + std::to_string(row.row) + (PlainAscii(row.name) ? " " + row.name : "") +
         " PART " + std::to_string(at.part) + " COPY " + std::to_string(at.copy);
}

std::string Percent(double ratio) { return FormatNumber(100 * ratio, 1); }

}  // namespace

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

NestDrawing::NestDrawing(const std::vector<nest::OrderRow>& rows, const nest::NestedOrder& order,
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

double NestDrawing::LabelHeight() const {
  // Read on a plan of the whole sheet on one page as well as on the sheet itself.
  return std::clamp(std::min(options_.sheet_width, options_.sheet_height) / 50, 5.0, 40.0);
}

DrawingLayout NestDrawing::Layout(int sheet) const {
  DrawingLayout layout;
  layout.label_height = LabelHeight();
  layout.sheet = precise::Bounds{0, 0, options_.sheet_width, options_.sheet_height};
  layout.cut_bounds = *layout.sheet;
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
    drawn.labels.push_back({PictureLabel(row, at), DxfLabel(row, at), LabelCentre(drawn.cut),
                            layout.label_height * 0.6, std::nullopt});
    layout.parts.push_back(std::move(drawn));
  }
  const double h = layout.label_height;
  layout.title = {{Heading(sheet),
                   "SHEET " + std::to_string(sheet + 1) + " OF " + std::to_string(order_.sheets) +
                       "  " + FormatNumber(options_.sheet_width, 1) + " x " +
                       FormatNumber(options_.sheet_height, 1) + " mm  USE " +
                       Percent(order_.Use(sheet)) + " %",
                   {0, -2 * h}}};
  return layout;
}

std::string NestDrawing::Heading(int sheet) const {
  return "Лист " + std::to_string(sheet + 1) + " из " + std::to_string(order_.sheets) + ": " +
         FormatNumber(options_.sheet_width, 1) + " × " + FormatNumber(options_.sheet_height, 1) +
         " мм, использование " + Percent(order_.Use(sheet)) + " %";
}

std::optional<std::string> NestDrawing::Fault() const {
  if (const auto fault = PlacementFault(rows_, order_)) return fault;
  // The sheets are checked side by side on every core: drawing each part's arcs as the writers do
  // takes a millisecond or so, and an order of many copies has tens of thousands.
  const int sheets = order_.sheets;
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
  return DxfText(Layout(sheet), "nested sheet " + std::to_string(sheet + 1));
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
    for (int sheet = 0; sheet < order_.sheets; ++sheet) {
      if (sheet > 0) writer.newPage();
      painter.save();
      // Millimetres with y down from the page's top left corner.
      painter.scale(writer.resolution() / 25.4, writer.resolution() / 25.4);
      DrawTextLine(painter, QString::fromStdString(Heading(sheet)), 4,
                   QPointF(kMargin, kMargin + 4), TextAnchor::BaselineLeft, Qt::black);
      DrawTextLine(painter,
                   QString::fromStdString("Заказ: листов " + std::to_string(order_.sheets) +
                                          " (не меньше " + std::to_string(order_.lower_bound) +
                                          " по площади), использование всего " +
                                          Percent(order_.TotalUse()) + " %"),
                   3, QPointF(kMargin, kMargin + 9), TextAnchor::BaselineLeft, Qt::black);
      const double room_w = page.width() - 2 * kMargin;
      const double room_h = page.height() - 2 * kMargin - kHeadingRoom;
      const double scale = std::min(room_w / options_.sheet_width, room_h / options_.sheet_height);
      // The sheet's millimetres, y up, its lower left corner at the plan's.
      painter.translate(kMargin, kMargin + kHeadingRoom + options_.sheet_height * scale);
      painter.scale(scale, -scale);
      painter.setPen(QPen(QColor(128, 128, 128), 0));
      painter.drawRect(QRectF(0, 0, options_.sheet_width, options_.sheet_height));
      DrawingLayout plan = Layout(sheet);
      plan.title.clear();  // the page's heading says it
      PreparedDrawing(plan).Draw(painter);
      painter.restore();
    }
    if (!painter.end()) return {};
  }
  return buffer.data().toStdString();
}

}  // namespace exports
