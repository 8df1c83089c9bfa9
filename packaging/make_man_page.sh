#!/bin/sh
# Writes the gzipped man page of kvel-razv: help2man from its --help, with a synopsis of all three
# commands and the help of the "general" and "batch" subcommands as sections of their own (the
# help is Russian, so help2man would not find its usage lines by itself).
# Usage: make_man_page.sh PROGRAM VERSION OUTPUT.1.gz
set -eu

program="$1"
version="$2"
output="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Backslashes and lines that begin with a control character are escaped for roff.
roff_text() {
  sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

{
  cat <<'SYNOPSIS'
[SYNOPSIS]
.B kvel-razv
[\fB\-\-S\fR \fIТЕКСТ\fR] [\fB\-\-H\fR \fIТЕКСТ\fR] [\fB\-\-Dv\fR \fIТЕКСТ\fR]
[\fB\-\-L1\fR \fIТЕКСТ\fR] [\fB\-\-L2\fR \fIТЕКСТ\fR] [\fB\-\-scr\fR] [\fB\-\-osmode\fR \fIТЕКСТ\fR]
.br
.B kvel-razv general
.RI [ параметры ]
.br
.B kvel-razv batch
.I ФАЙЛ
.RI [ параметры ]
SYNOPSIS
  cat <<'DESCRIPTION'
[DESCRIPTION]
Lays out the flat pattern (development) of a sheet-metal transition piece on the neutral layer
of the sheet. Without a subcommand it runs the classic calculation of a straight
rectangle-to-round piece, as the window's Calculate button does, and can write its AutoCAD
script. \fBkvel-razv general\fR develops any piece within 0.05 mm: a rectangle with sharp or
rounded corners, a round or flat-oval (obround) end, offset and tilted ends, ends of either kind
at either side; it opens the piece at the seams given, in one piece or in parts, adds seam,
flange and collar allowances, checks the parts against a stock sheet and writes DXF, SVG, a 1:1
PDF template, STL and STEP. \fBkvel-razv batch\fR does the same for every row of a CSV order.
The program's own texts, below, are Russian.
DESCRIPTION
  for sub in general batch; do
    echo "[KVEL-RAZV $(echo "$sub" | tr a-z A-Z)]"
    echo ".nf"
    "$program" "$sub" --help | roff_text
    echo ".fi"
  done
  echo "[SEE ALSO]"
  echo "The window program: start it from the desktop menu, or as"
  echo ".B kvel-klentorbax"
  echo "in a terminal."
} >"$work/sections.h2m"

# help2man passes the help's UTF-8 through only under a UTF-8 locale of its own.
help2man --locale=C.UTF-8 --no-info --no-discard-stderr --version-string="$version" \
  --name="flat pattern of a rectangle-to-round transition piece" \
  --include="$work/sections.h2m" --output="$work/kvel-razv.1" "$program"
# help2man reads the classic usage's second line as a paragraph of its own; it is one line of
# the synopsis.
sed -i -e '/^Использование: kvel\\-razv \[/{N;N;s/\n\.IP\n/ /}' "$work/kvel-razv.1"
gzip -9n <"$work/kvel-razv.1" >"$output"
