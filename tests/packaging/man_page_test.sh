#!/usr/bin/env bash
# The man page of kvel-razv as man shows it: the classic usage one line, the description naming
# what the precise mode develops.
# Usage: man_page_test.sh MAKE_MAN_PAGE KVEL_RAZV
set -euo pipefail

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sh "$1" "$2" 1.0.0 "$work/kvel-razv.1.gz"
MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$work/kvel-razv.1.gz" >"$work/page.txt" 2>/dev/null
failures=0
usage='Использование: kvel-razv [--S ТЕКСТ] [--H ТЕКСТ] [--Dv ТЕКСТ] [--L1 ТЕКСТ] [--L2 ТЕКСТ] [--scr] [--osmode ТЕКСТ]'
if ! grep -qF -- "$usage" "$work/page.txt"; then
  echo "FAIL: the classic usage is not one line" >&2
  failures=$((failures + 1))
fi
for words in "rounded corners" "flat-oval" "tilted" "seams" "in parts" "allowances"; do
  if ! sed -n '/^DESCRIPTION/,/Использование/p' "$work/page.txt" | tr -s ' \n' ' ' |
    grep -qF -- "$words"; then
    echo "FAIL: the description does not mention $words" >&2
    failures=$((failures + 1))
  fi
done
exit "$failures"
