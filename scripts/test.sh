#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   0. no include cycles among the units of the window shell (scripts/check-includes.py),
#   1. the whole suite in the normal build (preset default),
#   2. the whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
#      LeakSanitizer (preset asan); any report fails the test that caused it,
#   3. when clang with libFuzzer is installed, every fuzz target for 60 seconds
#      (scripts/fuzz.sh); any crash, leak or timeout fails,
#   4. when Qt for Windows has been built (scripts/windows.sh), the Windows build, its
#      installer and the Windows test stage under Wine.
# Set MEKARO_SKIP_ASAN=1 or MEKARO_SKIP_FUZZ=1 to leave out step 2 or 3 (local runs only).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

# Let ccache share objects between clones of the repository in different folders.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

summary=()
status=0
run_step() {
  local name="$1"; shift
  local start=$SECONDS
  if "$@"; then
    summary+=("PASS  $name ($((SECONDS - start)) s)")
  else
    summary+=("FAIL  $name ($((SECONDS - start)) s)")
    status=1
  fi
}

normal_suite() {
  bash scripts/build.sh
  ctest --preset default -j2
}

sanitizer_suite() {
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j2
  ctest --preset asan -j2
}

have_libfuzzer() {
  command -v clang++-14 >/dev/null &&
    compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null
}

run_step "include cycles in the shell" python3 scripts/check-includes.py
run_step "tests (normal build)" normal_suite
if [ "${MEKARO_SKIP_ASAN:-0}" != 1 ]; then
  run_step "tests (address, undefined-behaviour and leak sanitizers)" sanitizer_suite
fi
if [ "${MEKARO_SKIP_FUZZ:-0}" != 1 ]; then
  if have_libfuzzer; then
    run_step "fuzz targets, 60 s each" bash scripts/fuzz.sh --seconds 60
  else
    summary+=("SKIP  fuzz targets (clang-14 with libFuzzer not installed)")
  fi
fi

# The Windows build and its tests under Wine need Qt built for Windows, which takes about 40
# minutes once (bash scripts/windows.sh); CI runs the stage only where that build is cached.
source scripts/windows-env.sh
if [ -f "$MEKARO_WINDOWS_PREFIX/.complete" ]; then
  run_step "Windows: build, installer, tests under Wine" bash scripts/windows.sh
else
  summary+=("SKIP  Windows (no Qt for Windows built yet: bash scripts/windows.sh)")
fi

echo
echo "== Summary"
printf '%s\n' "${summary[@]}"
exit "$status"
