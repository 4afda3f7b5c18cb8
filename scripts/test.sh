#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   0. no include cycles among the units of the window shell (scripts/check-includes.py),
#   1. the whole suite in the normal build (preset default),
#   2. the whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
#      LeakSanitizer (preset asan); any report fails the test that caused it,
#   2a. the network-folder stage: two and three workstations on one folder shared through
#      sshfs over the loopback (tests/scripts/network-share.sh; skipped where FUSE is not),
#   3. when clang with libFuzzer is installed, every fuzz target for 60 seconds
#      (scripts/fuzz.sh); any crash, leak or timeout fails,
#   4. where Wine is installed or can be, the Windows build, its installer and the Windows
#      test stage under Wine (scripts/windows.sh); the summary says where Qt for Windows
#      came from.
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
network_stage() {
  local out rc=0
  out="$(mktemp)"
  bash tests/scripts/network-share.sh build/default >"$out" 2>&1 || rc=$?
  cat "$out"
  if grep -q '^SKIP' "$out"; then
    summary+=("$(grep -m1 '^SKIP' "$out")")
    rm -f "$out"
    return 0
  fi
  rm -f "$out"
  return "$rc"
}
run_step "network folder: 2 and 3 workstations over sshfs" network_stage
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

# The Windows build and its tests under Wine, wherever Wine is installed or apt-get can
# install it. Qt for Windows comes from the cache, else from the prebuilt copy beside the
# repository (../shared/windows-qt), else from its source packages (about 40 minutes). CI
# has no such time: there the stage is skipped with the reason instead.
can_have_wine() {
  command -v wine >/dev/null ||
    { command -v apt-get >/dev/null && { [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null; }; }
}
windows_stage() {
  source scripts/windows-env.sh
  local start=$SECONDS origin qt_args=() reason="$root/build/windows-qt.log"
  if [ -f "$MEKARO_WINDOWS_PREFIX/.complete" ]; then
    origin="cached, $(cat "$MEKARO_WINDOWS_PREFIX/.origin" 2>/dev/null || echo "of unknown origin")"
  else
    [ "${CI:-}" = true ] && qt_args=(--no-build)
    mkdir -p "$root/build"
    local rc=0
    bash scripts/windows-qt.sh "${qt_args[@]}" >/dev/null 2>"$reason" || rc=$?
    cat "$reason" >&2
    if [ "$rc" = 3 ]; then
      summary+=("SKIP  Windows (Qt for Windows: $(head -n 1 "$reason"); building it from the source packages takes about 40 minutes, more than CI has)")
      return
    elif [ "$rc" != 0 ]; then
      summary+=("FAIL  Qt for Windows ($((SECONDS - start)) s; see above)")
      status=1
      return
    fi
    origin="$(cat "$MEKARO_WINDOWS_PREFIX/.origin") in $((SECONDS - start)) s"
  fi
  run_step "Windows: build, installer, tests under Wine" bash scripts/windows.sh
  summary[-1]="${summary[-1]%)}; Qt for Windows $origin)"
}
if can_have_wine; then
  windows_stage
else
  summary+=("SKIP  Windows (no Wine, and no apt-get to install it)")
fi

echo
echo "== Summary"
printf '%s\n' "${summary[@]}"
exit "$status"
