// A pattern that folds over itself, worded once: the command's and the batch's warning, the
// batch's refusal to write a row's files, an export's refusal and the window's notice all say it
// in these words.
#pragma once

#include <string>

namespace precise {

// What is wrong with such a pattern, said of «развертка».
inline constexpr const char* kFoldFault = "накладывается сама на себя и для раскроя непригодна";

// "Внимание: развертка накладывается сама на себя и для раскроя непригодна."
inline std::string FoldWarning() { return std::string("Внимание: развертка ") + kFoldFault + "."; }

// "Развертка накладывается сама на себя и для раскроя непригодна: файлы не записаны."
inline std::string FoldRefusal() {
  return std::string("Развертка ") + kFoldFault + ": файлы не записаны.";
}

}  // namespace precise
