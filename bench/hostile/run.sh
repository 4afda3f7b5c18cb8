#!/usr/bin/env bash
# Hostile inputs against the command line: wall time, user CPU time and peak resident
# memory of each refusal beside the floor, a normal export of the sample code list, in the
# same run. On a loaded machine the wall time is mostly waiting for a core; the CPU time is
# what the input itself costs.
#
#   bash bench/hostile/run.sh
#
# Uses the normal build (preset default) and /usr/bin/time (Debian package "time"). The
# fixtures are small files and sparse files in a scratch folder; nothing else is touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target mekaro >/dev/null
mekaro="$root/build/default/src/mekaro"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# A statement with one standard item whose 32-bit name length is $1 bytes, without the name.
long_name_start() {
  local n=$1
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'   # counts 1, 0, 0
  printf '\x00\x00\x00\x00\x00\x00\x59\x40\x99\x03\x00\x00'   # price 100, code 921
  printf '\xff\xff\xff'
  printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $((n >> 8 & 255)))"
  printf "\\x$(printf %02x $((n >> 16 & 255)))\\x$(printf %02x $((n >> 24 & 255)))"
}

# case NAME SETUP... -- ARGUMENTS...: a fresh folder with the sample code list, SETUP run in
# it, then the program with ARGUMENTS; prints exit status, seconds and peak memory.
case_row() {
  local name=$1; shift
  local dir="$scratch/case"
  rm -rf "$dir"; mkdir "$dir"
  cp data/definice.xml data/titles.def "$dir/"
  local setup=()
  while [ "$1" != "--" ]; do setup+=("$1"); shift; done
  shift
  (cd "$dir" && eval "${setup[*]:-true}")
  local rc=0
  (cd "$dir" && /usr/bin/time -o "$scratch/time" -f '%e %U %M' "$mekaro" "$@" >/dev/null 2>"$scratch/err") || rc=$?
  read -r seconds cpu kilobytes < <(tail -n 1 "$scratch/time")
  printf '%-44s exit %s  %5s s wall  %5s s CPU  %4d MB  %s\n' "$name" "$rc" "$seconds" "$cpu" $((kilobytes / 1024)) \
    "$(grep -v XDG_RUNTIME_DIR "$scratch/err" | tr '\n' ' ' | cut -c1-90)"
}

piped_row() {
  local name=$1 producer=$2
  local dir="$scratch/case"
  rm -rf "$dir"; mkdir "$dir"
  local rc=0
  (cd "$dir" && eval "$producer" | /usr/bin/time -o "$scratch/time" -f '%e %U %M' "$mekaro" --export-csv out.csv - \
     >/dev/null 2>"$scratch/err") || rc=$?
  read -r seconds cpu kilobytes < <(tail -n 1 "$scratch/time")
  printf '%-44s exit %s  %5s s wall  %5s s CPU  %4d MB  %s\n' "$name" "$rc" "$seconds" "$cpu" $((kilobytes / 1024)) \
    "$(tr '\n' ' ' <"$scratch/err" | cut -c1-90)"
}

echo "commit $(git rev-parse --short HEAD)$(git diff --quiet || echo ' (with changes)'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
case_row "floor: CSV of the sample code list" -- --export-csv out.csv
case_row "floor: PDF of the sample code list" -- --export-pdf out.pdf
case_row "statement is a FIFO" mkfifo s.mkr -- --export-csv out.csv s.mkr
case_row "statement links to /dev/zero" ln -s /dev/zero s.mkr -- --export-pdf out.pdf s.mkr
case_row "sparse 2 GB statement, one 2 GB name" "long_name_start 2147418112 >s.mkr; truncate -s 2147418212 s.mkr" \
  -- --export-csv out.csv s.mkr
case_row "definice.xml is a FIFO" "rm definice.xml; mkfifo definice.xml" -- --export-csv out.csv
case_row "titles.def is a FIFO" "rm titles.def; mkfifo titles.def" -- --export-csv out.csv
case_row "titles.def links to /dev/zero" "ln -sf /dev/zero titles.def" -- --export-csv out.csv
case_row "titles.def: one sparse 100 MB line" "truncate -s 100000000 titles.def" -- --export-csv out.csv
case_row "titles.def: sparse 2 GB" "truncate -s 2000000000 titles.def" -- --export-csv out.csv
case_row "titles.def: a line of 100 KB" "head -c 100000 /dev/zero | tr '\\0' n >titles.def" -- --export-csv out.csv
case_row "definice.xml: one attribute of 16 MB" \
  "{ printf '<Mekaro names=\"titles.def\" a=\"'; head -c 16000000 /dev/zero | tr '\\0' a; printf '\">\\n</Mekaro>\\n'; } >definice.xml" \
  -- --export-csv out.csv
case_row "definice.xml: one attribute of 1 MB (read)" \
  "{ printf '<Mekaro names=\"titles.def\" a=\"'; head -c 1040000 /dev/zero | tr '\\0' a; printf '\">\\n</Mekaro>\\n'; } >definice.xml" \
  -- --export-csv out.csv
piped_row "pipe: a 2 GB name announced" "long_name_start 2147418112; head -c 100000 /dev/zero"
piped_row "pipe: 17 MiB" "head -c 17825792 /dev/zero"
