// The classic Calculate command as one function: the five typed texts in, a value its caller owns
// out. The window, kvel-razv, the precise window's comparison and the tests all run it.
#pragma once

#include <string>
#include <variant>

#include "classic_development.h"
#include "input_steps.h"
#include "result_view.h"

// The dimensions add up to the credit sum: the credit line (kCreditText) is shown instead.
struct ClassicCredit {};

// A completed development with what the window shows of it.
struct ClassicResult {
  ClassicDevelopment development;
  int type = 1;             // DevelopmentType
  bool folds_over = false;  // the warning kFoldOverWarning follows the results
  std::string b1_caption;   // overall width, fixed 9/2
  std::string b2_caption;   // overall height, fixed 9/2
  std::string report;       // the nine report lines joined by '\r'
};

// The conversion error or a floating-point fault ended the calculation.
struct ClassicFailure {
  std::string error;  // the error's own text; the error box adds its full stop (ErrorBoxText)
  // The fault came from the construction (the window has entered its result state), not from
  // reading the inputs.
  bool in_construction = false;
  // Reading the inputs: the edit box whose text the fault came from.
  EditBox field = EditBox::S;
  // The record as the fault left it: the fields written before the faulting step are new, the
  // rest are those of the record the calculation started from.
  ClassicDevelopment development;
};

using ClassicOutcome = std::variant<InputRejection, ClassicCredit, ClassicResult, ClassicFailure>;

// Reads the texts with the given decimal separator (the input steps, their messages and the
// field to focus), checks the credit sum, constructs the development and checks it for folds.
// The view is told, as the construction goes, what to show, so that a fault leaves the window
// showing how far it got. `start` is the record a fault leaves its unwritten fields from: the
// window passes its previous development, everyone else an empty one.
ClassicOutcome CalculateClassic(const EditTexts& texts, char decimal_separator, ResultView& view,
                                const ClassicDevelopment& start = {});

// The same for a caller that shows nothing as it goes.
ClassicOutcome CalculateClassic(const EditTexts& texts, char decimal_separator);

// The layout of any piece the input steps accept, the credit sum included (never ClassicCredit):
// for comparing the classic figures with the precise ones.
ClassicOutcome CalculateClassicLayout(const EditTexts& texts, char decimal_separator);
