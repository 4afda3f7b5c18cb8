#!/usr/bin/env bash
# The price list's preview dialog against its floor (see dialog_bench.cpp), alternately,
# N times each (default 15), on a generated list of ROWS rows (default 300000), on Qt's
# offscreen platform. Prints each run and the medians of the time the window's thread was
# blocked (wall and the thread's processor time) and of the peak resident memory, and the
# differences.
#
#   bash bench/pricelist_dialog/run.sh [N] [ROWS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-15}"
rows="${2:-300000}"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target mekaro_pricelist_dialog_bench >/dev/null
bench="$root/build/default/bench/mekaro_pricelist_dialog_bench"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$scratch" XDG_RUNTIME_DIR="$scratch"
"$bench" write "$scratch/cenik.csv" "$rows"
echo "$rows rows, $(stat -c %s "$scratch/cenik.csv") bytes"

for ((i = 0; i < runs; ++i)); do
  for mode in program floor; do
    "$bench" "$mode" "$scratch/cenik.csv" 2> >(grep -v propagateSizeHints >&2) | sed "s/^/$mode /" | tee -a "$scratch/runs"
  done
done
python3 - "$scratch/runs" <<'PY'
import re, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    m = re.match(r'(\w+) blocked (\d+) ms\s+cpu ([\d.]+) ms\s+peak (\d+) KiB', line)
    runs.setdefault(m.group(1), []).append((int(m.group(2)), float(m.group(3)), int(m.group(4))))
med = {k: [statistics.median(r[i] for r in v) for i in range(3)] for k, v in runs.items()}
for k in ('program', 'floor'):
    print('%-8s median blocked %7.1f ms (thread cpu %6.1f ms)   median peak RSS %6.1f MiB' % (k, med[k][0], med[k][1], med[k][2] / 1024))
d = [med['program'][i] - med['floor'][i] for i in range(3)]
print('program - floor: blocked %+.1f ms (thread cpu %+.1f ms), peak RSS %+.1f MiB' % (d[0], d[1], d[2] / 1024))
PY
