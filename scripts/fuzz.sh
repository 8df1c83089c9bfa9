#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (address and undefined-behaviour
# sanitizers on) and runs each for SECONDS (default 30) from its seed corpus in fuzz/corpus/.
# A crash, a sanitizer finding, a leak or an input slower than 20 s fails the run; the input is
# kept as build-fuzz/findings/TARGET-*. Usage: ./scripts/fuzz.sh [SECONDS]
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$project_dir/build-fuzz"
seconds="${1:-30}"
targets=(number_text_fuzz csv_fuzz command_line_fuzz)

caller=fuzz
source "$project_dir/scripts/packages.sh"
install_missing clang-14 libclang-rt-14-dev

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVEL_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
cmake --build "$build_dir" --parallel "${KVEL_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p "$build_dir/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$project_dir/scripts/lsan_suppressions.txt:print_suppressions=0"
for target in "${targets[@]}"; do
  corpus="${target%_fuzz}"
  # New inputs go into the build folder's corpus, never into the seeds in the source tree.
  mkdir -p "$build_dir/corpus/$corpus"
  echo "fuzz: $target for $seconds s"
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build_dir/findings/$target-" \
    "$build_dir/corpus/$corpus" "$project_dir/fuzz/corpus/$corpus" 2>"$build_dir/$target.log" || {
    tail -n 60 "$build_dir/$target.log" >&2
    echo "fuzz: $target found a fault; the input is in $build_dir/findings/" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$build_dir/$target.log" | tail -n 2
done
