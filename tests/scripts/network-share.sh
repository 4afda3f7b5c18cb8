#!/usr/bin/env bash
# Two and three workstations on one shared folder, on a real network file system: the
# folder is served by an sshd of this run on the loopback and mounted three times through
# sshfs (FUSE), one mount per workstation, and worker processes (share_worker, mekaro) use
# it at the same moment through different mounts:
#   1. concurrent code-list loads, 2. an update racing loads, 3. a price-list import racing
#   an update, 4. two workstations opening and saving one statement (its lock), 5. a sum
#   and the identity rows with hard links and copies on the mount.
# Prints the counts of each round (ok, waited, refused, failed, mixed) and fails on any
# false error (failed), any mixed list and any lost update. Skips with a line saying why
# where FUSE or the tools are missing. Everything it starts is stopped by its PID at the end.
#
#   bash tests/scripts/network-share.sh [BUILD_DIR] [--rounds N]   (N scales the counts)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/default"
scale=1
while (($#)); do
  case "$1" in
    --rounds) scale="$2"; shift 2 ;;
    *) build="$(cd "$1" && pwd)"; shift ;;
  esac
done
worker="$build/tests/share_worker"
mekaro="$build/src/mekaro"
identity_test="$build/tests/tst_fileidentity"

skip() { echo "SKIP  network folder stage: $*"; exit 0; }
[ -c /dev/fuse ] || skip "no /dev/fuse (FUSE is not available here)"
for tool in sshfs fusermount3 ssh-keygen /usr/sbin/sshd python3 timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done
for built in "$worker" "$mekaro" "$identity_test"; do
  [ -x "$built" ] || { echo "FAIL  network folder stage: $built is not built"; exit 1; }
done

tmp="$(mktemp -d)"
pids=()
mounts=()
cleanup() {
  local m p
  for m in "${mounts[@]}"; do fusermount3 -u -z "$m" 2>/dev/null || true; done
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- The server: an sshd of this run only, on a free loopback port, with its own keys ---
ssh-keygen -q -t ed25519 -N '' -f "$tmp/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$tmp/user_key"
cp "$tmp/user_key.pub" "$tmp/authorized_keys"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
cat >"$tmp/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $tmp/host_key
PidFile $tmp/sshd.pid
AuthorizedKeysFile $tmp/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
CONF
mkdir -p /run/sshd
/usr/sbin/sshd -D -e -f "$tmp/sshd_config" 2>"$tmp/sshd.log" &
pids+=("$!")
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.1
done

# --- The workstations: three mounts of one folder (the third with the caches off) ---
share="$tmp/share"
mkdir -p "$share"
mount_workstation() {
  local n="$1" extra="$2" dir="$tmp/ws$1"
  mkdir -p "$dir"
  sshfs -f -p "$port" "root@127.0.0.1:$share" "$dir" \
    -o "IdentityFile=$tmp/user_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR$extra" \
    2>"$tmp/sshfs$n.log" &
  pids+=("$!")
  mounts+=("$dir")
  for _ in $(seq 100); do
    mountpoint -q "$dir" && return 0
    sleep 0.1
  done
  cat "$tmp/sshfs$n.log" "$tmp/sshd.log" >&2
  skip "the sshfs mount did not come up (see above)"
}
mount_workstation 1 ""
mount_workstation 2 ""
uncached=",dir_cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0"
mount_workstation 3 "$uncached"
mount_workstation 4 "$uncached"
ws=("$tmp/ws1" "$tmp/ws2" "$tmp/ws3" "$tmp/ws4")
echo "network folder: $share served by sshd (pid ${pids[0]}) on 127.0.0.1:$port, mounted at ${ws[*]}"

status=0
table=()
# Runs one round: the workers given as "WS|ARGS…" at once (WS: 0, 1 or 2; "@" in ARGS stands
# for that workstation's mount); adds their lines to the table.
round() {
  local title="$1"; shift
  local i=0 worker_line outs=() wpids=()
  for worker_line in "$@"; do
    local out="$tmp/round.$i" mount="${ws[${worker_line%%|*}]}" args
    args="${worker_line#*|}"
    # shellcheck disable=SC2086
    (cd "$mount" && timeout 240 "$worker" ${args//@/$mount}) >"$out" 2>"$out.err" &
    wpids+=("$!")
    outs+=("$out")
    i=$((i + 1))
  done
  local failed=0
  for p in "${wpids[@]}"; do wait "$p" || failed=1; done
  echo "== $title"
  for out in "${outs[@]}"; do
    cat "$out"
    head -n 6 "$out.err" >&2
    while read -r line; do
      table+=("$title|$line")
      case "$line" in
        *failed=0*mixed=0*) ;;
        *failed=*) failed=1 ;;
      esac
    done <"$out"
  done
  if ((failed)); then
    echo "   FALSE ERRORS in: $title"
    status=1
  fi
}

# The code list every workstation starts from.
cp "$root/data/definice.xml" "$root/data/titles.def" "$share/"

loads=$((300 * scale))
updates=$((100 * scale))
round "2 workstations, ${loads} loads each" "0|load @ $loads" "1|load @ $loads"
round "3 workstations, ${loads} loads each" "0|load @ $loads" "1|load @ $loads" "2|load @ $loads"

round "an update racing loads: 2 workstations" "0|update @ $updates 1" "1|load @ $updates"
round "an update racing loads: 3 workstations" "0|update @ $updates 2" "1|load @ $updates" "2|load @ $updates"
round "two updates racing each other and a load" "0|update @ $updates 3" "1|update @ $updates 4" "2|load @ $updates"

# A price-list import on one workstation while another updates the list: the import reads
# the code list under its lock and writes its own statement.
printf 'kod;nazev;cena\n900;Vyšetření;700\n' >"$share/cenik.csv"
imports=$((20 * scale))
import_round() {
  local ok=0 refused=0 failed=0 i
  for i in $(seq "$imports"); do
    if (cd "${ws[1]}" && timeout 60 "$mekaro" --import-prices "${ws[1]}/cenik.csv" --output "${ws[1]}/import$i.mkr") \
      >"$tmp/import.out" 2>"$tmp/import.err"; then
      ok=$((ok + 1))
    elif grep -q "právě používá jiný program\|jiná pracovní stanice" "$tmp/import.err"; then
      refused=$((refused + 1)) # the update held the folder beyond the wait: said so
      head -n 2 "$tmp/import.err" | tr '\n' ' ' | sed 's/^/import refused: /' >&2; echo >&2
    else
      failed=$((failed + 1))
      head -n 3 "$tmp/import.err" >&2
    fi
  done
  echo "import ok=$ok waited=0 refused=$refused failed=$failed mixed=0"
}
(cd "${ws[0]}" && timeout 240 "$worker" update "${ws[0]}" "$updates" 5) >"$tmp/upd.out" 2>"$tmp/upd.err" &
upd=$!
import_round >"$tmp/imp.out"
wait "$upd" || true
echo "== a price-list import racing an update"
cat "$tmp/upd.out" "$tmp/imp.out"
head -n 6 "$tmp/upd.err" >&2
for line in $(cat "$tmp/upd.out" "$tmp/imp.out" | tr ' ' '_'); do
  table+=("a price-list import racing an update|${line//_/ }")
  case "$line" in *failed=0_mixed=0*) ;; *) status=1; echo "   FALSE ERRORS in: the import round" ;; esac
done

# Two workstations open one statement and save it under its lock, N times each: every save
# adds one to the counter in it, so the counter must end at the sum of both sides' saves.
echo 0 >"$share/leden.mkr"
statements=$((100 * scale))
round "two workstations opening and saving one statement" "0|statement @/leden.mkr $statements" \
  "1|statement @/leden.mkr $statements"
added=$(grep -h '^statement added=' "$tmp"/round.* | sed 's/.*added=\([0-9]*\).*/\1/' | paste -sd+ | bc)
counter=$(cat "$share/leden.mkr")
echo "statement counter: $counter, saves reported: $added"
table+=("two workstations opening and saving one statement|counter $counter after $added saves")
[ "$counter" = "$added" ] || { echo "   LOST UPDATES: counter $counter, saves $added"; status=1; }

# Program starts (a new statement from the code list, written out as CSV) on one
# workstation while another updates the list.
starts=$((30 * scale))
(cd "${ws[0]}" && timeout 240 "$worker" update "${ws[0]}" "$starts" 6) >"$tmp/upd.out" 2>"$tmp/upd.err" &
upd=$!
ok=0; failed=0
for i in $(seq "$starts"); do
  if (cd "${ws[2]}" && timeout 60 "$mekaro" --export-csv "${ws[2]}/start$i.csv") >/dev/null 2>"$tmp/start.err"; then
    ok=$((ok + 1))
  else
    failed=$((failed + 1)); head -n 3 "$tmp/start.err" >&2
  fi
done
wait "$upd" || true
echo "== program starts racing an update"
cat "$tmp/upd.out"; echo "start ok=$ok waited=0 refused=0 failed=$failed mixed=0"
table+=("program starts racing an update|$(cat "$tmp/upd.out")" "program starts racing an update|start ok=$ok failed=$failed")
((failed == 0)) || { echo "   FALSE ERRORS in: program starts"; status=1; }

# A sum whose inputs are one statement under two names (a hard link) and a copy, on the
# mount, where every name has an inode of its own: the hard link is refused as the same
# input, the copy summed; the output may not be an input under another name.
sumdir="${ws[0]}/sum"
mkdir -p "$sumdir"
(cd "${ws[0]}" && "$mekaro" --import-prices "${ws[0]}/cenik.csv" --output "$sumdir/a.mkr") >/dev/null 2>&1
ln "$sumdir/a.mkr" "$sumdir/a-link.mkr"
sleep 1.1 # a copy made later, as by hand: its own time on a file system that keeps seconds
cp "$sumdir/a.mkr" "$sumdir/a-copy.mkr"
sum_case() { # expected-exit title args…
  local expected="$1" title="$2"; shift 2
  local rc=0
  (cd "${ws[0]}" && timeout 60 "$mekaro" "$@") >"$tmp/sum.out" 2>"$tmp/sum.err" || rc=$?
  local got=ok; ((rc == 0)) || got=refused
  echo "sum: $title: $got ($(head -n 1 "$tmp/sum.err"))"
  table+=("a sum on the mount|$title: $got")
  [ "$got" = "$expected" ] || { echo "   WRONG: expected $expected"; status=1; }
}
sum_case refused "a statement and its hard link" --sum "$sumdir/s1.mkr" "$sumdir/a.mkr" "$sumdir/a-link.mkr"
sum_case ok "a statement and its copy" --sum "$sumdir/s2.mkr" "$sumdir/a.mkr" "$sumdir/a-copy.mkr"
sum_case refused "output a hard link of an input" --sum "$sumdir/a-link.mkr" "$sumdir/a.mkr" "$sumdir/a-copy.mkr"
sum_case refused "export over the statement by another name" --export-csv "$sumdir/a-link.mkr" "$sumdir/a.mkr"

# One statement opened by two of its names on two workstations: the second opens read-only.
hold_case() { # expected-second title first-name second-name
  local expected="$1" title="$2" first="$3" second="$4"
  (cd "${ws[0]}" && timeout 30 "$worker" hold "${ws[0]}/sum/$first" 4000) >"$tmp/hold1.out" 2>&1 &
  local holder=$!
  for _ in $(seq 50); do grep -q '^hold' "$tmp/hold1.out" && break; sleep 0.1; done
  local got
  got="$(cd "${ws[1]}" && timeout 30 "$worker" hold "${ws[1]}/sum/$second" 0 2>"$tmp/hold2.err")"
  wait "$holder" || true
  echo "statement lock: $title: first $(head -n 1 "$tmp/hold1.out" | cut -d' ' -f2), second ${got#hold } ($(head -n 1 "$tmp/hold2.err"))"
  table+=("one statement by two names|$title: second ${got#hold }")
  [ "$got" = "hold $expected" ] || { echo "   WRONG: expected the second $expected"; status=1; }
}
hold_case read-only "a statement and its hard link" a.mkr a-link.mkr
hold_case read-only "the same name" a.mkr a.mkr
hold_case locked "a statement and its copy" a.mkr a-copy.mkr

# The identity rows of the engine tests, on the mount.
if MEKARO_SHARED_FOLDER="${ws[1]}" QT_QPA_PLATFORM=offscreen "$identity_test" >"$tmp/identity.out" 2>&1; then
  table+=("identity rows on the mount|$(grep -E '^Totals' "$tmp/identity.out")")
else
  cat "$tmp/identity.out"; status=1
  table+=("identity rows on the mount|FAILED")
fi

echo
echo "== Counts"
for line in "${table[@]}"; do echo "$line"; done
exit "$status"
