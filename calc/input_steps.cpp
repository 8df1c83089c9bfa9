// The five input steps: each converts its edit box's text, stores the value into the record and
// only then checks it, so a rejected value stays stored for the user to correct.
#include "input_steps.h"

#include "float_fault.h"
#include "number_text.h"

namespace {

std::optional<InputRejection> Reject(const char* message, EditBox focus) {
  return InputRejection{message, focus};
}

}  // namespace

// The left-hand sides of the checks stay in extended precision and are compared with the doubles
// just stored; on equality a value is always accepted.

std::optional<InputRejection> ReadThickness(ClassicDevelopment& development,
                                            const std::string& text, char decimal_separator) {
  development.S = StoreDouble(ParseReal(text, decimal_separator));
  // The double nearest to one tenth lies above the extended constant, so 0.1 is accepted.
  if (0.1L > development.S) {
    return Reject("Толщина материала\rдолжна быть не менее 0.1 мм!", EditBox::S);
  }
  return std::nullopt;
}

std::optional<InputRejection> ReadSmallerSide(ClassicDevelopment& development,
                                              const std::string& text, char decimal_separator) {
  development.L1 = StoreDouble(ParseReal(text, decimal_separator));
  if (10.0L * development.S > development.L1) {
    return Reject("Необходимо увеличить меньшую сторону\rпрямоугольного сечения!", EditBox::L1);
  }
  return std::nullopt;
}

std::optional<InputRejection> ReadLargerSide(ClassicDevelopment& development,
                                             const std::string& text, char decimal_separator) {
  development.L2 = StoreDouble(ParseReal(text, decimal_separator));
  if (development.L2 < development.L1) {
    return Reject("Необходимо увеличить большую сторону\rпрямоугольного сечения!", EditBox::L2);
  }
  return std::nullopt;
}

std::optional<InputRejection> ReadRoundDiameter(ClassicDevelopment& development,
                                                const std::string& text, char decimal_separator) {
  development.Dv = StoreDouble(ParseReal(text, decimal_separator));
  const char* const message = "Необходимо увеличить диаметр\rкруглого сечения!";
  if (2.2L * development.S > development.Dv) return Reject(message, EditBox::Dv);
  // The rectangle must lie within the round section in plan.
  const long double l1 = development.L1;
  const long double l2 = development.L2;
  if (CheckedSqrt(l1 * l1 + l2 * l2) > development.Dv) return Reject(message, EditBox::Dv);
  return std::nullopt;
}

std::optional<InputRejection> ReadHeight(ClassicDevelopment& development, const std::string& text,
                                         char decimal_separator) {
  development.H = StoreDouble(ParseReal(text, decimal_separator));
  if (2.0L * development.S > development.H) {
    return Reject("Необходимо увеличить\rвысоту перехода!", EditBox::H);
  }
  return std::nullopt;
}

std::optional<InputRejection> ReadInputs(ClassicDevelopment& development, const EditTexts& texts,
                                         char decimal_separator, EditBox* reading) {
  EditBox unused = EditBox::S;
  EditBox& step = reading ? *reading : unused;
  // Each check reads only fields that the steps before it have stored and accepted.
  step = EditBox::S;
  if (auto rejection = ReadThickness(development, texts.S, decimal_separator)) return rejection;
  step = EditBox::L1;
  if (auto rejection = ReadSmallerSide(development, texts.L1, decimal_separator)) return rejection;
  step = EditBox::L2;
  if (auto rejection = ReadLargerSide(development, texts.L2, decimal_separator)) return rejection;
  step = EditBox::Dv;
  if (auto rejection = ReadRoundDiameter(development, texts.Dv, decimal_separator))
    return rejection;
  step = EditBox::H;
  return ReadHeight(development, texts.H, decimal_separator);
}
