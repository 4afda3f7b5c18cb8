#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang) and runs them.
#
#   bash scripts/fuzz.sh [--seconds S | --runs N] [TARGET...]
#
# Default: every target for 60 seconds, one after another (the smoke run of
# scripts/test.sh). Each target starts from its checked-in seeds (fuzz/corpus/NAME) and
# grows a working corpus in build/fuzz/work/NAME; crashes, leaks and timeouts are saved as
# build/fuzz/artifacts/NAME-* and make the script fail. Copy a reproducer into
# fuzz/corpus/NAME once the fault is fixed, so the replay test keeps it fixed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

limit=(-max_total_time=60)
targets=()
while (($#)); do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
((${#targets[@]})) || targets=(statement codelist fieldparse codepage pricelist)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2 --target "${targets[@]/#/fuzz_}"

# A small quarantine of freed memory keeps AddressSanitizer's own share of the resident
# size low, so the memory limits below catch the program's allocations, not the tool's.
# For the same reason each allocation keeps only two frames of its stack: the system's Qt
# libraries are built without frame pointers, so the fast unwinder reads data as return
# addresses past them and nearly every run stores "new" stacks (1.2 million for 150,000 runs
# of the price-list target, 66 MB and growing, enough to pass the limit within a minute).
# A crash's own stack is unwound in full all the same; to see a finding's allocation stack
# in full, replay it with ASAN_OPTIONS=fast_unwind_on_malloc=0:malloc_context_size=30.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=32:malloc_context_size=2:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"

status=0
for name in "${targets[@]}"; do
  work="build/fuzz/work/$name"
  artifacts="build/fuzz/artifacts"
  mkdir -p "$work" "$artifacts"
  # Every input is bounded (a statement 16 MiB, a name 64 KiB, definice.xml 1 MiB, titles.def
  # 8 MiB), so the program never needs more than some tens of megabytes: one allocation
  # over 256 MB, or a resident size over 256 MB, is a finding.
  options=("${limit[@]}" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=256 -print_final_stats=1
           -artifact_prefix="$artifacts/$name-")
  # The code list's inputs may be as long as the limit of definice.xml (1 MiB) and some, so
  # the fuzzer can reach the limits of the definitions file and of a titles line.
  [ "$name" = codelist ] && options+=(-max_len=1100000)
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  echo "== fuzz_$name ${options[*]}"
  log="build/fuzz/$name.log"
  rc=0
  "build/fuzz/fuzz/fuzz_$name" "${options[@]}" "$work" "fuzz/corpus/$name" >"$log" 2>&1 || rc=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|#[0-9]+ +DONE|Done [0-9]+ runs|==[0-9]+==ERROR|SUMMARY)' "$log" || true
  if ((rc != 0)); then
    tail -n 40 "$log" >&2
    echo "fuzz_$name FAILED (exit $rc): see $log and $artifacts/$name-*" >&2
    status=1
  fi
done
exit "$status"
