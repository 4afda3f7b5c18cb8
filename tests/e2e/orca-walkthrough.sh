#!/usr/bin/env bash
# A manual check, not part of the test suite: the program used as a blind user does, with the
# Orca screen reader over AT-SPI and the keyboard only. An X server (Xvfb 1024x768) with
# openbox, a session bus with the accessibility bus (as screen-reader.sh sets them up), Orca
# with its debug output to a file, the program with Qt's AT-SPI bridge on, and xdotool
# pressing keys: on the statement the program starts with, the filling dialog with several codes, the summary read
# line by line, the properties dialog and an item's dialog tabbed through, the context menu
# (Shift+F10) and Ctrl+F6. What Orca would have said (its "SPEECH OUTPUT" lines; no
# synthesizer is needed) is written to OUTDIR/speech.txt, Orca's whole log to
# OUTDIR/orca-debug.txt, screenshots of the steps to OUTDIR/*.png.
#
# Needs orca, xdotool, xvfb-run, openbox, dbus-run-session, at-spi2-core, scrot (optional).
# Usage: orca-walkthrough.sh PROGRAM SAMPLE_FOLDER OUTDIR
# How to read speech.txt: docs/reliability.md ("A manual check with a real screen reader").
set -uo pipefail
program="$(realpath "$1")"
sample="$(realpath "$2")"
out="$(mkdir -p "$3" && realpath "$3")"

for c in orca xdotool xvfb-run dbus-run-session openbox; do
  command -v "$c" >/dev/null || { echo "missing: $c" >&2; exit 2; }
done
launcher=""
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$f" ] && launcher="$f" && break
done
[ -n "$launcher" ] || { echo "missing: at-spi-bus-launcher" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$sample/definice.xml" "$sample/titles.def" "$work/"
mkdir -p "$work/home"
rm -f "$out/orca-debug.txt" "$out/speech.txt" "$out/steps.txt" "$out"/*.png

export launcher program work out
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash -c '
  set -u
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
  export XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  bus=$!
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  openbox >/dev/null 2>&1 &
  wm=$!
  # The real Orca with one change: no speech server is started (without a synthesizer
  # speech-dispatcher leaves Orca waiting for its answer). Orca still logs each utterance.
  /usr/bin/python3 -c "
import runpy, sys
import orca.speech
orca.speech.init = lambda: None
sys.argv = [\"orca\", \"--replace\", \"--debug-file=$out/orca-debug.txt\"]
runpy.run_path(\"/usr/bin/orca\", run_name=\"__main__\")
" >"$out/orca-stdout.txt" 2>&1 &
  reader=$!
  sleep 4
  cd "$work"
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 LC_ALL=C.UTF-8 \
    "$program" --no-splash >"$out/program.log" 2>&1 &
  app=$!
  sleep 4

  n=0
  shot() { n=$((n + 1)); command -v scrot >/dev/null && scrot -o "$out/$(printf %02d $n)-$1.png"; }
  # A step: a marker in the log (so speech.txt shows which keys led to what), the keys, a pause
  # for Orca to speak.
  step() {
    local name="$1"; shift
    echo "$(date +%H:%M:%S.%N | cut -c1-15) - === STEP: $name" >>"$out/steps.txt"
    for k in "$@"; do
      case "$k" in
        type:*) xdotool type --delay 120 "${k#type:}" ;;
        *) xdotool key --delay 150 "$k" ;;
      esac
      sleep 0.6
    done
    sleep 1.5
  }
  win=$(xdotool search --sync --onlyvisible --name "Mekaro" | head -1)
  xdotool windowactivate --sync "$win"; sleep 1
  # The program starts on a new statement of the sample code list.

  step "the list" Down Down Down
  step "filling dialog (F2)" F2
  shot fill
  step "fill 901" type:901 Return
  step "fill 902*2" type:902*2 Return
  step "fill 921" type:921 Return
  step "wrong code 1" type:1 Return
  shot filled
  step "the error box closed (Esc)" Escape
  step "undo the last (Ctrl+Z in the empty field)" ctrl+a BackSpace ctrl+z
  step "the filling dialog closed (Esc)" Escape
  step "the list after filling" Down Up
  step "context menu (Shift+F10)" shift+F10
  shot context-menu
  step "context menu: down" Down
  step "context menu closed" Escape
  step "item dialog (Enter)" Return
  shot item
  step "item dialog fields (Tab)" Tab Tab Tab Tab Tab Tab Tab
  step "item dialog closed" Escape
  step "menu Polozky (Alt+P), then Zobraz (Right)" alt+p Right
  shot view-menu
  step "Zobraz: down to the summary, Enter" Down Down Down Return
  shot summary
  step "summary lines (Down)" Down Down Down Down Down Down Down Down Down Down Down Down
  step "summary to the end (Ctrl+End) and up" ctrl+End Up Up
  step "next window (Ctrl+F6)" ctrl+F6
  step "next window again (Ctrl+F6)" ctrl+F6
  step "properties (Alt+S, V)" alt+s v
  shot properties
  step "properties fields (Tab)" Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
  step "properties closed" Escape

  kill $app 2>/dev/null; wait $app 2>/dev/null
  kill $reader $wm 2>/dev/null; wait $reader 2>/dev/null
  kill $bus 2>/dev/null
  exit 0
'
# The utterances and the step markers, in order.
# Both logs start their lines with the time of day.
{ grep -E "^[0-9:.]+ - SPEECH OUTPUT" "$out/orca-debug.txt"; cat "$out/steps.txt"; } | sort -s -k1,1 |
  sed -E -e "s/^[0-9:.]+ - SPEECH OUTPUT: /  /" -e "s/^[0-9:.]+ - //" -e "s/\{'established': False\}$//" >"$out/speech.txt"
echo "speech: $out/speech.txt ($(grep -c "^  " "$out/speech.txt") utterances)"
