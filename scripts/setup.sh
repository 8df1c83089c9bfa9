#!/usr/bin/env bash
# Installs what the build and the tests need (only what is missing, without prompts), then builds.
# Run as root, or as a user who may use sudo. The build goes to build/ beside this folder; with
# --sanitize, a build with the address and undefined-behaviour sanitizers goes to build-sanitize/;
# with --no-build, nothing is built.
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
install_missing "${packages[@]}"

# The tests also run under a comma-decimal locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "setup: generating the ru_RU.UTF-8 locale"
  as_root sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi

[ "${1:-}" = "--no-build" ] && exit 0
cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${build_options[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
