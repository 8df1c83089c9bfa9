#!/usr/bin/env bash
# Runs the GoogleTest binary $1 with the filter $2 as an ordinary user, for the tests that rely on
# file permissions, which do not stop the superuser. Run as root, it copies the binary into a
# fresh folder owned by the unprivileged user "nobody" and runs it there as that user; run as
# anyone else, it skips (exit 77), since the ordinary test run has already run those tests.
set -euo pipefail

binary="$1"
filter="$2"
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the ordinary run has run these tests as $(id -un)"
  exit 77
fi

# nobody and nogroup by number, which needs no entry in the user database.
user=65534
group=65534
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp "$binary" "$folder/"
# A sanitizers' suppression file goes along, as that user may not reach the project's folder.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$folder/lsan_suppressions.txt"
  export LSAN_OPTIONS="${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$folder/lsan_suppressions.txt}"
fi
chown -R "$user:$group" "$folder"
chmod 0755 "$folder"
cd "$folder"
status=0
output="$(setpriv --reuid="$user" --regid="$group" --clear-groups \
  env HOME="$folder" TMPDIR="$folder" "./$(basename "$binary")" --gtest_filter="$filter" 2>&1)" || status=$?
echo "$output"
[ "$status" -eq 0 ] || exit "$status"
# The run proves something only if the tests ran and none was skipped.
if ! grep -q '^\[       OK \]' <<<"$output" || grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "run_unprivileged: no test of \"$filter\" ran as user $user" >&2
  exit 1
fi
