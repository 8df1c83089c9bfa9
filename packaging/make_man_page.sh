#!/bin/sh
# Writes the gzipped man page of kvel-razv: help2man from its --help, with the help of its
# "general" subcommand as a section of its own.
# Usage: make_man_page.sh PROGRAM VERSION OUTPUT.1.gz
set -eu

program="$1"
version="$2"
output="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

{
  echo "[PRECISE PATTERN]"
  echo ".nf"
  # Backslashes and lines that begin with a control character are escaped for roff.
  "$program" general --help | sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
  echo ".fi"
  echo "[SEE ALSO]"
  echo "The window program: start it from the desktop menu, or as"
  echo ".B kvel-klentorbax"
  echo "in a terminal."
} >"$work/sections.h2m"

help2man --no-info --no-discard-stderr --version-string="$version" \
  --name="flat pattern of a rectangle-to-round transition piece" \
  --include="$work/sections.h2m" --output="$work/kvel-razv.1" "$program"
gzip -9n <"$work/kvel-razv.1" >"$output"
