// The picture exports' file writing, and the paper names.
#include "pattern_exports.h"

#include <QPageSize>
#include <cctype>

#include "export_file.h"
#include "gui_application.h"
#include "pdf_template.h"
#include "svg_export.h"

namespace exports {
namespace {

std::string Bytes(const QByteArray& data) {
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace

std::optional<Paper> PaperByName(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "a4") return Paper::A4;
  if (lower == "a3") return Paper::A3;
  if (lower == "a2") return Paper::A2;
  if (lower == "a1") return Paper::A1;
  if (lower == "a0") return Paper::A0;
  if (lower == "fit") return Paper::Fit;
  return std::nullopt;
}

std::optional<std::string> SaveSvg(const precise::FlatPattern& pattern, const std::string& path) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  const auto application = EnsureGuiApplication();
  return WriteExportFile(path, Bytes(SvgBytes(pattern)));
}

std::optional<QPageSize> PageSizeOf(Paper paper) {
  switch (paper) {
    case Paper::A4:
      return QPageSize(QPageSize::A4);
    case Paper::A3:
      return QPageSize(QPageSize::A3);
    case Paper::A2:
      return QPageSize(QPageSize::A2);
    case Paper::A1:
      return QPageSize(QPageSize::A1);
    case Paper::A0:
      return QPageSize(QPageSize::A0);
    case Paper::Fit:
      break;
  }
  return std::nullopt;
}

int TemplateSheets(const precise::FlatPattern& pattern, Paper paper) {
  const std::optional<QPageSize> size = PageSizeOf(paper);
  return size ? CountSheets(pattern, *size) : 1;
}

std::optional<std::string> TooManySheets(const precise::FlatPattern& pattern, Paper paper) {
  const int sheets = TemplateSheets(pattern, paper);
  if (sheets <= kMaxTemplateSheets) return std::nullopt;
  std::string fewer;
  for (const Paper larger : {Paper::A3, Paper::A2, Paper::A1, Paper::A0}) {
    if (larger <= paper) continue;  // only a larger paper can need fewer sheets
    const std::optional<QPageSize> size = PageSizeOf(larger);
    const int count = CountSheets(pattern, *size);
    if (count >= sheets) continue;
    fewer += (fewer.empty() ? "" : ", ") + size->key().toStdString() + " — " +
             std::to_string(count);
  }
  std::string reason = "шаблон на бумаге " + PageSizeOf(paper)->key().toStdString() + " занял бы " +
                       std::to_string(sheets) + " листов, а больше " +
                       std::to_string(kMaxTemplateSheets) + " не печатается без подтверждения. ";
  if (!fewer.empty()) reason += "Меньше листов на бумаге " + fewer + "; ";
  return reason + "fit — одна страница по размеру развертки (для плоттера)";
}

std::string ExportBytes(const precise::FlatPattern& pattern, ExportFormat format, Paper paper) {
  switch (format) {
    case ExportFormat::Dxf:
      return DxfText(pattern);
    case ExportFormat::Svg:
      return Bytes(SvgBytes(pattern));
    case ExportFormat::Pdf:
      break;
  }
  return Bytes(PdfBytes(pattern, PageSizeOf(paper)));
}

std::optional<std::string> SavePdf(const precise::FlatPattern& pattern, const std::string& path,
                                   Paper paper, const TemplateProgress& progress) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  const auto application = EnsureGuiApplication();
  bool stopped = false;
  const TemplateProgress watched = [&](int done, int total) {
    stopped = progress && !progress(done, total);
    return !stopped;
  };
  const QByteArray pdf = PdfBytes(pattern, PageSizeOf(paper), watched);
  if (stopped) return "Запись шаблона \"" + path + "\" прервана: файл не записан";
  if (pdf.isEmpty()) return "Не удалось построить шаблон PDF для файла \"" + path + "\"";
  return WriteExportFile(path, Bytes(pdf));
}

}  // namespace exports
