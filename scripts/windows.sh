#!/usr/bin/env bash
# Builds Mekaro for 64-bit Windows on Debian and tests it under Wine:
#   1. installs the cross compiler, Wine and NSIS (apt-get),
#   2. builds Qt and Expat for Windows from Debian's source packages when their cached
#      build is missing (scripts/windows-qt.sh: about 40 minutes on two cores, once),
#   3. builds Mekaro and its tests (preset windows),
#   4. makes the installer build/windows/Mekaro-VERSION-setup.exe (NSIS),
#   5. runs the Windows test stage: the whole suite under Wine, then the installer
#      installed silently into a fresh Wine prefix, the installed program's exports
#      compared with the Linux build's, and the uninstaller.
# MEKARO_WINDOWS_SKIP_TESTS=1 stops after step 4.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
source scripts/windows-env.sh

bash scripts/windows-setup.sh
bash scripts/windows-qt.sh >/dev/null

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# Qt's Czech texts where the cross-built Qt looks for them, for the tests run from the build
# folder (the .qm files are the same on every platform; the installed program has its own).
mkdir -p "$MEKARO_WINDOWS_PREFIX/translations"
cp /usr/share/qt6/translations/qtbase_cs.qm "$MEKARO_WINDOWS_PREFIX/translations/"
# The build says which it is: the version's fourth part is the checkout's commit count.
build_number=$(git -C "$root" rev-list --count HEAD 2>/dev/null || echo 1)
cmake --preset windows -DMEKARO_BUILD_NUMBER="$build_number" >/dev/null
cmake --build --preset windows

version=$(sed -n 's/^project(Mekaro VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt).$build_number
build="$root/build/windows"
installer="$build/Mekaro-$version-setup.exe"
# Every file of the installer bears the time of the commit, and nothing of it the time of
# the build: two installers of one commit are the same bytes.
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH

# make_installer STAGE UNINSTALL_LIST OUTFILE
make_installer() {
local stage="$1" uninstall_list="$2" outfile="$3"
# --- The installed tree ------------------------------------------------------------------
rm -rf "$stage"
mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/translations" "$stage/data"
cp "$build/src/mekaro.exe" "$stage/"
for lib in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do
  cp "$MEKARO_WINDOWS_PREFIX/bin/$lib.dll" "$stage/"
done
cp "$MEKARO_WINDOWS_PREFIX"/bin/libexpat*.dll "$stage/"
# The compiler's runtime, which Qt's libraries and plugins need beside them.
for dll in libwinpthread-1.dll libstdc++-6.dll libgcc_s_seh-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$stage/"
done
cp "$MEKARO_WINDOWS_PREFIX/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
cp "$MEKARO_WINDOWS_PREFIX"/plugins/styles/*.dll "$stage/plugins/styles/" 2>/dev/null || true
# Qt's Czech texts (the .qm files are the same on every platform).
cp /usr/share/qt6/translations/qtbase_cs.qm "$stage/translations/"
cp data/definice.xml data/titles.def "$stage/data/"
cp packaging/windows/mekaro.ico "$stage/"
# The program and the libraries are shipped without their debug sections and symbol
# tables (a library keeps what linking against it needs); the originals with them stay in
# build/windows/src and in the cached Qt for Windows (for reading a crash report).
# The PE header keeps the time of the commit (SOURCE_DATE_EPOCH), not of the stripping.
find "$stage" -type f -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
x86_64-w64-mingw32-strip --strip-all "$stage/mekaro.exe"
# Qt's folders are found beside the program, wherever it was installed.
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' >"$stage/qt.conf"
# The uninstaller removes exactly these files and folders, deepest first (the list lies
# outside the stage, so it is not installed itself).
{
  (cd "$stage" && find . -type f | sed 's|^\./||; s|/|\\|g' | sort) |
    while read -r f; do printf 'Delete "$INSTDIR\\%s"\r\n' "$f"; done
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g' | sort -r) |
    while read -r d; do printf 'RMDir "$INSTDIR\\%s"\r\n' "$d"; done
} >"$uninstall_list"

# NSIS keeps each file's time: the commit's.
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$outfile" \
  -DUNINSTALL_LIST="$uninstall_list" packaging/windows/mekaro.nsi
}

make_installer "$build/stage" "$build/uninstall-files.nsh" "$installer"
echo "Installer: $installer ($(stat -c %s "$installer") bytes)"

if [ "${MEKARO_WINDOWS_SKIP_TESTS:-0}" = 1 ]; then
  exit 0
fi
# A second installer of the same commit, made from a fresh copy of everything, is the same
# bytes.
make_installer "$build/stage-again" "$build/uninstall-files-again.nsh" "$build/again-setup.exe"
cmp "$installer" "$build/again-setup.exe" ||
  { echo "FAIL: two installers of one commit differ"; exit 1; }
rm -rf "$build/stage-again" "$build/again-setup.exe"
echo "PASS  two installers of this commit are the same $(stat -c %s "$installer") bytes"
bash scripts/windows-test.sh "$installer"
