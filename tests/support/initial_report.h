// The nine report lines of the window's initial dimensions (0.5, 300, 500, 160, 200): the one
// golden copy the construction, the window and the command's tests compare with.
#pragma once

#include <array>
#include <string>

inline const std::array<const char*, 9> kInitialReportLines = {
    "L1= 358.94; L2= 335.84; L3= 324.43;",
    "L4= 327.69; L5= 344.74; 0_2= 97.45;",
    "1_A=BC= 99.85; AB= 159.70;",
    "Заготовка: площадь 0.629 кв. м;",
    "вес (кг): стальная - 2.468; алюминиевая - 0.852;",
    "медная - 2.766.",
    "Развертка: площадь 0.377 кв. м;",
    "вес (кг): стальная - 1.481; алюминиевая - 0.511;",
    "медная - 1.660.",
};

// The lines joined by the given line break, without one after the last.
inline std::string InitialReport(const std::string& line_break) {
  std::string report;
  for (const char* line : kInitialReportLines) {
    if (!report.empty()) report += line_break;
    report += line;
  }
  return report;
}
