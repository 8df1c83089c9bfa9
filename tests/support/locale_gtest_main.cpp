// GoogleTest entry point that adopts the environment's locale, as the window toolkit does, so that
// the tests see the C library configured as it is inside the running program.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Under the comma-locale run, make sure the locale really is in force: a missing locale would
  // silently fall back to "C" and the run would prove nothing.
  if (std::getenv("KVEL_EXPECT_COMMA_LOCALE") != nullptr &&
      std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
    std::cerr << "the comma-decimal locale is not installed (locale-gen ru_RU.UTF-8)\n";
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
