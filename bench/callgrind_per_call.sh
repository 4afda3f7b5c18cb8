#!/usr/bin/env bash
# Deterministic figures for a noisy, shared machine: valgrind counts instructions, not time.
# Instructions per call of one function of a benchmark binary under callgrind, from two runs
# of different lengths, so the first call's one-time costs cancel out:
#   (Ir_long - Ir_short) / (calls_long - calls_short)
#   bash bench/callgrind_per_call.sh BINARY FILTER FUNCTION-PATTERN
# The two runs' --benchmark_min_time (seconds, under valgrind) are CALLGRIND_SHORT (0.02)
# and CALLGRIND_LONG (0.3); a slow function needs a longer second run to be called more.
bin=$1; filter=$2; pattern=$3
measure() {
  out=$(mktemp)
  log=$(mktemp)
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$pattern" --callgrind-out-file=$out \
    $bin --benchmark_filter="$filter" --benchmark_min_time=$1 >$log 2>&1
  # A benchmark that skipped with an error measured something else: say so.
  grep -h "ERROR OCCURRED" $log >&2
  rm -f $log
  python3 - "$out" "$pattern" <<'PY'
import re, sys, fnmatch
text = open(sys.argv[1]).read()
names, calls, cur = {}, {}, None
for l in text.split('\n'):
    m = re.match(r'c?fn=\((\d+)\)(?: (.*))?', l)
    if m:
        if m.group(2): names[m.group(1)] = m.group(2)
        cur = m.group(1) if l.startswith('cfn') else None
        continue
    m = re.match(r'calls=(\d+)', l)
    if m and cur:
        calls[cur] = calls.get(cur, 0) + int(m.group(1)); cur = None
n = sum(c for f, c in calls.items() if fnmatch.fnmatch(names.get(f, ''), sys.argv[2]))
ir = int(re.search(r'^totals: (\d+)', text, re.M).group(1))
print(ir, n)
PY
  rm -f $out
}
read ir1 n1 < <(measure "${CALLGRIND_SHORT:-0.02}")
read ir2 n2 < <(measure "${CALLGRIND_LONG:-0.3}")
echo "$filter [$pattern]: short run $ir1 Ir / $n1 calls, long run $ir2 Ir / $n2 calls"
python3 -c "print('instructions per call: %d' % (($ir2-$ir1)/($n2-$n1)))"
