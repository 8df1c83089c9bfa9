#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then runs every test.
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$project_dir/scripts/setup.sh"
cd "$project_dir/build"
ctest --output-on-failure --parallel "$(nproc)"
