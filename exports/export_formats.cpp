// The formats' rows and the one way every front end makes and writes their files.
#include "export_formats.h"

#include <cctype>

#include "export_file.h"
#include "gui_application.h"
#include "pattern_exports.h"
#include "pdf_template.h"
#include "shop_tables_text.h"
#include "step_export.h"
#include "stl_export.h"
#include "svg_export.h"

namespace exports {
namespace {

using Bytes = ExportFormatRow::Bytes;

// Copied by size() and not up to the first zero byte, so binary content such as a PDF's comes
// through whole.
std::string Text(const QByteArray& data) {
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

Bytes Dxf(const ExportInput& input, const std::string&) {
  return {DxfText(input.pattern, input.layout, input.curves), {}};
}

Bytes Svg(const ExportInput& input, const std::string&) {
  return {Text(SvgBytes(input.pattern, input.layout)), {}};
}

// Makes the bytes only; the path serves the messages and SaveExport does the writing. It ends
// without bytes in three ways, each with its own reason: a fitted page refused outright, a run
// stopped by the watcher, and an empty result.
Bytes Pdf(const ExportInput& input, const std::string& path) {
  // A fitted page past the viewers' limit is never drawn; sheets past the count only the front
  // end that asked lets through, so they are not judged again here.
  if (const auto refusal = input.paper == Paper::Fit
                               ? RefuseExport(FormatRow(ExportFormat::Pdf), input)
                               : std::nullopt;
      refusal && !refusal->insistable) {
    return {std::nullopt, "Файл \"" + path + "\" не записан: " + refusal->reason};
  }
  // Set through the reference capture while PdfBytes runs, and tested before the empty check, so
  // that a stopped run is reported as interrupted and not as a failed build.
  bool stopped = false;
  const TemplateProgress watched = [&](int done, int total) {
    // A null pointer and an empty function both mean that nobody watches, and the run goes on;
    // only a watcher that returns false stops it.
    stopped = input.progress != nullptr && *input.progress && !(*input.progress)(done, total);
    return !stopped;
  };
  const QByteArray pdf = PdfBytes(input.pattern, input.layout, PageSizeOf(input.paper), watched);
  if (stopped) return {std::nullopt, "Запись шаблона \"" + path + "\" прервана: файл не записан"};
  if (pdf.isEmpty()) {
    return {std::nullopt, "Не удалось построить шаблон PDF для файла \"" + path + "\""};
  }
  return {Text(pdf), {}};
}

Bytes Stl(const ExportInput& input, const std::string&) { return {StlBytes(input.pattern), {}}; }

// StepText gives its reason through the failure argument, so the call has to finish before both
// values are moved into the result.
Bytes Step(const ExportInput& input, const std::string& path) {
  std::string failure;
  std::optional<std::string> text = StepText(input.pattern, path, failure);
  return {std::move(text), std::move(failure)};
}

Bytes BendTable(const ExportInput& input, const std::string&) {
  return {TableCsv(BendTableText(input.pattern), input.csv_style), {}};
}

Bytes MarkingTable(const ExportInput& input, const std::string&) {
  return {TableCsv(MarkingTableText(input.pattern), input.csv_style), {}};
}

}  // namespace

// Adding a format means a new row and a higher count: too many rows do not compile, but a count
// set too high would quietly leave a blank row at the end. STL has null for its menu and dialog
// texts, so whoever shows them must check first.
const std::array<ExportFormatRow, 7> kExportFormats = {{
    {ExportFormat::Dxf, "DXF", "dxf", "--dxf", "Сохранить DXF…", "Сохранить развертку в DXF",
     "Чертеж DXF (*.dxf)",
     "записать NAME.dxf для каждой построенной детали, круглая кромка — дугами", false, false, true,
     Dxf},
    {ExportFormat::Svg, "SVG", "svg", "--svg", "Сохранить SVG…", "Сохранить развертку в SVG",
     "Рисунок SVG (*.svg)", "записать NAME.svg", true, false, false, Svg},
    {ExportFormat::Pdf, "PDF", "pdf", "--pdf", "Сохранить PDF…", "Сохранить шаблон 1:1 в PDF",
     "Документ PDF (*.pdf)", "записать NAME.pdf, шаблон 1:1", true, true, false, Pdf},
    {ExportFormat::Stl, "STL", "stl", "--stl", nullptr, nullptr, nullptr,
     "записать NAME.stl, согнутую деталь как тело (двоичный STL)", false, false, false, Stl},
    {ExportFormat::Step, "STEP", "step", "--step", "Сохранить STEP…", "Сохранить деталь в STEP",
     "Модель STEP (*.step *.stp)", "записать NAME.step, то же тело в STEP (AP214)", false, false,
     false, Step},
    {ExportFormat::BendTable, "BendTable", "bends.csv", "--bend-table", "Таблица гибов…",
     "Сохранить таблицу гибов в CSV", "Таблица CSV (*.csv)",
     "записать NAME.bends.csv, таблицу гибов каждой части", false, false, false, BendTable},
    {ExportFormat::MarkingTable, "MarkingTable", "marking.csv", "--marking-table",
     "Таблица разметки…", "Сохранить таблицу разметки в CSV", "Таблица CSV (*.csv)",
     "записать NAME.marking.csv, таблицу разметки (точки и длины, 0.1 мм)", false, false, false,
     MarkingTable},
}};

// Searches by format, so the order of the rows does not matter here, except that a format without
// a row gets the first one, DXF.
const ExportFormatRow& FormatRow(ExportFormat format) {
  for (const ExportFormatRow& row : kExportFormats) {
    if (row.format == format) return row;
  }
  return kExportFormats.front();
}

const char* FormatTickLabel(const ExportFormatRow& row) {
  switch (row.format) {
    case ExportFormat::BendTable:
      return "Таблица гибов";
    case ExportFormat::MarkingTable:
      return "Таблица разметки";
    default:
      return row.name;
  }
}

// Built from the row's name, first letter kept and the rest lowered: "DXF" gives "saveDxf",
// "BendTable" gives "saveBendtable". Renaming a row therefore renames its button.
std::string SaveButtonName(const ExportFormatRow& row) {
  std::string name = "save";
  for (const char* c = row.name; *c != '\0'; ++c) {
    // Compares positions, not letters, so only the first character keeps its case; the cast is
    // there because tolower is undefined for negative char values.
    name += c == row.name ? *c : static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return name;
}

// Only formats that take paper can be refused here. Neither MakeExport nor SaveExport asks this
// for every format, so a front end that wants the sheet count judged calls it beforehand.
std::optional<TemplateRefusal> RefuseExport(const ExportFormatRow& row, const ExportInput& input) {
  if (!row.takes_paper) return std::nullopt;
  return RefuseTemplate(input.pattern, input.layout, input.paper);
}

ExportFormatRow::Bytes MakeExport(const ExportFormatRow& row, const ExportInput& input,
                                  const std::string& path) {
  // Has to come before row.make, and the local keeps the result until the bytes are made.
  const auto application = row.needs_gui ? EnsureGuiApplication() : nullptr;
  return row.make(input, path);
}

// Nothing touches the target until the bytes exist, so a folded pattern or a failed make leaves an
// existing file as it was.
std::optional<std::string> SaveExport(const ExportFormatRow& row, const ExportInput& input,
                                      const std::string& path) {
  if (auto refusal = RefuseFoldedPattern(input.pattern, path)) return refusal;
  ExportFormatRow::Bytes made = MakeExport(row, input, path);
  // Missing bytes mark the failure, not the text of the reason.
  if (!made.bytes) return made.failure;
  return WriteExportFile(path, *made.bytes);
}

std::optional<std::string> SaveSvg(const precise::FlatPattern& pattern, const std::string& path) {
  const DrawingLayout layout = LayOutDrawing(pattern);
  return SaveExport(FormatRow(ExportFormat::Svg), {pattern, layout}, path);
}

// For callers that want the content without a file: a failure comes back as an empty string, its
// reason dropped, and folded patterns are not refused here as they are in SaveExport.
std::string ExportBytes(const precise::FlatPattern& pattern, ExportFormat format, Paper paper,
                        DxfCurves curves) {
  const DrawingLayout layout = LayOutDrawing(pattern);
  return MakeExport(FormatRow(format), {pattern, layout, paper, curves}, "").bytes.value_or("");
}

std::optional<std::string> SavePdf(const precise::FlatPattern& pattern, const std::string& path,
                                   Paper paper, const TemplateProgress& progress) {
  const DrawingLayout layout = LayOutDrawing(pattern);
  // The curves are named only to reach the progress field after them; Pdf does not read them.
  return SaveExport(FormatRow(ExportFormat::Pdf),
                    {pattern, layout, paper, DxfCurves::Arcs, &progress}, path);
}

}  // namespace exports
