#!/usr/bin/env bash
# Builds the Debian package of the program into build-package/ and prints its path as the last
# line. Installs what the build needs (see setup.sh) and the packaging tools, without prompts; run
# as root, or as a user who may use sudo. Install the package with: apt-get install ./<path>
set -euo pipefail

project_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$project_dir/build-package"
"$project_dir/scripts/setup.sh" --no-build

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "package: installing packages needs root; run this command as root" >&2
    exit 1
  fi
}

tools=(
  dpkg-dev            # dpkg-shlibdeps: the package's library dependencies
  file                # CPack finds the programs to examine with it
  help2man            # the man page of kvel-razv
  desktop-file-utils  # desktop-file-validate
)
missing=()
for tool in "${tools[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$tool")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "package: installing ${missing[*]}" >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2
fi

desktop-file-validate "$project_dir/packaging/kvel-klentorbax.desktop"

cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DKVEL_PACKAGE=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2
# Only what the package holds; the tests are built and run by test.sh.
cmake --build "$build_dir" --parallel "$(nproc)" \
  --target Kvel_KLENTORBAX kvel-razv kvel_man_page >&2
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB) >&2
package="$(ls "$build_dir"/*.deb)"
dpkg-deb --info "$package" >&2
echo "$package"
