# One place for the compiler flags of every target.
#
# The figures are computed in x87 extended precision and rounded to double only where a value is
# stored, so the compiler must neither fuse multiply-adds nor relax IEEE semantics.

function(kvel_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off -fno-fast-math)
  # Asserts guard programmer mistakes and stay on in release builds.
  target_compile_options(${target} PRIVATE -UNDEBUG)
endfunction()

# The calculation and script libraries also warn where long double meets double: every rounding
# to double there must be deliberate.
function(kvel_apply_strict_warnings target)
  kvel_apply_warnings(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()

# KVEL_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, stopping at
# the first finding (./scripts/test.sh --sanitize builds this way into build-sanitize/).
option(KVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# KVEL_FUZZ builds the libFuzzer targets in fuzz/ with clang: every library instrumented for
# coverage and checked by the address and undefined-behaviour sanitizers.
option(KVEL_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(KVEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
