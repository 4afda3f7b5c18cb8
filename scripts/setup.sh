#!/usr/bin/env bash
# Installs what building and testing Mekaro needs on Debian 12, only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libexpat1-dev libbenchmark-dev
  xvfb xauth poppler-utils
  at-spi2-core gir1.2-atspi-2.0 python3-gi dbus openbox
  desktop-file-utils appstream dpkg-dev file
  clang-14 libclang-rt-14-dev
  openssh-server openssh-client sshfs bc
)
# The fonts the Windows stage puts into its Wine prefixes (scripts/wine-fonts.sh).
packages+=(fonts-liberation2 fonts-dejavu-core)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
