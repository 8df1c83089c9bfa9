// The picture exports' file writing, and the paper names.
#include "pattern_exports.h"

#include <QPageSize>
#include <cctype>

#include "pattern_text.h"
#include "pdf_template.h"

namespace exports {
namespace {

// "лист", "листа" or "листов" after a count: 61 лист, 343 листа, 608 листов, 611 листов.
const char* SheetsWord(int count) {
  if (count % 100 >= 11 && count % 100 <= 14) return "листов";
  if (count % 10 == 1) return "лист";
  if (count % 10 >= 2 && count % 10 <= 4) return "листа";
  return "листов";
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
      lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
  };
  for (const PaperRow& row : kPapers) {
    if (lower(name) == lower(row.name)) return row.paper;
  }
  return std::nullopt;
}

std::optional<QPageSize> PageSizeOf(Paper paper) {
  for (const PaperRow& row : kPapers) {
    if (row.paper == paper && row.size) return QPageSize(*row.size);
  }
  return std::nullopt;
}

int TemplateSheets(const precise::FlatPattern& pattern, Paper paper) {
  const std::optional<QPageSize> size = PageSizeOf(paper);
  return size ? CountSheets(LayOutDrawing(pattern), *size) : 1;
}

std::optional<std::string> TooManySheets(const precise::FlatPattern& pattern, Paper paper) {
  const std::optional<QPageSize> size = PageSizeOf(paper);
  if (!size) return std::nullopt;
  const DrawingLayout layout = LayOutDrawing(pattern);
  const int sheets = CountSheets(layout, *size);
  if (sheets <= kMaxTemplateSheets) return std::nullopt;
  std::string fewer;
  for (const Paper larger : {Paper::A3, Paper::A2, Paper::A1, Paper::A0}) {
    if (larger <= paper) continue;  // only a larger paper can need fewer sheets
    const std::optional<QPageSize> larger_size = PageSizeOf(larger);
    const int count = CountSheets(layout, *larger_size);
    if (count >= sheets) continue;
    fewer += (fewer.empty() ? "" : ", ") + larger_size->key().toStdString() + " — " +
             std::to_string(count);
  }
  std::string reason = "шаблон на бумаге " + size->key().toStdString() + " занял бы " +
                       std::to_string(sheets) + " " + SheetsWord(sheets) + ", а больше " +
                       std::to_string(kMaxTemplateSheets) + " не печатается без подтверждения. ";
  if (!fewer.empty()) reason += "Меньше листов на бумаге " + fewer + "; ";
  return reason + "fit — одна страница по размеру развертки (для плоттера)";
}

std::optional<std::string> FitPageTooLarge(const precise::FlatPattern& pattern, Paper paper) {
  if (paper != Paper::Fit) return std::nullopt;
  const DrawingLayout layout = LayOutDrawing(pattern);
  const QSizeF page = FitPageSize(pattern, layout);
  if (page.width() <= kMaxFitPageSide && page.height() <= kMaxFitPageSide) return std::nullopt;
  // The papers whose sheets print without being insisted on; failing them, the largest.
  // Only the papers within the limit are named with their counts: the others are counted no
  // further than past it.
  std::string papers;
  for (const Paper tiled : {Paper::A4, Paper::A3, Paper::A2, Paper::A1, Paper::A0}) {
    const std::optional<QPageSize> size = PageSizeOf(tiled);
    const int count = CountSheets(layout, *size, kMaxTemplateSheets);
    if (count > kMaxTemplateSheets) continue;
    papers += (papers.empty() ? "" : ", ") + size->key().toStdString() + " — " +
              std::to_string(count) + " " + SheetsWord(count);
  }
  if (papers.empty()) {
    const int largest_count = CountSheets(layout, *PageSizeOf(Paper::A0));
    papers = "A0 — " + std::to_string(largest_count) + " " + SheetsWord(largest_count);
  }
  return "страница по размеру развертки была бы " + FormatNumber(page.width(), 0) + " × " +
         FormatNumber(page.height(), 0) + " мм, а программы просмотра PDF не открывают страниц " +
         "больше " + FormatNumber(kMaxFitPageSide, 0) + " мм (200 дюймов) по стороне; " +
         "шаблон на листах: --paper " + papers;
}

}  // namespace exports
