#!/usr/bin/env bash
# Start-up benchmark: mekaro (with --no-splash, on the sample code list) against the bare
# Qt floor program, alternately, N times each (default 30), each ending itself as soon as
# its first window is shown. Prints the medians of wall time and peak memory and the ratios.
# With "callgrind" as second argument it then runs each once under valgrind's callgrind and
# prints the instructions each executed from start to exit: unlike wall times, these do not
# depend on what else the machine is doing.
#
#   bash bench/startup/run.sh [N] [callgrind]
#
# STARTUP_TITLE_BYTES=B makes every name of the code list B bytes long (its own text
# repeated), so that the first window shows names far wider than their column.
#
# Runs on a private Xvfb display when Xvfb is installed (as a desktop would), otherwise on
# Qt's offscreen platform. Uses the normal build (preset default).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-30}"
instructions="${2:-}"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target mekaro startup_floor startup_bench >/dev/null

scratch="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# The program reads its code list from the current folder; settings go to a scratch home.
cp data/definice.xml data/titles.def "$scratch/"
if [ -n "${STARTUP_TITLE_BYTES:-}" ]; then
  python3 - "$scratch/titles.def" "$STARTUP_TITLE_BYTES" <<'PY'
import sys
path, size = sys.argv[1], int(sys.argv[2])
lines = open(path, 'rb').read().split(b'\r\n')
out = [(l * (size // max(len(l), 1) + 1))[:size] if l else l for l in lines]
open(path, 'wb').write(b'\r\n'.join(out))
PY
  echo "names of $STARTUP_TITLE_BYTES bytes"
fi
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" XDG_RUNTIME_DIR="$scratch"
export MEKARO_EXIT_AFTER_SHOW=1

if command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb
  echo "platform: xcb on Xvfb $display"
else
  export QT_QPA_PLATFORM=offscreen
  echo "platform: offscreen"
fi

build="$root/build/default"
cd "$scratch"
"$build/bench/startup/startup_bench" "$runs" \
  -- "$build/src/mekaro" --no-splash \
  -- "$build/bench/startup/startup_floor"

if [ "$instructions" = callgrind ]; then
  # Both programs fork once at start (the desktop's bus is looked for); the fork's own
  # count is printed first, the program's own last.
  count() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out.%p" "$@" 2>&1 \
      | sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | tail -n 1
  }
  program_ir=$(count "$build/src/mekaro" --no-splash)
  floor_ir=$(count "$build/bench/startup/startup_floor")
  echo "instructions (callgrind, start to exit): program $program_ir   floor $floor_ir   ratio" \
    "$(awk -v p="$program_ir" -v f="$floor_ir" 'BEGIN { printf "%.3fx", p / f }')"
fi
