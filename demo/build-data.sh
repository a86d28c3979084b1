#!/usr/bin/env bash
# Makes the data of a demo directory from the text forms in demo/.
#   demo/build-data.sh BIN DIR
# BIN is the directory that holds the designtext program (build/bin), or the
# program itself; DIR is the demo directory whose FD01 names DATA\ as its
# data directory. Imports into DIR every text of demo/DATA (the sample
# system DEMO: its dictionary, the reserved words, the screen EMPLOYEE, the
# reports STAFF and MONTHLY with their program definitions and the
# statements of STAFF) and of demo/club (the sample system CLUB of the
# README's walk-through), all or nothing, replacing files of those names.
# Copies of the texts that a copy of demo/ left in DIR are removed.
set -euo pipefail

if [ $# -ne 2 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
tool="$1"
[ -d "$tool" ] && tool="$tool/designtext"
if [ ! -x "$tool" ]; then
  echo "build-data.sh: no designtext program at $tool" >&2
  exit 1
fi
source_dir="$(cd "$(dirname "$0")" && pwd)"
dir="$2"
mkdir -p "$dir/DATA"
rm -f "$dir/DATA/"*.txt
rm -rf "$dir/club"
"$tool" import --into "$dir" "$source_dir"/DATA/*.txt "$source_dir"/club/*.txt >/dev/null
