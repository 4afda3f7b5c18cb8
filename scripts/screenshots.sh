#!/usr/bin/env bash
# Screenshots of the program as a user sees it: the main window, each top-level menu and
# the dialogs reached from the keyboard, on a virtual display with a window manager. For
# looking at a build, and for comparing two builds picture by picture:
#   bash scripts/screenshots.sh PROGRAM OUTDIR
#   compare -metric AE before/menu-p.png after/menu-p.png diff.png
# Needs Xvfb, openbox, xdotool and ImageMagick (apt-get install xvfb openbox xdotool imagemagick).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
display=":$((100 + $$ % 400))"
work=$(mktemp -d)
cp "$root/data/definice.xml" "$root/data/titles.def" "$work/"
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
app=""
wm=""
trap 'kill $app $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 1
# A home of its own: no settings of the user's, the same first start for every build.
(cd "$work" && DISPLAY="$display" HOME="$work" XDG_CONFIG_HOME="$work/config" \
  XDG_DATA_HOME="$work/data" LC_ALL=C.UTF-8 "$program" >/dev/null 2>&1) &
app=$!
key() { DISPLAY="$display" xdotool key --delay 100 "$@"; }
shoot() {
  sleep 1.5
  DISPLAY="$display" import -window root "$out/$1.png"
}
sleep 5
shoot window
# Soubor, Úpravy, Položky, Zobraz, Okna, Nápověda.
for letter in s r p z o n; do
  key "alt+$letter"
  shoot "menu-$letter"
  key Escape Escape
done
key F2
shoot dialog-filling
key Escape
echo "Screenshots in $out"
