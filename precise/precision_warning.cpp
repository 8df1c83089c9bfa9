// The warning of a pattern whose given divisions miss the precision target.
#include "precision_warning.h"

#include "message_figure.h"

namespace precise {

std::string PrecisionWarning(const FlatPattern& pattern, char decimal_mark) {
  if (!pattern.misses_target()) return {};
  return "Внимание: при " + std::to_string(pattern.divisions()) +
         " делениях на четверть развертка может отстоять от точной примерно на " +
         MessageFigure(*pattern.estimated_gap(), decimal_mark) +
         " мм, больше 0.05 мм: выберите деления автоматически или увеличьте их число.";
}

}  // namespace precise
