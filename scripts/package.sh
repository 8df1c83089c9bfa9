#!/usr/bin/env bash
# Builds the Debian package of the program into build-package/ and prints its path as the last
# line. Installs what the build needs (see setup.sh) and the packaging tools, without prompts; run
# as root, or as a user who may use sudo. Install the package with: apt-get install ./<path>
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$project_dir/build-package"
"$project_dir/scripts/setup.sh" --no-build

tools=(
  dpkg-dev            # dpkg-shlibdeps: the package's library dependencies
  file                # CPack finds the programs to examine with it
  help2man            # the man page of kvel-razv
  desktop-file-utils  # desktop-file-validate
)
caller=package
source "$project_dir/scripts/packages.sh"
install_missing "${tools[@]}"

desktop-file-validate "$project_dir/packaging/kvel-klentorbax.desktop"

cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DKVEL_PACKAGE=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2
# Only what the package holds; the tests are built and run by test.sh.
cmake --build "$build_dir" --parallel "${KVEL_BUILD_JOBS:-$(nproc)}" \
  --target Kvel_KLENTORBAX kvel-razv kvel_man_page >&2
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB) >&2
package="$(ls "$build_dir"/*.deb)"
dpkg-deb --info "$package" >&2
echo "$package"
