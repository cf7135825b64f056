# Shared helpers of the end-to-end tests: a private program folder with a saved library, and
# the player started on it without a display or sound card.
set -euo pipefail

player=${1:?usage: TEST.sh PATH/TO/orvo_p}
work=$(mktemp -d)
trap 'pkill -P $$ 2>/dev/null || true; sleep 0.3; rm -rf "$work"' EXIT
export ORVO_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work"
export ORVO_AUDIO_SINK="fakesink sync=true" ORVO_VIDEO_SINK="fakesink sync=true"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$ORVO_HOME" "$XDG_RUNTIME_DIR" "$work/music"
chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

# make_home FILEDROP TRACK...: settings, default keys, empty program, the given library.
make_home() {
    local drop=$1; shift
    printf '%s\r\n' 0 5 -1 "" 16777215 "Lyric ON" "Title Scroll OFF" "$work/music" 0 "" "Scan OFF" \
        False "$work/copy" 0 0 9000 6500 "$work/best.ovl" "Always Top OFF" "$drop" False \
        >"$ORVO_HOME/orvo_p.ini"
    printf '%s\r\n' 49 50 51 52 53 54 55 56 57 48 46 43 45 27 42 47 13 122 120 99 118 97 115 100 \
        >"$ORVO_HOME/key.ini"
    : >"$ORVO_HOME/default.prg"
    { printf ' 0 \r\n 5 \r\n'; printf '%s\r\n' "$@"; } >"$ORVO_HOME/default.ovl2"
}

# Starts the player in the background and waits until it holds its instance lock.
start_player() {
    "$player" "$@" >"$work/player.log" 2>&1 &
    player_pid=$!
    for _ in $(seq 100); do
        [[ -f "$ORVO_HOME/orvo_p.lock" && -f "$ORVO_HOME/file.ini" ]] \
            && [[ "$(tr -d '\r\n' <"$ORVO_HOME/file.ini")" == "" ]] && return 0
        sleep 0.1
    done
    cat "$work/player.log" >&2
    fail "the player did not start"
}

# Ends the player the way a session logout does (it saves) and waits for it.
stop_player() {
    kill -TERM "$player_pid"
    wait "$player_pid" || fail "the player exited with status $?"
}

library_tracks() { tail -n +3 "$ORVO_HOME/default.ovl2" | tr -d '\r'; }

# Waits until the running player has taken every handed-over line (file.ini holds one empty
# line again); fails after ten seconds or when the player has ended.
wait_for_handoffs_taken() {
    for _ in $(seq 100); do
        [[ "$(od -An -c "$ORVO_HOME/file.ini" | tr -d ' ')" == '\r\n' ]] && break
        sleep 0.1
    done
    [[ "$(od -An -c "$ORVO_HOME/file.ini" | tr -d ' ')" == '\r\n' ]] || fail "file.ini is not one empty line"
    kill -0 "$player_pid" || fail "the running player ended"
}
