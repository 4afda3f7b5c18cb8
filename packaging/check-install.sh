#!/usr/bin/env bash
# Installs the build into a scratch root (DESTDIR) and checks what a desktop needs:
#   check-install.sh BUILD_DIR APP_ID [ICONS...]
set -euo pipefail
build="$1"
app="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
bash "$(dirname "$0")/check-tree.sh" "$root" "$app" "${@:3}"
