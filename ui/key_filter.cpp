// The key rule of the dimension boxes. It judges each typed character alone, never the box's
// text, so a box can still be emptied or get two full stops; the conversion at Calculate decides.
#include "key_filter.h"

#include <QKeyEvent>

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kEscape = 27;

}  // namespace

std::optional<QChar> TypedCharacter(const QKeyEvent& event) {
  // Shortcuts are the edit box's commands (paste, select all, undo), not typing.
  if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Backspace:
      return QChar(kBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(kCarriageReturn);
    case Qt::Key_Escape:
      return QChar(kEscape);
    default:
      break;
  }
  // Delete, Tab and the like may carry a control character as text; they type nothing.
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const QChar first = text.front();
  if (!first.isPrint() && !first.isSurrogate()) return std::nullopt;
  return first;
}

void FilterDimensionCharacter(QChar& key) {
  const char16_t code = key.unicode();
  const bool digit = code >= u'0' && code <= u'9';
  if (!digit && code != u'.' && code != kBackspace) key = QChar();
}
