// A fitting's drawing in DXF and SVG, captioned as its summary is.
#include "fitting_exports.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dxf_export.h"
#include "fitting_figures.h"
#include "fitting_solids.h"
#include "formed_fitting.h"
#include "pattern_text.h"
#include "pdf_template.h"
#include "shop_tables_text.h"
#include "step_export.h"
#include "svg_export.h"

namespace exports {

// Turns a fitting and its finished layout into the bytes of one file, or into a message saying why
// there is none. FittingExportBytes tries the formats in turn, and each branch returns its own
// result, so nothing is written to disk here: the path serves the messages and the STEP text. The
// marking table is built once as text and used twice, as the CSV file and as a table inside the
// PDF template. The template is checked against the paper before it is drawn, and STL and STEP
// first need the fitting to be formed, which may be refused.
bool FittingTakes(ExportFormat format) {
  return std::find(kFittingFormats.begin(), kFittingFormats.end(), format) != kFittingFormats.end();
}

namespace {

constexpr double kPi = std::numbers::pi;

// Divisions round a pipe for marking by hand: a multiple of four (the heel, the sides and the
// throat are lines of it), at least 16, and no more than 50 mm apart on the neutral layer.
int MarkingDivisions(double rn) {
  // The division by 4 sits inside the ceil, so rounding up keeps a multiple of four. For rn = 200
  // the circumference 1256.6 gives 6.28, then 7, so 28 divisions of 44.9 mm; for rn = 50 the
  // result 8 is raised to 16.
  return std::max(16, 4 * static_cast<int>(std::ceil(2 * kPi * rn / 50 / 4)));
}

// The marking table's heading promises 0.1 mm, so the digit here and that text must change
// together.
std::string Tenths(double value) { return FormatNumber(value, 1); }

// Why the template is not drawn on the paper: a fitted page too large, or too many sheets unless
// insisted on; nothing when it is drawn.
std::optional<std::string> RefuseFittingTemplate(const TemplateText& text,
                                                 const DrawingLayout& layout,
                                                 const FittingFileChoices& choices) {
  const std::optional<QPageSize> size = PageSizeOf(choices.paper);
  // No page size means one page fitted to the drawing, so its sides are limited and the sheet
  // count does not matter.
  if (!size) {
    const QSizeF page = FitPageSize(text, layout);
    if (page.width() <= kMaxFitPageSide && page.height() <= kMaxFitPageSide) return std::nullopt;
    return "страница по размеру развертки была бы " + FormatNumber(page.width(), 0) + " × " +
           FormatNumber(page.height(), 0) +
           " мм, а программы просмотра PDF не открывают страниц больше " +
           FormatNumber(kMaxFitPageSide, 0) + " мм (200 дюймов) по стороне; возьмите бумагу " +
           "A4–A0 (--paper)";
  }
  const int sheets = CountSheets(layout, *size, kMaxTemplateSheets);
  // Exactly kMaxTemplateSheets still passes without many_sheets.
  if (sheets <= kMaxTemplateSheets || choices.many_sheets) return std::nullopt;
  return "шаблон на бумаге " + size->key().toStdString() + " занял бы больше " +
         std::to_string(kMaxTemplateSheets) +
         " листов, а столько не печатается без подтверждения (--many-sheets); возьмите бумагу "
         "больше";
}

}  // namespace

TextTable FittingMarkingTableText(const precise::Fitting& fitting) {
  TextTable table;
  const precise::ElbowInput& in = fitting.input;
  const double rn = fitting.neutral_diameter / 2;
  const int n = MarkingDivisions(rn);
  table.heading =
      "Таблица разметки частей. Длины в мм с точностью 0.1 мм, углы в градусах.\n"
      "Разделите ширину развертки (длину окружности по нейтральному слою) на " +
      std::to_string(n) +
      " равных частей; на каждой линии деления (x от кромки шва) отложите от базовой линии вниз "
      "и вверх указанные длины\n"
      "(база звена — его средняя линия, торцевой части и прямого участка — прямой торец); φ — "
      "угол от спинки колена.";
  table.columns = {"часть", "деление", "φ °", "x мм", "вниз мм", "вверх мм", "длина мм"};
  // The heading and columns stay set, so a shape that is not round gives a table without rows.
  if (in.shape != precise::ElbowShape::Round) return table;
  // Two neighbouring pieces share the joint's angle, so each is cut at half of gore_angle.
  const double t = std::tan(fitting.gore_angle / 2 * kPi / 180);
  for (std::size_t i = 0; i < fitting.pieces.size(); ++i) {
    const precise::FittingPiece& piece = fitting.pieces[i];
    // Numbered as the pieces come: two gores opened on opposite sides are two pieces.
    const std::string name = std::to_string(i + 1) + ". " + FittingPieceLabel(piece);
    // Runs to n inclusive: the last row repeats the first one's angle and lengths, but its x is
    // the full width, the other edge of the seam.
    for (int k = 0; k <= n; ++k) {
      // Counted from the seam and wrapped: with the seam at 180° and n = 16, k = 8 gives 360,
      // written as 0, the heel.
      const double phi = std::fmod(piece.seam_angle + 360.0 * k / n, 360.0);
      // Longest at the heel, shortest at the throat. With radius 150, rn 50 and a gore angle of
      // 22.5°, it is 200 × 0.1989 = 39.8 mm at 0° and 19.9 mm at 180°.
      const double joint = (in.radius + rn * std::cos(phi * kPi / 180)) * t;
      double below = 0;
      // These starting values are the straight's: square at the base line, collar long. A gore
      // replaces both, an end piece adds its one joint to the collar.
      double above = piece.collar;
      if (piece.role == precise::PieceRole::Gore) {
        below = joint;
        above = joint;
      } else if (piece.role == precise::PieceRole::End) {
        above = piece.collar + joint;
      }
      // The length is summed before rounding, so 19.94 twice prints as 19.9 and 19.9 but 39.9 in
      // all.
      table.rows.push_back({name, std::to_string(k), FormatNumber(phi, 2),
                            Tenths(2 * kPi * rn * k / n), Tenths(below), Tenths(above),
                            Tenths(below + above)});
    }
  }
  return table;
}

TemplateText FittingTemplateText(const precise::Fitting& fitting) {
  TemplateText text;
  text.heading = QString::fromStdString(FittingCaption(fitting));
  for (const std::string& line : FittingSummaryLines(fitting)) {
    text.figures << QString::fromStdString(line);
  }
  // The kind is asked before the shape, so a branch gets the saddle table whatever its input's
  // shape.
  if (fitting.kind == "branch") {
    text.tables.push_back(SaddleTableText(fitting));
  } else if (fitting.input.shape == precise::ElbowShape::Round) {
    text.tables.push_back(FittingMarkingTableText(fitting));
  }
  return text;
}

ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          DxfCurves curves, const std::string& path) {
  // Paper and sheet limit keep their defaults here, so a PDF is laid on A4 and too many sheets are
  // refused.
  return FittingExportBytes(fitting, layout, format, FittingFileChoices{.curves = curves}, path);
}

ExportFormatRow::Bytes FittingExportBytes(const precise::Fitting& fitting,
                                          const DrawingLayout& layout, ExportFormat format,
                                          const FittingFileChoices& choices,
                                          const std::string& path) {
  const DxfCurves curves = choices.curves;
  const std::string failed = "Файл \"" + path + "\" не записан: ";
  if (format == ExportFormat::BendTable) {
    return {std::nullopt, failed + FormatRow(format).option +
                              ": у частей колена нет гибов на листогибе — звенья и обечайки "
                              "вальцуют, а не гнут"};
  }
  if (format == ExportFormat::MarkingTable) {
    if (fitting.input.shape != precise::ElbowShape::Round) {
      return {std::nullopt, failed + FormatRow(format).option +
                                ": у прямоугольного колена таблицы разметки нет — боковины "
                                "размечают по радиусам от центра, обечайки прямоугольные"};
    }
    return {TableCsv(FittingMarkingTableText(fitting), choices.csv_style), {}};
  }
  if (format == ExportFormat::Pdf) {
    // Built before the refusal because the fitted page's size depends on this text as well as on
    // the layout.
    const TemplateText text = FittingTemplateText(fitting);
    if (const std::optional<std::string> refusal = RefuseFittingTemplate(text, layout, choices)) {
      return {std::nullopt, failed + *refusal};
    }
    const QByteArray pdf = PdfBytes(text, layout, PageSizeOf(choices.paper));
    if (pdf.isEmpty())
      return {std::nullopt, "Не удалось построить шаблон PDF для файла \"" + path + "\""};
    // The size is passed explicitly because a PDF is binary: reading up to the first zero byte
    // could cut it short.
    return {std::string(pdf.constData(), static_cast<std::size_t>(pdf.size())), {}};
  }
  if (format == ExportFormat::Stl || format == ExportFormat::Step) {
    const std::string caption = FittingCaption(fitting, CaptionScript::Ascii);
    const precise::FormedFittingResult formed = precise::FormFitting(fitting, caption);
    // An empty refusal means the fitting was formed; only then is formed.fitting used.
    if (!formed.refusal.empty()) {
      return {std::nullopt, "Файл \"" + path + "\" не записан: " + formed.refusal};
    }
    if (format == ExportFormat::Stl) return {FittingStl(formed.fitting), {}};
    std::string failure;
    std::optional<std::string> text =
        StepTextOfModel(FittingSmoothModel(formed.fitting), path, failure);
    return {std::move(text), std::move(failure)};
  }
  if (format == ExportFormat::Dxf) {
    return {DxfText(layout, FittingCaption(fitting, CaptionScript::Ascii), curves), {}};
  }
  if (format == ExportFormat::Svg) {
    const QByteArray svg = SvgBytes(layout, QString::fromStdString(FittingCaption(fitting)));
    return {std::string(svg.constData(), static_cast<std::size_t>(svg.size())), {}};
  }
  return {std::nullopt, std::string("колено записывается только в DXF, SVG, STL и STEP: формат ") +
                            FormatRow(format).name + " для него не готов"};
}

}  // namespace exports
