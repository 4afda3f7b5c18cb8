#!/usr/bin/env bash
# Checks an installed tree (a DESTDIR root or an unpacked package) under ROOT/usr:
#   check-tree.sh ROOT APP_ID [ICONS...]   (icons as installed, e.g. 32x32/apps/APP_ID.png)
# Every file is in place, the desktop entry and the AppStream metadata validate, the
# shared-mime-info type gives "*.mkr" files to the desktop entry, and the start wrapper
# points at the installed program and sample code list.
set -euo pipefail
root="$1"
app="$2"
shift 2
usr="$root/usr"
fail() { echo "FAIL: $*" >&2; exit 1; }

for f in bin/mekaro bin/mekaro-start \
         "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" \
         "share/mime/packages/$app.xml" share/mekaro/definice.xml share/mekaro/titles.def \
         "${@/#/share/icons/hicolor/}"; do
  [ -e "$usr/$f" ] || fail "missing /usr/$f"
done
[ -x "$usr/bin/mekaro" ] && [ -x "$usr/bin/mekaro-start" ] || fail "programs are not executable"

desktop-file-validate "$usr/share/applications/$app.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app.metainfo.xml" ||
  fail "AppStream metadata does not validate"
grep -qx 'Exec=mekaro-start %f' "$usr/share/applications/$app.desktop" || fail "desktop entry does not start the wrapper"
grep -qx 'MimeType=application/x-mekaro-statement;' "$usr/share/applications/$app.desktop" ||
  fail "desktop entry does not take statement files"

# The file type: a private mime database built from the installed package file alone.
mime="$(mktemp -d)"
trap 'rm -rf "$mime"' EXIT
mkdir -p "$mime/packages"
cp "$usr/share/mime/packages/$app.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null
grep -q '^application/x-mekaro-statement:\*\.mkr$' "$mime/globs" || fail "*.mkr is not a statement file"

# The wrapper: on its first start it makes the working folder with the sample code list,
# keeps what is already there, and runs the program beside it in that folder.
sh -n "$usr/bin/mekaro-start" || fail "start wrapper is not valid sh"
work="$(mktemp -d)"
trap 'rm -rf "$mime" "$work"' EXIT
printf 'own titles\r\n' >"$work/titles.def.keep"
mkdir "$work/Mekaro"
cp "$work/titles.def.keep" "$work/Mekaro/titles.def"
version="$(MEKARO_WORKDIR="$work/Mekaro" "$usr/bin/mekaro-start" --version)" || fail "start wrapper cannot run the program"
[ -n "$version" ] || fail "the program printed no version"
cmp -s "$work/Mekaro/definice.xml" "$usr/share/mekaro/definice.xml" || fail "sample definitions not copied"
cmp -s "$work/Mekaro/titles.def" "$work/titles.def.keep" || fail "start wrapper overwrote the user's titles"
echo "installed tree OK"
