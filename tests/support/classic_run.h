// The classic calculation as the tests run it: the window's initial texts, and a completed result
// (a test fails at once when the texts end in anything else).
#pragma once

#include <gtest/gtest.h>

#include <variant>

#include "classic_calculation.h"
#include "input_steps.h"

// The texts in the order S, H, Dv, L1, L2.
inline EditTexts Texts(const char* s, const char* h, const char* dv, const char* l1,
                       const char* l2) {
  return EditTexts{s, h, dv, l1, l2};
}

// The completed result of the texts, read with the full stop; the view sees every step.
inline ClassicResult Calculated(const EditTexts& texts, ResultView& view) {
  ClassicOutcome outcome = CalculateClassic(texts, '.', view);
  if (auto* result = std::get_if<ClassicResult>(&outcome)) return std::move(*result);
  ADD_FAILURE() << "the calculation did not complete (outcome " << outcome.index() << ")";
  return {};
}

inline ClassicResult Calculated(const EditTexts& texts) {
  ResultView nothing_shown;
  return Calculated(texts, nothing_shown);
}
