// The overview page of a tiled template.
#include "overview_page.h"

#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ink_index.h"
#include "pattern_figures.h"
#include "pattern_text.h"
#include "sheet_marks.h"
#include "text_paths.h"

namespace exports {
namespace {

// The test square and its two caption lines under it take 100 × 112 mm in the page's bottom left
// corner; the scale bar keeps the bottom right corner. Both places are fixed before anything else
// is laid out, so that no number of figure lines can push them off the paper or onto each other.
constexpr double kTestSquareBlock = 112;
constexpr double kTestSquareSide = 100;
constexpr double kScaleBarDrop = 3;  // the bar's top below the content's bottom edge, mm
constexpr double kMapGap = 8;        // between the figures, the map and the square, mm
constexpr double kColumnGap = 6;     // between two columns of figure lines, mm
constexpr int kMostColumns = 4;
constexpr double kFigureHeight = 3;  // cap height of the figure lines, mm
constexpr double kSmallestFigureHeight = 2;
constexpr double kFigureLeading = 5.5;  // from one figure line to the next at kFigureHeight, mm
constexpr double kWrapIndent = 5;       // a wrapped line's continuation starts this far in, mm

// The figure lines, wrapped, in columns of at most `rows` rows each.
struct FigureBlock {
  double cap_height = kFigureHeight;
  double leading = kFigureLeading;
  double column_width = 0;
  int rows = 0;                    // rows a column holds
  std::vector<QStringList> lines;  // each figure line's wrapped pieces
  qsizetype pieces = 0;            // all the pieces
  bool Fits(int columns) const { return pieces <= static_cast<qsizetype>(rows) * columns; }
};

FigureBlock Wrap(const QStringList& figures, double width, double height, double cap_height,
                 int columns) {
  FigureBlock block;
  block.cap_height = cap_height;
  block.leading = kFigureLeading * cap_height / kFigureHeight;
  block.column_width = (width - (columns - 1) * kColumnGap) / columns;
  block.rows = std::max(0, static_cast<int>(std::floor(height / block.leading + 1e-9)));
  for (const QString& line : figures) {
    block.lines.push_back(WrapWords(line, block.column_width, cap_height, kWrapIndent));
    block.pieces += block.lines.back().size();
  }
  return block;
}

// The figure lines at the largest size (down to kSmallestFigureHeight) that fits `height`, in one
// column; failing that, at the smallest size in the fewest columns that fit. Many parts, or a
// landscape page, leave a single column too short.
struct FigureLayout {
  FigureBlock block;
  int columns = 1;
};

FigureLayout FitFigures(const QStringList& figures, double width, double height) {
  for (double cap = kFigureHeight; cap >= kSmallestFigureHeight - 1e-9; cap -= 0.25) {
    FigureBlock block = Wrap(figures, width, height, cap, 1);
    if (block.Fits(1)) return {std::move(block), 1};
  }
  FigureLayout layout;
  for (int columns = 2; columns <= kMostColumns; ++columns) {
    layout = {Wrap(figures, width, height, kSmallestFigureHeight, columns), columns};
    if (layout.block.Fits(columns)) break;
  }
  return layout;
}

// The text's figures, then the sheets'.
QStringList Figures(const QStringList& figures, const TilePlan& plan, const QString& paper_name) {
  QStringList lines = figures;
  lines << QStringList{
      QStringLiteral("Листов: %1 (рядов: %2, столбцов: %3), бумага %4, %5")
          .arg(plan.tiles.size())
          .arg(plan.rows)
          .arg(plan.columns)
          .arg(paper_name,
               plan.landscape ? QStringLiteral("альбомная") : QStringLiteral("книжная")),
      QStringLiteral("Поля %1 мм, перекрытие %2 мм: совместите крестики соседних листов")
          .arg(kSheetMargin)
          .arg(kSheetOverlap),
  };
  return lines;
}

// A text of the map, one or more lines centred on a point on a white ground, so that no line of
// the map crosses it.
struct MapText {
  QStringList lines;
  double height = 0;  // cap height, mm
  QPointF centre;

  double Leading() const { return height * 1.6; }
  // The lines' box and a third of the height round it.
  QRectF Ground() const {
    double width = 0;
    for (const QString& line : lines) width = std::max(width, TextWidth(line, height));
    const double tall = height * 5 / 3 + (lines.size() - 1) * Leading();
    return QRectF(centre - QPointF(width / 2 + height / 3, tall / 2),
                  QSizeF(width + height * 2 / 3, tall));
  }
  void Draw(QPainter& painter, const QColor& colour) const {
    painter.fillRect(Ground(), Qt::white);
    const double first = centre.y() - (lines.size() - 1) * Leading() / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      DrawTextLine(painter, lines[i], height, QPointF(centre.x(), first + i * Leading()),
                   TextAnchor::Centre, colour);
    }
  }
};

// The printed sheets a part's outline reaches, by number.
std::vector<int> SheetsOf(const DrawnPart& part, const TilePlan& plan) {
  QPolygonF cut;
  for (const precise::Point2& p : part.cut) cut << QPointF(p.x, p.y);
  QPainterPath outline;
  outline.addPolygon(cut);
  outline.closeSubpath();
  // The outline's edges filed by the plan's steps: each sheet asks only the edges near it.
  const double step_x = plan.page.width() - 2 * kSheetMargin - kSheetOverlap;
  const double step_y = plan.page.height() - 2 * kSheetMargin - kSheetOverlap;
  InkIndex ink(outline,
               {plan.grid.min_x, plan.grid.max_y, step_x, step_y, plan.columns, plan.rows});
  std::vector<int> sheets;
  for (const Tile& tile : plan.tiles) {
    const precise::Bounds& a = tile.area;
    if (ink.Meets(QRectF(a.min_x, a.min_y, a.max_x - a.min_x, a.max_y - a.min_y))) {
      sheets.push_back(tile.sheet);
    }
  }
  return sheets;
}

// The names a map may give a part, fullest first: its parts and its sheets on one line, then on
// two, its parts alone, the bare numbers.
std::vector<QStringList> NameChoices(const DrawnPart& part, const std::vector<int>& sheets) {
  const QString numbers = QString::fromStdString(PartNumbers(part.numbers));
  const QString parts =
      (part.numbers.size() > 1 ? QStringLiteral("Части ") : QStringLiteral("Часть ")) + numbers;
  std::vector<QStringList> names;
  if (!sheets.empty()) {
    const QString on = (sheets.size() > 1 ? QStringLiteral("листы ") : QStringLiteral("лист ")) +
                       QString::fromStdString(PartNumbers(sheets));
    names.push_back({parts + QStringLiteral(": ") + on});
    names.push_back({parts, on});
  }
  names.push_back({parts});
  names.push_back({numbers});
  return names;
}

constexpr double kLargestPartName = 5;  // cap height of a part's name on the map, mm
constexpr double kSmallestPartName = 2;
constexpr double kPartNameStep = 0.5;
constexpr double kOutlineClearance = 0.5;  // between a part's name and its outline, mm

constexpr int kPlacesAcross = 41;  // places a name is tried at across its outline, at most

// The texts placed so far within a box, filed in squares of a given side.
class TakenNear {
 public:
  TakenNear(const std::vector<QRectF>& taken, const QRectF& box, double side)
      : box_(box), side_(side) {
    columns_ = static_cast<int>(std::ceil(box.width() / side)) + 1;
    rows_ = static_cast<int>(std::ceil(box.height() / side)) + 1;
    squares_.resize(static_cast<std::size_t>(columns_) * rows_);
    for (const QRectF& other : taken) {
      if (!other.intersects(box.adjusted(-side, -side, side, side))) continue;
      for (int row = RowOf(other.top()); row <= RowOf(other.bottom()); ++row) {
        for (int column = ColumnOf(other.left()); column <= ColumnOf(other.right()); ++column)
          squares_[static_cast<std::size_t>(row) * columns_ + column].push_back(other);
      }
    }
  }

  // True when a text taken meets `at`, a rectangle within the box.
  bool AnyMeets(const QRectF& at) const {
    for (int row = RowOf(at.top()); row <= RowOf(at.bottom()); ++row) {
      for (int column = ColumnOf(at.left()); column <= ColumnOf(at.right()); ++column) {
        const std::vector<QRectF>& square =
            squares_[static_cast<std::size_t>(row) * columns_ + column];
        if (std::any_of(square.begin(), square.end(),
                        [&](const QRectF& other) { return other.intersects(at); }))
          return true;
      }
    }
    return false;
  }

 private:
  // Rounding may put an edge a square off: both neighbours are searched and filed alike.
  int ColumnOf(double x) const { return Clamp((x - box_.left()) / side_, columns_); }
  int RowOf(double y) const { return Clamp((y - box_.top()) / side_, rows_); }
  static int Clamp(double index, int count) {
    return static_cast<int>(std::clamp(std::floor(index), 0.0, static_cast<double>(count - 1)));
  }

  QRectF box_;
  double side_;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<std::vector<QRectF>> squares_;
};

// The name placed wholly inside the outline and clear of every text placed so far: at the
// outline's middle, or else at the nearest of a grid of places round it (at most kPlacesAcross
// each way, so that a large map takes no longer than a small one). False when it fits nowhere.
bool PlaceInside(const QPainterPath& outline, const std::vector<QRectF>& taken, MapText& name) {
  const QRectF box = outline.boundingRect();
  name.centre = QPointF();
  const QRectF ground = name.Ground();  // round the origin: measured once
  if (ground.width() > box.width() || ground.height() > box.height()) return false;
  const double step = std::max(
      {name.height / 2, box.width() / (kPlacesAcross - 1), box.height() / (kPlacesAcross - 1)});
  const int reach_x = static_cast<int>((box.width() - ground.width()) / 2 / step);
  const int reach_y = static_cast<int>((box.height() - ground.height()) / 2 / step);
  std::vector<QPoint> places;
  for (int dy = -reach_y; dy <= reach_y; ++dy) {
    for (int dx = -reach_x; dx <= reach_x; ++dx) places.emplace_back(dx, dy);
  }
  std::stable_sort(places.begin(), places.end(), [](QPoint a, QPoint b) {
    return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
  });
  // Every place lies inside the box: only the texts taken there can be in the way, and each is
  // filed by the places it covers, so that a map of thousands of sheet numbers is searched
  // near each place only.
  const TakenNear near(taken, box, step);
  for (const QPoint& place : places) {
    const QPointF centre = box.center() + QPointF(place.x() * step, place.y() * step);
    const QRectF at = ground.translated(centre);
    if (near.AnyMeets(at)) continue;
    if (outline.contains(at.adjusted(-kOutlineClearance, -kOutlineClearance, kOutlineClearance,
                                     kOutlineClearance))) {
      name.centre = centre;
      return true;
    }
  }
  return false;
}

// A part's name on the map: the fullest name at the largest size up to `largest` that fits inside
// its outline, down to the bare numbers at the smallest; a part too small for even those has them
// under it.
MapText PartName(const DrawnPart& part, const QPainterPath& outline, const TilePlan& plan,
                 const std::vector<QRectF>& taken, double largest) {
  const std::vector<QStringList> names = NameChoices(part, SheetsOf(part, plan));
  for (const QStringList& lines : names) {
    for (double height = largest; height >= kSmallestPartName - 1e-9; height -= kPartNameStep) {
      MapText name{lines, height, {}};
      if (PlaceInside(outline, taken, name)) return name;
    }
  }
  const QRectF box = outline.boundingRect();
  return {names.back(), kSmallestPartName,
          QPointF(box.center().x(), box.bottom() + kSmallestPartName * 1.5)};
}

// Every part's name, all at one size at most: the size the tightest part's name takes.
std::vector<MapText> PlacedPartNames(const DrawingLayout& layout,
                                     const std::vector<QPolygonF>& outlines, const TilePlan& plan,
                                     const std::vector<QRectF>& sheet_numbers) {
  std::vector<MapText> names;
  double largest = kLargestPartName;
  for (int pass = 0; pass < 2; ++pass) {
    names.clear();
    std::vector<QRectF> taken = sheet_numbers;
    for (std::size_t i = 0; i < layout.parts.size(); ++i) {
      // A pattern in one piece needs no name on its map.
      if (layout.parts[i].numbers.empty()) continue;
      QPainterPath outline;
      outline.addPolygon(outlines[i]);
      outline.closeSubpath();
      names.push_back(PartName(layout.parts[i], outline, plan, taken, largest));
      taken.push_back(names.back().Ground());
    }
    for (const MapText& name : names) largest = std::min(largest, name.height);
  }
  return names;
}

// The grid and the outlines, scaled into `room`; each printed sheet numbered, and each part named
// inside its outline with the sheets it reaches.
void DrawMap(QPainter& painter, const DrawingLayout& layout, const TilePlan& plan,
             const QRectF& room) {
  const precise::Bounds& grid = plan.grid;
  const double scale =
      std::min(room.width() / (grid.max_x - grid.min_x), room.height() / (grid.max_y - grid.min_y));
  const QPointF origin(room.left() + (room.width() - (grid.max_x - grid.min_x) * scale) / 2,
                       room.top());
  const auto toMap = [&](double x, double y) {
    return origin + QPointF((x - grid.min_x) * scale, (grid.max_y - y) * scale);
  };
  const auto rectOf = [&](const precise::Bounds& b) {
    return QRectF(toMap(b.min_x, b.max_y), toMap(b.max_x, b.min_y));
  };

  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kMarkColour, 0.15, Qt::DotLine));
  painter.drawRect(rectOf(grid));

  painter.setPen(QPen(kMarkColour, 0.3));
  std::vector<QPolygonF> outlines;
  for (const DrawnPart& part : layout.parts) {
    QPolygonF outline;
    for (const precise::Point2& p : part.cut) outline << toMap(p.x, p.y);
    painter.drawPolygon(outline);
    outlines.push_back(outline);
  }

  const QColor sheetColour(0, 0, 255);
  painter.setPen(QPen(sheetColour, 0.3));
  for (const Tile& tile : plan.tiles) painter.drawRect(rectOf(tile.area));
  std::vector<QRectF> taken;
  for (const Tile& tile : plan.tiles) {
    const QRectF rect = rectOf(tile.area);
    const MapText number{
        {QString::number(tile.sheet)}, std::clamp(rect.height() / 5, 1.5, 6.0), rect.center()};
    number.Draw(painter, sheetColour);
    taken.push_back(number.Ground());
  }

  for (const MapText& name : PlacedPartNames(layout, outlines, plan, taken)) {
    name.Draw(painter, kMarkColour);
  }
  painter.restore();
}

}  // namespace

QString SheetHeading(const precise::FlatPattern& pattern) {
  return QStringLiteral("Переход  ") + QString::fromStdString(PieceCaption(pattern.input()));
}

QStringList OverviewFigures(const precise::FlatPattern& pattern) {
  QStringList lines = {QStringLiteral("Переход: ") +
                       QString::fromStdString(PieceCaption(pattern.input()))};
  // The figures worded as the window and the command line word them.
  for (const std::string& line : FigureLines(PatternFigures(pattern, std::nullopt, std::nullopt))) {
    lines << QString::fromStdString(line);
  }
  lines << QString::fromStdString(BendLinesLine(pattern));
  return lines;
}

void DrawOverviewPage(QPainter& painter, const precise::FlatPattern& pattern,
                      const DrawingLayout& layout, const TilePlan& plan,
                      const QString& paper_name) {
  DrawOverviewPage(painter, {SheetHeading(pattern), OverviewFigures(pattern), {}}, layout, plan,
                   paper_name);
}

void DrawOverviewPage(QPainter& painter, const TemplateText& text, const DrawingLayout& layout,
                      const TilePlan& plan, const QString& paper_name) {
  const QSizeF page = plan.page;
  DrawPageLabel(painter, text.heading, QStringLiteral(" — карта листов"),
                QPointF(kSheetMargin, kSheetMargin - 2.5), page.width() - 2 * kSheetMargin);
  const QPointF square(kSheetMargin, page.height() - kSheetMargin - kTestSquareBlock);
  DrawTestSquare(painter, square);
  DrawScaleBar(painter,
               QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin + kScaleBarDrop));

  const double top = kSheetMargin + 6;
  DrawCaption(painter, QStringLiteral("Шаблон развертки в натуральную величину (1:1)"),
              QPointF(kSheetMargin, top), 4);
  // The first baseline lies one leading below `first`; a line's descent stays above the room's
  // bottom.
  const double first = top + 4;
  const double width = page.width() - 2 * kSheetMargin;
  const FigureLayout figures =
      FitFigures(Figures(text.figures, plan, paper_name), width, square.y() - kMapGap - first);
  const FigureBlock& block = figures.block;
  int slot = 0;  // the row, counted across the columns
  int drawn_rows = 0;
  for (const QStringList& pieces : block.lines) {
    for (qsizetype i = 0; i < pieces.size(); ++i, ++slot) {
      // Lines past the last column's room are left out rather than drawn over the square; the
      // report and the window carry every figure.
      if (block.rows == 0 || slot >= block.rows * figures.columns) break;
      const int column = slot / block.rows;
      const int row = slot % block.rows;
      drawn_rows = std::max(drawn_rows, row + 1);
      const double x =
          kSheetMargin + column * (block.column_width + kColumnGap) + (i > 0 ? kWrapIndent : 0);
      DrawCaption(painter, pieces[i], QPointF(x, first + (row + 1) * block.leading),
                  block.cap_height);
    }
  }

  // The map where it is drawn largest: above the square across the page, or beside the square.
  const double below_figures = first + drawn_rows * block.leading + kMapGap;
  const QRectF above(QPointF(kSheetMargin, below_figures),
                     QPointF(page.width() - kSheetMargin, square.y() - kMapGap));
  const QRectF beside(QPointF(square.x() + kTestSquareSide + kMapGap, below_figures),
                      QPointF(page.width() - kSheetMargin, page.height() - kSheetMargin - kMapGap));
  const precise::Bounds& grid = plan.grid;
  const auto scale_in = [&](const QRectF& room) {
    if (room.width() <= 0 || room.height() <= 0) return 0.0;
    return std::min(room.width() / (grid.max_x - grid.min_x),
                    room.height() / (grid.max_y - grid.min_y));
  };
  const QRectF& map = scale_in(above) >= scale_in(beside) ? above : beside;
  if (scale_in(map) > 0) DrawMap(painter, layout, plan, map);
}

}  // namespace exports
