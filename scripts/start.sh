#!/usr/bin/env bash
# Builds Mekaro and starts it on the bundled sample code list.
#
# The program reads and writes its code list in the current folder, so it runs in a working
# folder of its own, $MEKARO_WORKDIR (default: ~/Mekaro). On the first run the sample files
# of data/ are copied there; existing files are never overwritten.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"

workdir="${MEKARO_WORKDIR:-$HOME/Mekaro}"
mkdir -p "$workdir"
for f in definice.xml titles.def; do
  [ -e "$workdir/$f" ] || cp "$root/data/$f" "$workdir/$f"
done
cd "$workdir"
exec "$root/build/default/src/mekaro" "$@"
