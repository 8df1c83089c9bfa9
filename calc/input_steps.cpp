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

std::optional<InputRejection> ObrabS(TRazvDannye& razv, const std::string& text) {
  razv.S = StoreDouble(ParseReal(text));
  // The double nearest to one tenth lies above the extended constant, so 0.1 is accepted.
  if (0.1L > razv.S) {
    return Reject("Толщина материала\rдолжна быть не менее 0.1 мм!", EditBox::S);
  }
  return std::nullopt;
}

std::optional<InputRejection> ObrabL1(TRazvDannye& razv, const std::string& text) {
  razv.L1 = StoreDouble(ParseReal(text));
  if (10.0L * razv.S > razv.L1) {
    return Reject("Необходимо увеличить меньшую сторону\rпрямоугольного сечения!", EditBox::L1);
  }
  return std::nullopt;
}

std::optional<InputRejection> ObrabL2(TRazvDannye& razv, const std::string& text) {
  razv.L2 = StoreDouble(ParseReal(text));
  if (razv.L2 < razv.L1) {
    return Reject("Необходимо увеличить большую сторону\rпрямоугольного сечения!", EditBox::L2);
  }
  return std::nullopt;
}

std::optional<InputRejection> ObrabDv(TRazvDannye& razv, const std::string& text) {
  razv.Dv = StoreDouble(ParseReal(text));
  const char* const message = "Необходимо увеличить диаметр\rкруглого сечения!";
  if (2.2L * razv.S > razv.Dv) return Reject(message, EditBox::Dv);
  // The rectangle must lie within the round section in plan.
  const long double l1 = razv.L1;
  const long double l2 = razv.L2;
  if (CheckedSqrt(l1 * l1 + l2 * l2) > razv.Dv) return Reject(message, EditBox::Dv);
  return std::nullopt;
}

std::optional<InputRejection> ObrabH(TRazvDannye& razv, const std::string& text) {
  razv.H = StoreDouble(ParseReal(text));
  if (2.0L * razv.S > razv.H) {
    return Reject("Необходимо увеличить\rвысоту перехода!", EditBox::H);
  }
  return std::nullopt;
}

std::optional<InputRejection> ReadInputs(TRazvDannye& razv, const EditTexts& texts) {
  // Each check reads only fields that the steps before it have stored and accepted.
  if (auto rejection = ObrabS(razv, texts.S)) return rejection;
  if (auto rejection = ObrabL1(razv, texts.L1)) return rejection;
  if (auto rejection = ObrabL2(razv, texts.L2)) return rejection;
  if (auto rejection = ObrabDv(razv, texts.Dv)) return rejection;
  return ObrabH(razv, texts.H);
}
