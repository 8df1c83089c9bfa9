// What a paper template says besides its drawing, the same for a piece and for a fitting: the
// heading over every sheet, the overview's figures and the shop tables printed after it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "shop_tables_text.h"

namespace exports {

struct TemplateText {
  QString heading;                // "Переход  …", "Колено Ø300, …"
  QStringList figures;            // the overview's lines before the sheets' own
  std::vector<TextTable> tables;  // each printed when it has rows
};

}  // namespace exports
