#!/usr/bin/env bash
# Builds the sample data dictionary of a demo directory with the trum utility.
#   demo/build-data.sh TRUM DIR
# TRUM is the trum program or the directory that holds it (build/bin); DIR is
# the demo directory whose FD01 names DATA\ as its data directory. Makes
#   DIR/DATA/DEMO.SY    the system index of the sample system DEMO
#   DIR/DATA/RESERVED   the reserved-word index
#   DIR/DATA/PAYROLL.PD the program definition PAYROLL (report STAFF)
#   DIR/DATA/STAFF.RV   the report processing file of the report STAFF
# from the key lists demo/DATA/*.keys, and removes copies of those lists from
# DIR/DATA. Existing indexes of those names are replaced.
set -euo pipefail

if [ $# -ne 2 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
trum="$1"
[ -d "$trum" ] && trum="$trum/trum"
if [ ! -x "$trum" ]; then
  echo "build-data.sh: no trum program at $trum" >&2
  exit 1
fi
trum="$(cd "$(dirname "$trum")" && pwd)/$(basename "$trum")"
source_dir="$(cd "$(dirname "$0")" && pwd)/DATA"
dir="$2"
mkdir -p "$dir/DATA"

# build_index NAME KEY_LENGTH KEY_LIST
build_index() {
  local name="$1" key_length="$2" list="$3"
  (
    cd "$dir"
    "$trum" create "DATA\\$name" "$key_length" U >/dev/null
    grep -v '^#' "$list" | "$trum" load "DATA\\$name" - >/dev/null
    "$trum" check "DATA\\$name" >/dev/null
  )
}

build_index DEMO.SY 110 "$source_dir/DEMO.SY.keys"
build_index RESERVED 10 "$source_dir/RESERVED.keys"
build_index PAYROLL.PD 110 "$source_dir/PAYROLL.PD.keys"
build_index STAFF.RV 110 "$source_dir/STAFF.RV.keys"
build_index MONTHLY.PD 110 "$source_dir/MONTHLY.PD.keys"
rm -f "$dir/DATA/"*.keys
