#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: CTest calls it for every test of
# the windows preset, scripts/windows.sh for the installed program.
# One Wine prefix of its own (MEKARO_WINEPREFIX, else under the build folder), no dialogs
# of Wine's own, and the Qt and MinGW libraries of the cross build found by the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The tests give each process a home and cache folder of its own; the cached Qt for Windows
# is found from the user's real home (a Windows program keeps its settings in the prefix's
# registry anyway).
HOME="$(getent passwd "$(id -u)" | cut -d: -f6)"
export HOME
unset XDG_CACHE_HOME
source "$root/scripts/windows-env.sh"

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
if [ ! -d "$WINEPREFIX" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
fi
exec wine "$@"
