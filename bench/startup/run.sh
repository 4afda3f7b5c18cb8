#!/usr/bin/env bash
# Start-up benchmark: mekaro (with --no-splash, on the sample code list) against the bare
# Qt floor program, alternately, N times each (default 30), each ending itself as soon as
# its first window is shown. Prints the medians of wall time and peak memory and the ratios.
#
#   bash bench/startup/run.sh [N]
#
# Runs on a private Xvfb display when Xvfb is installed (as a desktop would), otherwise on
# Qt's offscreen platform. Uses the normal build (preset default).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-30}"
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
