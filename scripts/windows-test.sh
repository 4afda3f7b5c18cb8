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
# One Wine session for the whole suite, started here with no output of its own: the first
# Wine program of a session starts Wine's services (services.exe, winedevice.exe …), which
# inherit its standard output and error and live as long as the session. Started by a test,
# they kept that test's output open while later tests kept the session alive, and CTest
# waited for it until its timeout (300 s, the first tests of a run, now and then).
suite_prefix="$build/wineprefix"
mkdir -p "$suite_prefix"
WINEPREFIX="$suite_prefix" wineserver -p
trap 'WINEPREFIX="$suite_prefix" wineserver -k 2>/dev/null || true' EXIT
MEKARO_WINEPREFIX="$suite_prefix" bash scripts/wine-run.sh wineboot >/dev/null 2>&1 </dev/null
# Every test loads the Qt for Windows this build linked against, and QtTest's output
# reaches the log (scripts/wine-run.sh).
python3 - "$MEKARO_WINDOWS_PREFIX" <<'PY'
import json, subprocess, sys
tests = json.loads(subprocess.run(["ctest", "--preset", "windows", "--show-only=json-v1"], check=True,
                                  capture_output=True, text=True).stdout)["tests"]
wanted = "MEKARO_WINDOWS_PREFIX=" + sys.argv[1]
for test in tests:
    env = [v for p in test.get("properties", []) if p["name"] == "ENVIRONMENT" for v in p["value"]]
    if any(v.startswith("MEKARO_WINDOWS_PREFIX=") for v in env) and wanted not in env:
        sys.exit("FAIL: %s runs with another Qt for Windows: %s" % (test["name"], env))
PY
probe=$(HOME=$(mktemp -d) XDG_CACHE_HOME=/nonexistent bash scripts/wine-run.sh \
  "$build/tests/tst_leadingnumber.exe" 2>&1 | tr -d '\r')
grep -q '^Totals: [0-9]* passed, 0 failed' <<<"$probe" ||
  { echo "FAIL: a test's output does not reach the log:"; echo "$probe"; exit 1; }
echo "PASS  the tests use $MEKARO_WINDOWS_PREFIX and their output reaches the log"
ctest --preset windows -j2
WINEPREFIX="$suite_prefix" wineserver -k 2>/dev/null || true
trap - EXIT

echo "== Windows: installer"
linux="$root/build/default/src/mekaro"
[ -x "$linux" ] || bash scripts/build.sh >/dev/null
work="$build/installer-test"
rm -rf "$work"
mkdir -p "$work"
export MEKARO_WINEPREFIX="$work/prefix"
wine_run() { bash "$root/scripts/wine-run.sh" "$@"; }
# Waits until every program of the prefix has ended (wineserver is a Unix program).
wine_wait() { WINEPREFIX="$MEKARO_WINEPREFIX" wineserver -w 2>/dev/null || true; }

wine_run "$installer" /S
wine_wait
appdata=$(find "$MEKARO_WINEPREFIX/drive_c/users" -maxdepth 4 -path '*/AppData/Local' -type d | head -n 1)
installed="$appdata/Programs/Mekaro"
for f in mekaro.exe Qt6Core.dll qt.conf plugins/platforms/qwindows.dll translations/qtbase_cs.qm \
  data/definice.xml Odinstalovat.exe; do
  [ -f "$installed/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done

# The program says in its manifest that it takes long paths (docs/windows.md).
grep -q '<ws2:longPathAware>true</ws2:longPathAware>' "$installed/mekaro.exe" ||
  { echo "FAIL: mekaro.exe has no longPathAware manifest"; exit 1; }

# Nothing is shipped with debug sections.
while IFS= read -r -d '' f; do
  if x86_64-w64-mingw32-objdump -h "$f" | grep -q ' \.debug_'; then
    echo "FAIL: installed with debug sections: ${f#"$installed/"}"
    exit 1
  fi
done < <(find "$installed" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)

# Both builds export a new statement from the sample code list (names in code page 1250,
# prices with decimals), and a statement file made by the Linux build, in a folder of
# their own.
fixture="$work/fixture"
mkdir -p "$fixture"
cp data/definice.xml data/titles.def "$fixture/"
linux_run() { (cd "$fixture" && QT_QPA_PLATFORM=offscreen "$linux" "$@"); }
printf '900;Vstupní vyšetření;700,00\r\n' >"$fixture/cenik.csv"
linux_run --import-prices cenik.csv --output leden.mkr 2>/dev/null
linux_run --export-csv linux.csv
linux_run --export-pdf linux.pdf
linux_run --export-csv linux-leden.csv leden.mkr
(cd "$fixture" && wine_run "$installed/mekaro.exe" --export-csv windows.csv)
(cd "$fixture" && wine_run "$installed/mekaro.exe" --export-pdf windows.pdf)
(cd "$fixture" && wine_run "$installed/mekaro.exe" --export-csv windows-leden.csv leden.mkr)
cmp "$fixture/linux.csv" "$fixture/windows.csv"
cmp "$fixture/linux-leden.csv" "$fixture/windows-leden.csv"
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
[ "$(pages "$fixture/linux.pdf")" = "$(pages "$fixture/windows.pdf")" ]
# The same lines in the same order; blank lines are left out of the comparison, since
# pdftotext puts them where the gap between two lines is wide, which depends on the metrics
# of the font each system had at hand.
diff -B <(pdftotext -layout "$fixture/linux.pdf" - | tr -s ' ') <(pdftotext -layout "$fixture/windows.pdf" - | tr -s ' ')
# The report is set in the fixed-pitch font Windows has, Courier New, which Wine has only
# through the prefix's replacement by Liberation Mono (scripts/wine-fonts.sh); the PDF
# names the font by the name the program asked for.
pdffonts "$fixture/windows.pdf" | grep -Eq '^(CourierNew|LiberationMono)' ||
  { echo "FAIL: the report is not in the fixed-pitch font:"; pdffonts "$fixture/windows.pdf"; exit 1; }
echo "PASS  installed program: CSV identical, PDF $(pages "$fixture/windows.pdf") page(s) with the same text"

# A statement opened by its file type: the registered command, run as the shell runs it
# (with an export added, so that no window is needed), enters the user's working folder,
# puts the sample code list there and reads the statement against it.
registry_default() { wine_run reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
[ "$(registry_default 'HKCU\Software\Classes\.mkr')" = Mekaro.Vykaz ] ||
  { echo "FAIL: .mkr is not registered"; exit 1; }
command=$(registry_default 'HKCU\Software\Classes\Mekaro.Vykaz\shell\open\command')
program=$(sed -n 's/^"\([^"]*\)" --workdir "\([^"]*\)" "%1"$/\1/p' <<<"$command")
workdir=$(sed -n 's/^"\([^"]*\)" --workdir "\([^"]*\)" "%1"$/\2/p' <<<"$command")
[ -n "$program" ] && [ -n "$workdir" ] || { echo "FAIL: unexpected open command: $command"; exit 1; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
wine_run "$program" --workdir "$workdir" --export-csv "$(windows_path "$fixture/opened.csv")" \
  "$(windows_path "$fixture/leden.mkr")"
cmp "$fixture/linux-leden.csv" "$fixture/opened.csv"
documents=$(find "$MEKARO_WINEPREFIX/drive_c/users" -maxdepth 2 -name Documents | head -n 1)
[ -f "$documents/Mekaro/definice.xml" ] && [ -f "$documents/Mekaro/titles.def" ] ||
  { echo "FAIL: the working folder has no code list"; exit 1; }
echo "PASS  a statement opened by its file type finds the code list in Dokumenty\\Mekaro"

# The uninstaller copies itself away and goes on after it returns: wait for Wine to end.
wine_run "$installed/Odinstalovat.exe" /S
wine_wait
if [ -e "$installed/mekaro.exe" ] || [ -e "$installed" ]; then
  echo "FAIL: the uninstaller left $installed"
  exit 1
fi
echo "PASS  uninstalled"
