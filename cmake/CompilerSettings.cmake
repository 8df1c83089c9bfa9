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
