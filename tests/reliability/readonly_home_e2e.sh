#!/usr/bin/env bash
# The real player on a program folder it cannot write: read-only, and on a full disk. It starts
# with the saved library all the same, stays idle while nothing plays, says at the end which
# files it could not save, and leaves them as they were. Runs in a private mount namespace;
# exits 77 (skipped) where none can be made.
if [[ -z ${ORVO_PRIVATE_MOUNTS:-} ]]; then
    for flags in "-m" "-r -m"; do
        # shellcheck disable=SC2086
        if unshare $flags --propagation private true 2>/dev/null; then
            ORVO_PRIVATE_MOUNTS=1 exec unshare $flags --propagation private bash "$0" "$@"
        fi
    done
    echo "SKIP: no private mount namespace here (unshare -m and unshare -rm failed)"
    exit 77
fi
source "$(dirname "$0")/../e2e/e2e_common.sh"
# The program folder is unmounted before the common clean-up removes the work folder.
trap 'umount "$ORVO_HOME" 2>/dev/null; pkill -P $$ 2>/dev/null || true; sleep 0.3; rm -rf "$work"' EXIT

# Two tracks, none current (so nothing plays), and a program list.
make_home add "$work/music/a.wav" "$work/music/b.wav"
sed -i '1s/.*/-1\r/' "$ORVO_HOME/orvo_p.ini"
printf '00001\r\n00002\r\n' >"$ORVO_HOME/default.prg"
mkdir -p "$work/saved"
cp "$ORVO_HOME"/* "$work/saved/"
files=(default.ovl2 default.prg orvo_p.ini key.ini)

# check_refused CASE LOG: every file was refused with a reason and is as it was.
check_refused() {
    for f in "${files[@]}"; do
        grep -q "^orvo_p: not saved: $f: ." "$2" || { cat "$2" >&2; fail "$1: no message for $f"; }
        cmp -s "$ORVO_HOME/$f" "$work/saved/$f" || fail "$1: $f changed"
    done
}

# The player starts, shows the library and quits saving at once.
run_probe() {
    local log="$work/$1.log"
    ORVO_STARTUP_PROBE=1 timeout 60 "$player" >"$log" 2>&1 || { cat "$log" >&2; fail "$1: the player failed"; }
    grep -q '^startup .*tracks=2' "$log" || { cat "$log" >&2; fail "$1: the player did not start with the library"; }
    check_refused "$1" "$log"
    echo "$1: started with 2 tracks; every file refused with a message and kept"
}

# Wake-ups of all the player's threads so far.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

mount --bind "$ORVO_HOME" "$ORVO_HOME" && mount -o remount,bind,ro "$ORVO_HOME" || fail "cannot mount read-only"
run_probe read-only

# Left running with nothing to play, the player wakes at most for the 500 ms hand-off poll.
"$player" >"$work/idle.log" 2>&1 &
player_pid=$!
sleep 4
before=$(wakeups "$player_pid")
sleep 3
idle=$(($(wakeups "$player_pid") - before))
((idle <= 30)) || fail "read-only: the idle player woke $idle times in 3 s"
stop_player
check_refused read-only-idle "$work/idle.log"
echo "read-only-idle: $idle wake-ups in 3 s while idle; every file refused at the end and kept"
umount "$ORVO_HOME"

mount -t tmpfs -o size=512k tmpfs "$ORVO_HOME" || fail "cannot mount a tmpfs"
cp "$work/saved"/* "$ORVO_HOME/"
mkdir "$ORVO_HOME/filler"
head -c 1m /dev/zero >"$ORVO_HOME/filler/big" 2>/dev/null || true
i=0
while echo x >"$ORVO_HOME/filler/$i" 2>/dev/null; do i=$((i + 1)); done
run_probe full-disk
