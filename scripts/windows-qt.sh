#!/usr/bin/env bash
# Puts Qt (Core, Gui, Widgets, PrintSupport, Test) and Expat for 64-bit Windows, built with
# Debian's MinGW-w64, into a versioned cache folder:
#   ~/.cache/mekaro/windows-qt6.4.2-expat2.5.0-v1/
# Nothing is done when that folder is complete (it holds a stamp file). Otherwise the folder
# is unpacked from a prebuilt copy of it when one is at hand (MEKARO_WINDOWS_QT_SHARED, by
# default ../shared/windows-qt beside the repository: windows-VERSION.tar.xz with its
# SHA256SUMS), and else built from Debian's source packages: about 40 minutes on two cores
# (docs/windows.md); run it niced beside other work.
# Prints the folder. Its file .origin says where it came from.
#   --no-build   never build: exit 3, with the reason on standard error, where neither the
#                cache nor a matching prebuilt copy serves (for CI, which has no 40 minutes)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/windows-env.sh"
no_build=0
[ "${1:-}" = --no-build ] && no_build=1

stamp="$MEKARO_WINDOWS_PREFIX/.complete"
if [ -f "$stamp" ]; then
  echo "$MEKARO_WINDOWS_PREFIX"
  exit 0
fi

# Beside the repository; a work tree of it (git worktree) looks beside the main checkout.
shared="${MEKARO_WINDOWS_QT_SHARED:-$root/../shared/windows-qt}"
if [ -z "${MEKARO_WINDOWS_QT_SHARED:-}" ] && [ ! -d "$shared" ]; then
  common=$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
  if [ -n "$common" ] && [ -d "$(dirname "$common")/../shared/windows-qt" ]; then
    shared="$(dirname "$common")/../shared/windows-qt"
  fi
fi
archive="windows-$MEKARO_WINDOWS_VERSION.tar.xz"

# Unpacks the prebuilt copy into the cache when it is there, names this version and matches
# its checksum; otherwise says why not on standard error and fails. The folder is unpacked
# beside the cache folder and moved into place whole, so an interrupted run leaves no
# half-unpacked folder that looks complete.
seed_from_shared() {
  if [ ! -d "$shared" ]; then
    echo "no prebuilt Qt for Windows in $shared" >&2
    return 1
  fi
  if [ ! -f "$shared/$archive" ]; then
    echo "$shared holds no $archive (the version this checkout needs)" >&2
    return 1
  fi
  local expected actual
  expected=$(awk -v f="$archive" '$2 == f || $2 == "*" f { print $1 }' "$shared/SHA256SUMS" 2>/dev/null || true)
  actual=$(sha256sum <"$shared/$archive" | cut -d' ' -f1)
  if [ -z "$expected" ] || [ "$expected" != "$actual" ]; then
    echo "$shared/$archive does not match its checksum in SHA256SUMS" >&2
    return 1
  fi
  mkdir -p "$MEKARO_WINDOWS_CACHE"
  local unpacked
  unpacked=$(mktemp -d "$MEKARO_WINDOWS_CACHE/.seed.XXXXXX")
  if ! tar -xJf "$shared/$archive" -C "$unpacked" ||
    [ ! -f "$unpacked/windows-$MEKARO_WINDOWS_VERSION/.complete" ]; then
    rm -rf "$unpacked"
    echo "$shared/$archive does not hold a complete windows-$MEKARO_WINDOWS_VERSION folder" >&2
    return 1
  fi
  echo "seeded from $(cd "$shared" && pwd)" >"$unpacked/windows-$MEKARO_WINDOWS_VERSION/.origin"
  rm -rf "$MEKARO_WINDOWS_PREFIX"
  mv "$unpacked/windows-$MEKARO_WINDOWS_VERSION" "$MEKARO_WINDOWS_PREFIX"
  rm -rf "$unpacked"
}

if seed_from_shared; then
  echo "$MEKARO_WINDOWS_PREFIX"
  exit 0
fi
if [ "$no_build" = 1 ]; then
  echo "Qt for Windows would have to be built from its source packages (about 40 minutes)" >&2
  exit 3
fi

bash "$root/scripts/windows-setup.sh" --deb-src

work="$MEKARO_WINDOWS_CACHE/src-$MEKARO_WINDOWS_VERSION"
mkdir -p "$work"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
# Fetches and unpacks a source package: the version given, or else the newest that the
# archive really serves (a mirror may list a version whose files it no longer has).
fetch_source() { # package, folder glob, [version]
  local pkg="$1" version
  if ! compgen -G "$work/$2" >/dev/null; then
    for version in ${3:-$(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -rV)}; do
      (cd "$work" && apt-get source -qq --download-only "$pkg=$version" >/dev/null 2>&1) && break
    done
    (cd "$work" && dpkg-source --no-check -x "$(ls -t "$pkg"_*.dsc | head -n 1)" >/dev/null)
  fi
  compgen -G "$work/$2" | head -n 1
}

build_expat() {
  # Debian's patches test "XML_DTD == 1", as its own (autotools) build defines it; CMake's
  # configuration would define it empty, so it is given on the command line instead.
  local src
  src=$(fetch_source expat "expat-2.*")
  cmake -G Ninja -S "$src/expat" -B "$work/build-expat" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$MEKARO_WINDOWS_PREFIX" \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=ON \
    -DEXPAT_DTD=OFF -DCMAKE_C_FLAGS=-DXML_DTD=1 >/dev/null
  cmake --build "$work/build-expat"
  cmake --install "$work/build-expat" >/dev/null
}

build_qt() {
  local src
  src=$(fetch_source qt6-base "qt6-base-*" "$MEKARO_WINDOWS_QT_DEB")
  # With OpenGL off, the Windows platform plugin still asks for software OpenGL when
  # dynamic OpenGL is configured; switch that off together with OpenGL.
  cmake -G Ninja -S "$src" -B "$work/build-qt" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$MEKARO_WINDOWS_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
    -DFEATURE_icu=OFF >/dev/null
  cmake --build "$work/build-qt"
  cmake --install "$work/build-qt" >/dev/null
}

mkdir -p "$MEKARO_WINDOWS_PREFIX"
build_expat
build_qt
echo "built from the source packages" >"$MEKARO_WINDOWS_PREFIX/.origin"
touch "$stamp"
echo "$MEKARO_WINDOWS_PREFIX"
