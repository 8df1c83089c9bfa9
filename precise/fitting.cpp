// The names of a fitting's pieces.
#include "fitting.h"

namespace precise {

// Two switches turn a piece's role into text: an ASCII key for the JSON, and a Russian name for
// drawings and summaries. Both return string literals, so callers neither copy nor free them.
const char* PieceRoleName(PieceRole role) {
  switch (role) {
    case PieceRole::End:
      return "end";
    case PieceRole::Gore:
      return "gore";
    case PieceRole::Straight:
      return "straight";
    case PieceRole::Cheek:
      return "cheek";
    case PieceRole::Throat:
      return "throat";
    case PieceRole::Heel:
      return "heel";
    case PieceRole::Branch:
      return "branch";
    case PieceRole::Hole:
      return "hole";
    case PieceRole::Main:
      return "main";
  }
  // Reached only by a value outside the enumerators. With no default label above, a compiler can
  // still warn when a new role has no case.
  return "gore";
}

const char* PieceRoleLabel(PieceRole role) {
  switch (role) {
    case PieceRole::End:
      return "Торцевая часть";
    case PieceRole::Gore:
      return "Звено";
    case PieceRole::Straight:
      return "Прямой участок";
    case PieceRole::Cheek:
      return "Боковина";
    case PieceRole::Throat:
      return "Горловина";
    case PieceRole::Heel:
      return "Спинка";
    case PieceRole::Branch:
      return "Врезка";
    case PieceRole::Hole:
      return "Отверстие в магистрали";
    case PieceRole::Main:
      return "Магистраль";
  }
  // The same fallback role as in PieceRoleName, so key and label agree.
  return "Звено";
}

}  // namespace precise
