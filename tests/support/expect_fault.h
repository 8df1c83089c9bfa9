// Checks that an action ends in the floating-point fault with the given text.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "float_fault.h"

inline void ExpectFault(const std::function<void()>& action, const char* text) {
  try {
    action();
    ADD_FAILURE() << "expected the fault \"" << text << "\"";
  } catch (const FloatingPointFault& fault) {
    EXPECT_STREQ(fault.what(), text);
  }
}
