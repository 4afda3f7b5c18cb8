#!/usr/bin/env bash
# Installs what the Windows build needs on Debian 12, only when something is missing:
# the MinGW-w64 cross compiler, the source packages' tools, Wine and NSIS.
#   --deb-src   also makes Debian's source packages reachable (for building Qt for
#               Windows): deb-src entries for the Debian sources the machine is configured
#               with (scripts/deb-src.py), so that a mirror or a proxy serves them too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The fonts go into the Wine prefixes (scripts/wine-fonts.sh).
packages=(g++-mingw-w64-x86-64-posix dpkg-dev wine wine64 nsis ninja-build cmake fonts-liberation2 fonts-dejavu-core)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${1:-}" = --deb-src ]; then
  src_list=/etc/apt/sources.list.d/mekaro-deb-src.sources
  # Our own file is left out of the derivation, so that an earlier one is replaced.
  entries=$(python3 "$root/scripts/deb-src.py" /etc/apt --ignore "$(basename "$src_list")")
  if [ "$entries" != "$(cat "$src_list" 2>/dev/null)" ]; then
    if [ -n "$entries" ]; then
      printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    else
      "${sudo_cmd[@]}" rm -f "$src_list"
    fi
    need_update=1
  fi
fi
if ((${#missing[@]})) || [ -n "${need_update:-}" ]; then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
