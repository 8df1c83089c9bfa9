// What the dimension boxes accept from the keyboard: digits, the full stop and backspace.
#pragma once

#include <QChar>
#include <optional>

class QKeyEvent;

// The character that a key press types into an edit box (backspace, Enter and Escape count as
// the control characters they type), or nothing for keys that only edit, move or run a shortcut:
// Delete, the arrows, Tab, Ctrl+V, Ctrl+A.
std::optional<QChar> TypedCharacter(const QKeyEvent& event);

// Leaves a digit, '.' or backspace as it is; replaces every other character by the null
// character, which makes the edit box ignore the keystroke.
void FilterDimensionCharacter(QChar& key);
