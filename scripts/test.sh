#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then runs every test, then each fuzz target for 30 seconds
# (scripts/fuzz.sh). With --sanitize, the whole project is built with the address and
# undefined-behaviour sanitizers into build-sanitize/ and every test runs there; the first finding
# fails the run.
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--sanitize" ]; then
  "$project_dir/scripts/setup.sh" --sanitize
  cd "$project_dir/build-sanitize"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$project_dir/scripts/lsan_suppressions.txt:print_suppressions=0"
else
  "$project_dir/scripts/setup.sh"
  cd "$project_dir/build"
fi
# No test may run past ten minutes: a hang fails instead of stalling the run.
ctest --output-on-failure --parallel "${KVEL_BUILD_JOBS:-$(nproc)}" --timeout 600
# The fuzzers carry their own sanitizers: once is enough.
if [ "${1:-}" != "--sanitize" ]; then
  "$project_dir/scripts/fuzz.sh" 30
fi
