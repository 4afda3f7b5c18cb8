#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its metadata and contents:
#   check-deb.sh BUILD_DIR APP_ID [ICONS...]
set -euo pipefail
build="$1"
app="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >cpack.log 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$scratch"/out/mekaro_*.deb)"
echo "package: $(basename "$deb")"

info="$(dpkg-deb -I "$deb")"
echo "$info" | grep -E '^ (Package|Version|Architecture|Depends):'
depends="$(echo "$info" | sed -n 's/^ Depends: //p')"
echo "$depends" | grep -q 'qt6-translations-l10n' || fail "Depends lacks Qt's translations: $depends"

dpkg-deb -c "$deb" >"$scratch/contents"
grep -q ' ./usr/bin/mekaro$' "$scratch/contents" || fail "package lacks /usr/bin/mekaro"
dpkg-deb -x "$deb" "$scratch/root"

# Every shared library the program needs comes from a package named in Depends.
# The library cache is read once into a variable: awk stopping early inside a pipe would
# kill ldconfig with SIGPIPE, which pipefail turns into a silent failure of the script.
cache="$(ldconfig -p)" || fail "ldconfig -p failed"
for so in $(readelf -d "$scratch/root/usr/bin/mekaro" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path="$(awk -v so="$so" '$1 == so && !found { print $NF; found = 1 }' <<<"$cache")"
  [ -n "$path" ] || fail "$so is not installed here"
  owner="$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null)" ||
    fail "no package owns $path"
  pkg="${owner%%:*}"
  [[ ", $depends," == *", $pkg "* || ", $depends," == *", $pkg,"* ]] || fail "$so comes from $pkg, which Depends lacks: $depends"
done
bash "$(dirname "$0")/check-tree.sh" "$scratch/root" "$app" "${@:3}"
