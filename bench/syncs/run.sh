#!/usr/bin/env bash
# Disk syncs per user action, by thread: the program's start, filling confirmations with
# their recovery copies, the first save (Save As), Ctrl+S and quit, run in one process by
# sync_actions under strace. Every fsync, fdatasync, sync_file_range, msync, syncfs and sync
# is counted on the window's thread (the process's first thread) and on any other thread
# (the recovery writer), and set beside the goals:
#   window's thread: 0 per filling confirmation and per recovery copy, at most 2 per Ctrl+S.
#
#   bash bench/syncs/run.sh [FILLINGS]
#
# Uses the normal build (preset default) and strace (installed with apt-get when missing).
# SYNCS_DETAIL=1 also lists each sync with the file it synced.
# Runs on Qt's offscreen platform in a scratch folder with a scratch HOME. Exits with 1 when
# a goal is missed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fillings="${1:-5}"
cd "$root"
if ! command -v strace >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq strace >/dev/null
fi
cmake --preset default >/dev/null
cmake --build --preset default --target sync_actions >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp data/definice.xml data/titles.def "$scratch/"
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" XDG_DATA_HOME="$scratch/.local/share" \
  XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

trace="$scratch/trace"
(cd "$scratch" && strace -f -qq -y -o "$trace" \
  -e trace=fsync,fdatasync,sync_file_range,msync,syncfs,sync,access,faccessat,faccessat2 \
  "$root/build/default/bench/syncs/sync_actions" "$fillings" 2>"$scratch/stderr")

# The first line of the trace is the process's first thread; marks name the action that
# follows them; a sync belongs to the action of the last mark before it.
awk -v detail="${SYNCS_DETAIL:-}" '
  NR == 1 { gui = $1 }
  /mekaro-sync-mark:/ {
    match($0, /mekaro-sync-mark:[^"]*/)
    action = substr($0, RSTART + 17, RLENGTH - 17)
    if (action != "end" && !(action in runs)) order[++n] = action
    runs[action]++
    next
  }
  $2 ~ /^(fsync|fdatasync|sync_file_range|msync|syncfs|sync)\(/ {
    if (action == "") action = "start"
    if ($1 == gui) window[action]++; else other[action]++
    call = $0; sub(/^[0-9]+ +/, "", call)
    details[++nd] = sprintf("  %-22s %-14s %s", action, ($1 == gui ? "window thread" : "other thread"), call)
  }
  END {
    printf "%-22s %6s %14s %14s   %s\n", "action", "runs", "window thread", "other threads", "goal (window thread)"
    missed = 0
    for (i = 1; i <= n; i++) {
      a = order[i]
      w = window[a] / runs[a]; o = other[a] / runs[a]
      goal = ""
      if (a == "filling confirmation" || a == "recovery copy") { goal = "0"; ok = (window[a] == 0) }
      else if (a == "ctrl+s") { goal = "<= 2"; ok = (w <= 2) }
      if (goal != "") { goal = goal (ok ? "  met" : "  MISSED"); if (!ok) missed = 1 }
      printf "%-22s %6d %14.1f %14.1f   %s\n", a, runs[a], w, o, goal
    }
    if (detail) for (i = 1; i <= nd; i++) print details[i]
    exit missed
  }' "$trace"
