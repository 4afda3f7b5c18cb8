#!/usr/bin/env bash
# scripts/windows-qt.sh --no-build seeding the cache of Qt for Windows from a prebuilt copy,
# over a table of shared folders: a small stand-in archive of the cache folder, matching or
# not, for this version or another, complete or not.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
version=$(unset XDG_CACHE_HOME; source "$root/scripts/windows-env.sh"; echo "$MEKARO_WINDOWS_VERSION")
folder="windows-$version"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A shared folder holding the cache folder $2 packed as $3, its stamp left out with $4=no.
make_shared() { # shared, folder inside, archive name, stamp (yes/no)
  local content="$tmp/content-$RANDOM"
  mkdir -p "$content/$2/bin" "$1"
  echo dll >"$content/$2/bin/Qt6Core.dll"
  [ "$4" = yes ] && touch "$content/$2/.complete"
  tar -cJf "$1/$3" -C "$content" "$2"
  (cd "$1" && sha256sum "$3" >SHA256SUMS)
}

passed=0
failed=0
# Runs the script for one case; checks its exit code, a text of its standard error and
# whether the cache then holds the complete folder seeded from the shared one.
check() { # name, shared, exit code, text on stderr, seeded (yes/no/-), cache name
  local name="$1" shared="$2" want_rc="$3" want_err="$4" want_seeded="$5" cache="$tmp/cache-$6"
  local out rc why=""
  out=$(XDG_CACHE_HOME="$cache" MEKARO_WINDOWS_QT_SHARED="$shared" \
    bash "$root/scripts/windows-qt.sh" --no-build 2>"$tmp/err")
  rc=$?
  local prefix="$cache/mekaro/$folder"
  [ "$rc" = "$want_rc" ] || why+=" exit code $rc, not $want_rc;"
  if [ -z "$want_err" ]; then
    [ ! -s "$tmp/err" ] || why+=" said: $(cat "$tmp/err");"
  else
    grep -qF -- "$want_err" "$tmp/err" || why+=" no '$want_err' in: $(cat "$tmp/err");"
  fi
  if [ "$want_seeded" = yes ]; then
    [ "$out" = "$prefix" ] || why+=" printed '$out';"
    [ -f "$prefix/.complete" ] && [ -f "$prefix/bin/Qt6Core.dll" ] || why+=" folder not seeded;"
    grep -qF "seeded from $shared" "$prefix/.origin" 2>/dev/null || why+=" no origin;"
    [ ! -e "$prefix/half-built" ] || why+=" a half-built folder's file kept;"
  elif [ "$want_seeded" = no ]; then
    [ ! -f "$prefix/.complete" ] || why+=" a complete folder where none should be;"
  fi
  ! compgen -G "$cache/mekaro/.seed.*" >/dev/null || why+=" unpacking left behind;"
  if [ -z "$why" ]; then
    echo "PASS  $name"
    passed=$((passed + 1))
  else
    echo "FAIL  $name:$why"
    failed=$((failed + 1))
  fi
}

make_shared "$tmp/good" "$folder" "$folder.tar.xz" yes
# A half-built folder of an interrupted build is replaced whole.
mkdir -p "$tmp/cache-good/mekaro/$folder"
touch "$tmp/cache-good/mekaro/$folder/half-built"
check "a matching copy is unpacked into the cache" "$tmp/good" 0 "" yes good

make_shared "$tmp/tampered" "$folder" "$folder.tar.xz" yes
echo "one more byte" >>"$tmp/tampered/$folder.tar.xz"
check "a copy that does not match its checksum is refused" "$tmp/tampered" 3 \
  "does not match its checksum" no tampered

make_shared "$tmp/unlisted" "$folder" "$folder.tar.xz" yes
echo "0000  other.tar.xz" >"$tmp/unlisted/SHA256SUMS"
check "a copy without its checksum is refused" "$tmp/unlisted" 3 "does not match its checksum" no unlisted

make_shared "$tmp/older" "windows-qt6.4.1-expat2.5.0-v1" "windows-qt6.4.1-expat2.5.0-v1.tar.xz" yes
check "a copy of another version is not taken" "$tmp/older" 3 "holds no $folder.tar.xz" no older

make_shared "$tmp/renamed" "windows-qt6.4.1-expat2.5.0-v1" "$folder.tar.xz" yes
check "an archive holding another folder is refused" "$tmp/renamed" 3 "does not hold a complete" no renamed

make_shared "$tmp/unstamped" "$folder" "$folder.tar.xz" no
check "an archive of an unfinished build is refused" "$tmp/unstamped" 3 "does not hold a complete" no unstamped

check "without a shared folder nothing is built" "$tmp/missing" 3 "would have to be built" no missing

# A complete cache is used as it is, whatever the shared folder holds.
mkdir -p "$tmp/cache-cached/mekaro/$folder"
touch "$tmp/cache-cached/mekaro/$folder/.complete"
check "a complete cache is kept" "$tmp/tampered" 0 "" - cached
[ -f "$tmp/cache-cached/mekaro/$folder/.complete" ] && [ ! -e "$tmp/cache-cached/mekaro/$folder/bin" ] ||
  { echo "FAIL  the complete cache was replaced"; failed=$((failed + 1)); }

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
