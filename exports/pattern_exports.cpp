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

std::optional<std::string> SavePdf(const precise::FlatPattern& pattern, const std::string& path,
                                   Paper paper) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  const auto application = EnsureGuiApplication();
  std::optional<QPageSize> size;
  switch (paper) {
    case Paper::A4:
      size = QPageSize(QPageSize::A4);
      break;
    case Paper::A3:
      size = QPageSize(QPageSize::A3);
      break;
    case Paper::A2:
      size = QPageSize(QPageSize::A2);
      break;
    case Paper::A1:
      size = QPageSize(QPageSize::A1);
      break;
    case Paper::A0:
      size = QPageSize(QPageSize::A0);
      break;
    case Paper::Fit:
      break;
  }
  const QByteArray pdf = PdfBytes(pattern, size);
  if (pdf.isEmpty()) return "Не удалось построить шаблон PDF для файла \"" + path + "\"";
  return WriteExportFile(path, Bytes(pdf));
}

}  // namespace exports
