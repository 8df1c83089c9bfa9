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
  // The teens are tested before the last digit because they take the third form whatever that
  // digit is: 611 leaves 11 and stops here, while its last digit alone would choose "лист".
  if (count % 100 >= 11 && count % 100 <= 14) return "листов";
  if (count % 10 == 1) return "лист";
  if (count % 10 >= 2 && count % 10 <= 4) return "листа";
  return "листов";
}

}  // namespace

// DrawnPapers walks the rows in this order, so the fitted page must keep the last row for its
// wording to end the list in a refusal.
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
      // std::tolower is defined only for values of unsigned char and EOF, so a byte above 127, as
      // in a Cyrillic name, must not reach it as a negative char.
      lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
  };
  for (const PaperRow& row : kPapers) {
    // Both sides are lowered because the table itself mixes cases, "A4" but "fit".
    if (lower(name) == lower(row.name)) return row.paper;
  }
  return std::nullopt;
}

std::optional<QPageSize> PageSizeOf(Paper paper) {
  for (const PaperRow& row : kPapers) {
    // The row of Paper::Fit matches but holds no size, so it falls through to the empty result,
    // which callers read as one fitted page.
    if (row.paper == paper && row.size) return QPageSize(*row.size);
  }
  return std::nullopt;
}

int TemplateSheets(const precise::FlatPattern& pattern, Paper paper) {
  const std::optional<QPageSize> size = PageSizeOf(paper);
  return size ? CountSheets(LayOutDrawing(pattern), *size) : 1;
}

namespace {

// Both sides must pass, and the limit itself is allowed: a page of 5080 × 900 mm is drawn, one of
// 5081 × 900 mm is not.
bool FitPageWithinLimit(const precise::FlatPattern& pattern, const DrawingLayout& layout) {
  const QSizeF page = FitPageSize(pattern, layout);
  return page.width() <= kMaxFitPageSide && page.height() <= kMaxFitPageSide;
}

// The papers other than `asked` on which the template is drawn as it stands, each with its sheet
// count ("A2 — 49 листов"), fit last.
std::string DrawnPapers(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                        Paper asked) {
  std::string papers;
  for (const PaperRow& row : kPapers) {
    // The verdict comes before the count: judging stops just past the limit, so the full count
    // below runs only for papers of at most kMaxTemplateSheets sheets.
    if (row.paper == asked || JudgeTemplate(pattern, layout, row.paper) != TemplateVerdict::Drawn)
      continue;
    if (!papers.empty()) papers += ", ";
    if (!row.size) {
      papers += std::string(row.name) + " — одна страница по размеру развертки (для плоттера)";
      continue;
    }
    const int count = CountSheets(layout, QPageSize(*row.size));
    papers += std::string(row.name) + " — " + std::to_string(count) + " " + SheetsWord(count);
  }
  return papers;
}

}  // namespace

TemplateVerdict JudgeTemplate(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                              Paper paper) {
  const std::optional<QPageSize> size = PageSizeOf(paper);
  if (!size) {
    return FitPageWithinLimit(pattern, layout) ? TemplateVerdict::Drawn : TemplateVerdict::Refused;
  }
  // Counting stops at 61 sheets, which is enough for the verdict and spares planning thousands: 60
  // sheets are drawn, 61 need insisting.
  return CountSheets(layout, *size, kMaxTemplateSheets) <= kMaxTemplateSheets
             ? TemplateVerdict::Drawn
             : TemplateVerdict::NeedsInsisting;
}

namespace {

std::string TooManySheets(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                          Paper paper) {
  // The paper must have a sheet size. RefuseTemplate comes here only on NeedsInsisting, a verdict
  // the fitted page never gets.
  const QPageSize size = *PageSizeOf(paper);
  const int sheets = CountSheets(layout, size);
  std::string reason = "шаблон на бумаге " + size.key().toStdString() + " занял бы " +
                       std::to_string(sheets) + " " + SheetsWord(sheets) + ", а больше " +
                       std::to_string(kMaxTemplateSheets) + " не печатается без подтверждения";
  const std::string drawn = DrawnPapers(pattern, layout, paper);
  if (drawn.empty()) {
    return reason + "; ни на какой другой бумаге шаблон не печатается без подтверждения";
  }
  return reason + ". Без подтверждения печатается на бумаге " + drawn;
}

std::string FitPageTooLarge(const precise::FlatPattern& pattern, const DrawingLayout& layout) {
  const QSizeF page = FitPageSize(pattern, layout);
  std::string papers = DrawnPapers(pattern, layout, Paper::Fit);
  // With no tiled paper inside the limit, the text still offers A0, the largest sheet, with its
  // full count and a note that it needs confirming.
  if (papers.empty()) {
    const int largest_count = CountSheets(layout, *PageSizeOf(Paper::A0));
    papers = "A0 — " + std::to_string(largest_count) + " " + SheetsWord(largest_count) +
             " (больше " + std::to_string(kMaxTemplateSheets) +
             " листов печатается только с подтверждением)";
  }
  return "страница по размеру развертки была бы " + FormatNumber(page.width(), 0) + " × " +
         FormatNumber(page.height(), 0) + " мм, а программы просмотра PDF не открывают страниц " +
         "больше " + FormatNumber(kMaxFitPageSide, 0) + " мм (200 дюймов) по стороне; " +
         "шаблон на листах: --paper " + papers;
}

}  // namespace

std::optional<TemplateRefusal> RefuseTemplate(const precise::FlatPattern& pattern,
                                              const DrawingLayout& layout, Paper paper) {
  switch (JudgeTemplate(pattern, layout, paper)) {
    case TemplateVerdict::Drawn:
      return std::nullopt;
    case TemplateVerdict::Refused:
      return TemplateRefusal{FitPageTooLarge(pattern, layout), false};
    case TemplateVerdict::NeedsInsisting:
      return TemplateRefusal{TooManySheets(pattern, layout, paper), true};
  }
  // The switch returns for each of the three verdicts; this line is reached only by a value
  // outside the enum.
  return std::nullopt;
}

}  // namespace exports
