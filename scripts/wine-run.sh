#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: CTest calls it for every test of
# the windows preset, scripts/windows.sh for the installed program.
# One Wine prefix of its own (MEKARO_WINEPREFIX, else under the build folder), no dialogs
# of Wine's own, and the Qt and MinGW libraries of the cross build found by the program.
set -euo pipefail
# A step of this script that fails would end it without a word, so that the test's log
# would show an empty output: say which step it was.
trap 'echo "wine-run.sh: line $LINENO failed (exit $?)" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
# The cached Qt for Windows is the one the build used: the build hands its folder on in
# MEKARO_WINDOWS_PREFIX (scripts/windows-env.sh, the windows preset and every test's
# environment), since the tests give each process a home and cache folder of their own, from
# which another cache would be found. Run by hand without it, the folder is found from the
# user's real home as the build finds it.
if [ -z "${MEKARO_WINDOWS_PREFIX:-}" ]; then
  HOME="$(getent passwd "$(id -u)" | cut -d: -f6)"
  export HOME
  unset XDG_CACHE_HOME
  source "$root/scripts/windows-env.sh"
fi
if [ ! -f "$MEKARO_WINDOWS_PREFIX/.complete" ]; then
  echo "wine-run.sh: no complete Qt for Windows in $MEKARO_WINDOWS_PREFIX" >&2
  exit 125
fi

export WINEPREFIX="${MEKARO_WINEPREFIX:-$root/build/windows/wineprefix}"
# Wine links the Windows user's Documents, Desktop and the like to the Unix home: a home of
# the prefix's own keeps what the tests and the installed program write out of the user's.
HOME="$WINEPREFIX.home"
mkdir -p "$HOME"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers asked for when the prefix is made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
mingw_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
# Qt's plugins need the compiler's C++ runtime, which lies beside the compiler.
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(windows_path "$MEKARO_WINDOWS_PREFIX/bin");$(windows_path "$mingw_dlls");$(windows_path "$gcc_dlls")"
export QT_PLUGIN_PATH="$(windows_path "$MEKARO_WINDOWS_PREFIX/plugins")"
# Wine keeps the host's QT_* variables from Windows programs (they would name Linux
# plugins and paths); it hands on WINEQT_* under the QT_* name. The tests' offscreen
# platform and the plugin path above reach the program that way.
while IFS='=' read -r name _; do
  case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done < <(env)
# QtTest and qDebug write to the debugger channel on Windows, which Wine drops: to standard
# error instead, so that a failing test's output reaches the log.
export WINEQT_FORCE_STDERR_LOGGING=1
# The prefix is made once, with the fonts a Windows program asks for (scripts/wine-fonts.sh);
# tests started at the same moment wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/.mekaro-fonts-v1" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  bash "$root/scripts/wine-fonts.sh" "$WINEPREFIX"
fi
exec 9>&-
exec wine "$@"
