#!/usr/bin/env bash
# The Windows test stage (called by scripts/windows.sh with the installer it made):
#   1. the whole suite of the windows preset under Wine (tests marked Linux-only left out),
#   2. the installer installed silently into a fresh Wine prefix; the installed program
#      exports a fixture statement as CSV and PDF, compared with the Linux build's exports
#      (the CSV byte for byte, the PDF by page count and text);
#   3. the uninstaller, which leaves nothing of the program behind.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
installer="$1"
build="$root/build/windows"

echo "== Windows: test suite under Wine"
ctest --preset windows -j2

echo "== Windows: installer"
linux="$root/build/default/src/mekaro"
[ -x "$linux" ] || bash scripts/build.sh >/dev/null
work="$build/installer-test"
rm -rf "$work"
mkdir -p "$work"
export MEKARO_WINEPREFIX="$work/prefix"
wine_run() { bash "$root/scripts/wine-run.sh" "$@"; }

wine_run "$installer" /S
wine_run wineserver -w 2>/dev/null || true
appdata=$(find "$MEKARO_WINEPREFIX/drive_c/users" -maxdepth 4 -path '*/AppData/Local' -type d | head -n 1)
installed="$appdata/Programs/Mekaro"
for f in mekaro.exe Qt6Core.dll qt.conf plugins/platforms/qwindows.dll translations/qtbase_cs.qm \
  data/definice.xml Odinstalovat.exe; do
  [ -f "$installed/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done

# Both builds export a new statement from the sample code list (names in code page 1250,
# prices with decimals), in a folder of its own.
fixture="$work/fixture"
mkdir -p "$fixture"
cp data/definice.xml data/titles.def "$fixture/"
(cd "$fixture" && QT_QPA_PLATFORM=offscreen "$linux" --export-csv linux.csv)
(cd "$fixture" && QT_QPA_PLATFORM=offscreen "$linux" --export-pdf linux.pdf)
(cd "$fixture" && wine_run "$installed/mekaro.exe" --export-csv windows.csv)
(cd "$fixture" && wine_run "$installed/mekaro.exe" --export-pdf windows.pdf)
cmp "$fixture/linux.csv" "$fixture/windows.csv"
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
[ "$(pages "$fixture/linux.pdf")" = "$(pages "$fixture/windows.pdf")" ]
diff <(pdftotext -layout "$fixture/linux.pdf" - | tr -s ' ') <(pdftotext -layout "$fixture/windows.pdf" - | tr -s ' ')
echo "PASS  installed program: CSV identical, PDF $(pages "$fixture/windows.pdf") page(s) with the same text"

# The uninstaller copies itself away and goes on after it returns: wait for Wine to end.
wine_run "$installed/Odinstalovat.exe" /S
wine_run wineserver -w 2>/dev/null || true
if [ -e "$installed/mekaro.exe" ] || [ -e "$installed" ]; then
  echo "FAIL: the uninstaller left $installed"
  exit 1
fi
echo "PASS  uninstalled"
