#!/usr/bin/env bash
# The program as a screen reader meets it: an X server (Xvfb), a session bus with the
# accessibility bus, the program with Qt's AT-SPI bridge on, and screen_reader.py reading the
# summary and a dialog's field names over AT-SPI. Exits 77 (a skip) with a line saying why
# when the pieces are not there or the bus cannot start.
# Usage: screen-reader.sh PROGRAM SAMPLE_FOLDER
set -uo pipefail
program="$1"
sample="$2"
here="$(cd "$(dirname "$0")" && pwd)"

skip() { echo "SKIP: $*"; exit 77; }
command -v xvfb-run >/dev/null || skip "xvfb-run is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
launcher=""
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$f" ] && launcher="$f" && break
done
[ -n "$launcher" ] || skip "at-spi2-core (at-spi-bus-launcher) is not installed"
# The system's Python holds the distribution's GObject bindings; another python3 first on
# the PATH may not.
python=""
for p in python3 /usr/bin/python3; do
  if "$p" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
    python="$p"
    break
  fi
done
[ -n "$python" ] || skip "python3-gi with gir1.2-atspi-2.0 is not installed"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$sample/definice.xml" "$sample/titles.def" "$work/"
mkdir -p "$work/home"

export launcher program work here python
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
  if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    echo "SKIP: the accessibility bus did not start"
    kill $bus 2>/dev/null
    exit 77
  fi
  command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
  cd "$work"
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 LC_ALL=C.UTF-8 \
    "$program" --no-splash >"$work/program.log" 2>&1 &
  app=$!
  timeout 120 "$python" "$here/screen_reader.py"
  status=$?
  kill $app 2>/dev/null
  wait $app 2>/dev/null
  kill $bus 2>/dev/null
  [ $status -eq 0 ] || { echo "--- program output"; cat "$work/program.log"; }
  exit $status
'
