#!/usr/bin/env bash
# Installs what the build and the tests need (only what is missing, without prompts), then builds.
# Run as root, or as a user who may use sudo. The build goes to build/ beside this folder; with
# --sanitize, a build with the address and undefined-behaviour sanitizers goes to build-sanitize/;
# with --no-build, nothing is built.
#
# A second run with nothing changed costs a few hundredths of a second, so that run.sh shows the
# window at once: the packages are not looked up again while the list below and the system's
# package database are as they were at the last look (a stamp in the build folder); the build is
# configured only when it has no cache (the build tool configures again by itself when a
# CMakeLists.txt changes); and it is not run while no file of the project is newer than the last
# build that succeeded (a second stamp, taken when that build started).
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$project_dir/build"
build_options=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir="$project_dir/build-sanitize"
  build_options=(-DKVEL_SANITIZE=ON)
fi

packages=(
  cmake g++ make
  qt6-base-dev
  qt6-translations-l10n       # Qt's own texts in Russian
  nlohmann-json3-dev          # the pattern's JSON
  libgtest-dev
  libgmp-dev                  # exact arithmetic for the number reader's random tests
  libbenchmark-dev            # benchmark programs
  libcsv-dev                  # the batch file's CSV reader
  libnest2d-dev libpolyclipping-dev libnlopt-dev libnlopt-cxx-dev  # nesting on stock sheets
  python3-shapely             # independent measure of the nested sheets for the tests
  libocct-data-exchange-dev   # OpenCascade: the STEP file of the formed piece
  libocct-modeling-algorithms-dev
  libocct-modeling-data-dev
  libocct-foundation-dev
  libocct-ocaf-dev            # the XCAF document the STEP assembly of named parts is written from
  python3-ezdxf               # independent DXF reader for the tests
  poppler-utils               # independent PDF reader for the tests
  libreoffice-calc-nogui      # the CSV tables read back as a spreadsheet of each locale reads them
  python3-gmsh                # independent STEP reader for the tests
  freecad                     # freecadcmd: FreeCAD reads the STEP (validity, faces, solids) and the DXF (its importer) in the tests
  clang-14 libclang-rt-14-dev # libFuzzer targets (scripts/fuzz.sh)
  locales
  fonts-dejavu-core
  fonts-liberation  # metric-compatible stand-in for the window's "MS Sans Serif"
)

caller=setup
source "$project_dir/scripts/packages.sh"

# The packages and the locale were found installed with this very list, and the package database
# has not changed since.
packages_stamp="$build_dir/.setup-packages"
package_list="${packages[*]}"
if [ ! -f "$packages_stamp" ] || [ "$(cat "$packages_stamp")" != "$package_list" ] ||
   [ /var/lib/dpkg/status -nt "$packages_stamp" ]; then
  install_missing "${packages[@]}"

  # The tests also run under a comma-decimal locale.
  if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    echo "setup: generating the ru_RU.UTF-8 locale"
    as_root sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
  fi
  mkdir -p "$build_dir"
  printf '%s' "$package_list" >"$packages_stamp"
fi

[ "${1:-}" = "--no-build" ] && exit 0
built_stamp="$build_dir/.setup-built"
if [ -f "$built_stamp" ] && [ -f "$build_dir/CMakeCache.txt" ] &&
   [ -z "$(find "$project_dir" \( -path "$project_dir/build*" -o -path "$project_dir/.git" \
               -o -name __pycache__ \) -prune -o -newer "$built_stamp" -print -quit)" ]; then
  exit 0
fi
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${build_options[@]}" >/dev/null
fi
# Taken before the build: a file changed while it runs is newer, and the next run builds again.
touch "$built_stamp.next"
cmake --build "$build_dir" --parallel "${KVEL_BUILD_JOBS:-$(nproc)}"
mv "$built_stamp.next" "$built_stamp"
