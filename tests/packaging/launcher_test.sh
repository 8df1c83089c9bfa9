#!/usr/bin/env bash
# The launcher kvel-klentorbax: it makes ~/Kvel_KLENTORBAX, copies the shipped settings file there
# on the first run only, never replaces the user's own, and starts the window in that folder.
# Usage: launcher_test.sh LAUNCHER SHIPPED_SETTINGS
set -euo pipefail

launcher="$1"
shipped="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
folder="$home/Kvel_KLENTORBAX"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_start() {  # what the stand-in window said on the last run
  [ "$output" = "$(printf 'folder: %s\narguments: %s' "$folder" "$1")" ] ||
    fail "the window started as: $output"
}

# First run: the folder and the settings file appear; arguments reach the window.
output="$(HOME="$home" "$launcher" --one two)"
expect_start "--one two"
cmp -s "$shipped" "$folder/Kvel_ini.txt" || fail "the shipped settings file was not copied"
[ -w "$folder/Kvel_ini.txt" ] || fail "the copied settings file is not writable by its user"

# A file named relative to where it was started reaches the window as the same file; a name that
# is no file, or an absolute one, as it was given.
work="$(mktemp -d)"
touch "$work/деталь 1.kvel"
output="$(cd "$work" && HOME="$home" "$launcher" "деталь 1.kvel" nothing /tmp/x.kvel)"
expect_start "$work/деталь 1.kvel nothing /tmp/x.kvel"
rm -rf "$work"

# The user's own value stays.
printf '4133\r\n' >"$folder/Kvel_ini.txt"
output="$(HOME="$home" "$launcher")"
expect_start ""
[ "$(cat "$folder/Kvel_ini.txt")" = "$(printf '4133\r')" ] || fail "the user's settings file changed"

# A settings file that is a link to the user's file elsewhere stays a link, even when dangling.
rm "$folder/Kvel_ini.txt"
ln -s "$home/elsewhere.txt" "$folder/Kvel_ini.txt"
output="$(HOME="$home" "$launcher")"
[ -L "$folder/Kvel_ini.txt" ] && [ ! -e "$home/elsewhere.txt" ] ||
  fail "a dangling link to the settings file was written through"

# A folder that exists without a settings file gets one.
rm "$folder/Kvel_ini.txt"
output="$(HOME="$home" "$launcher")"
cmp -s "$shipped" "$folder/Kvel_ini.txt" || fail "the settings file was not copied into the folder"

[ "$failures" -eq 0 ] && echo "launcher: all checks passed"
exit "$((failures > 0))"
