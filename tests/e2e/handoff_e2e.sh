#!/usr/bin/env bash
# A second start hands its file to the running player and ends; a burst of ten starts loses
# none of them; file.ini is left holding one empty line.
source "$(dirname "$0")/e2e_common.sh"

sox -n -r 8000 -c 1 "$work/music/a.wav" synth 1 sine 440 2>/dev/null
make_home add "$work/music/a.wav"
start_player

"$player" "$work/music/second.mp3" || fail "the second start did not end cleanly"
pids=()
for i in $(seq 1 10); do
    "$player" "$work/music/burst $i.mp3" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || fail "a burst start exited with status $?"
done
for _ in $(seq 50); do
    [[ "$(od -An -c "$ORVO_HOME/file.ini" | tr -d ' ')" == '\r\n' ]] && break
    sleep 0.1
done
[[ "$(od -An -c "$ORVO_HOME/file.ini" | tr -d ' ')" == '\r\n' ]] || fail "file.ini is not one empty line"
kill -0 "$player_pid" || fail "the running player ended"

stop_player
tracks=$(library_tracks)
grep -qx "$work/music/second.mp3" <<<"$tracks" || fail "the second start's file did not arrive"
for i in $(seq 1 10); do
    grep -qx "$work/music/burst $i.mp3" <<<"$tracks" || fail "burst file $i did not arrive: $tracks"
done
echo "hand-off: 11 of 11 arrived"
