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

// Saves a pattern as an SVG or PDF file and maps paper names to sheet sizes. Both savers refuse a
// folded pattern first, then hold a GUI application while the bytes are built in memory, and write
// the file last. The paper table serves the name lookup and the PDF's page size alike.
std::string Bytes(const QByteArray& data) {
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace

const std::array<PaperRow, 6> kPapers = {{
    {Paper::A4, "A4", "A4", QPageSize::A4},
    {Paper::A3, "A3", "A3", QPageSize::A3},
    {Paper::A2, "A2", "A2", QPageSize::A2},
    {Paper::A1, "A1", "A1", QPageSize::A1},
    {Paper::A0, "A0", "A0", QPageSize::A0},
    {Paper::Fit, "fit", "По размеру развертки", std::nullopt},
}};

std::optional<Paper> PaperByName(std::string_view name) {
  auto lower = [](std::string_view text) {
    std::string lowered;
    for (const char c : text) {
      // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
      // text, hence the cast.
      lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
  };
  for (const PaperRow& row : kPapers) {
    if (lower(name) == lower(row.name)) return row.paper;
  }
  return std::nullopt;
}

std::optional<std::string> SaveSvg(const precise::FlatPattern& pattern, const std::string& path) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  // Kept in a named variable so that it lasts until the drawing is done.
  const auto application = EnsureGuiApplication();
  return WriteExportFile(path, Bytes(SvgBytes(pattern)));
}

std::optional<std::string> SavePdf(const precise::FlatPattern& pattern, const std::string& path,
                                   Paper paper) {
  if (auto refusal = RefuseFoldedPattern(pattern, path)) return refusal;
  const auto application = EnsureGuiApplication();
  std::optional<QPageSize> size;
  for (const PaperRow& row : kPapers) {
    // The fitted paper has no size in its row, so `size` stays empty for it.
    if (row.paper == paper && row.size) size = QPageSize(*row.size);
  }
  const QByteArray pdf = PdfBytes(pattern, size);
  // Empty bytes mean the template failed; returning here leaves the file unwritten.
  if (pdf.isEmpty()) return "Не удалось построить шаблон PDF для файла \"" + path + "\"";
  return WriteExportFile(path, Bytes(pdf));
}

}  // namespace exports
