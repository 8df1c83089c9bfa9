// The classic Calculate command: input steps, credit check, construction, fold check.
#include "classic_calculation.h"

#include "construction.h"
#include "credit_check.h"
#include "float_fault.h"
#include "fold_check.h"
#include "number_text.h"

namespace {

// Passes every step on to the caller's view and keeps the captions and the report.
class KeptResults : public ResultView {
 public:
  // Keeps only a reference: the caller's view must outlive this object.
  explicit KeptResults(ResultView& shown) : shown_(shown) {}

  // Each override has to pass its call on, otherwise the caller's view would miss that step.
  void ShowDevelopmentDiagram(int development_type) override {
    shown_.ShowDevelopmentDiagram(development_type);
  }
  void SetOverallDimensions(const std::string& b1_caption, const std::string& b2_caption) override {
    b1 = b1_caption;
    b2 = b2_caption;
    shown_.SetOverallDimensions(b1_caption, b2_caption);
  }
  void ShowReport() override { shown_.ShowReport(); }
  void SetReportText(const std::string& text) override {
    report = text;
    shown_.SetReportText(text);
  }

  std::string b1;
  std::string b2;
  std::string report;

 private:
  ResultView& shown_;
};

enum class CreditLine { Shown, Ignored };

// The one path behind the three public functions. Faults of the two caught kinds become a
// ClassicFailure; any other exception passes through to the caller.
ClassicOutcome Calculate(const EditTexts& texts, char decimal_separator, ResultView& view,
                         const ClassicDevelopment& start, CreditLine credit_line) {
  // A working copy, declared outside the try so that the handlers can return it as the fault left
  // it; the caller's start stays untouched.
  ClassicDevelopment development = start;
  bool in_construction = false;
  EditBox reading = EditBox::S;
  try {
    // ReadInputs keeps reading up to date through the pointer, which is how a handler knows the
    // box at fault.
    if (auto rejection = ReadInputs(development, texts, decimal_separator, &reading))
      return *rejection;
    // Returns before the view has been told anything. With Ignored the sum is not even checked,
    // and such a piece goes on to be constructed.
    if (credit_line == CreditLine::Shown && CreditSumMatches(development)) return ClassicCredit{};
    // Set before the construction starts, so a fault there or in the fold check below is not
    // blamed on an edit box.
    in_construction = true;
    // The captions and the report reach the result only on success; after a fault they survive
    // only in what the caller's view was shown.
    KeptResults kept(view);
    ConstructDevelopment(development, decimal_separator, kept);
    const int type = DevelopmentType(development);
    const bool folds_over = DevelopmentFoldsOver(development);
    return ClassicResult{development, type, folds_over, kept.b1, kept.b2, kept.report};
  } catch (const ConversionError& error) {
    return ClassicFailure{error.what(), in_construction, reading, development};
  } catch (const FloatingPointFault& fault) {
    return ClassicFailure{fault.what(), in_construction, reading, development};
  }
}

}  // namespace

ClassicOutcome CalculateClassic(const EditTexts& texts, char decimal_separator, ResultView& view,
                                const ClassicDevelopment& start) {
  return Calculate(texts, decimal_separator, view, start, CreditLine::Shown);
}

ClassicOutcome CalculateClassic(const EditTexts& texts, char decimal_separator) {
  // The plain base class serves as a view that nobody looks at. It lives until Calculate returns,
  // as the reference in KeptResults needs.
  ResultView nothing_shown;
  return Calculate(texts, decimal_separator, nothing_shown, {}, CreditLine::Shown);
}

ClassicOutcome CalculateClassicLayout(const EditTexts& texts, char decimal_separator) {
  ResultView nothing_shown;
  return Calculate(texts, decimal_separator, nothing_shown, {}, CreditLine::Ignored);
}
