#!/usr/bin/env bash
# A burst of second starts, all at once, each handing a different file to the running player:
# every one of them arrives, and file.ini is left holding one empty line.
# usage: handoff_burst_e2e.sh PATH/TO/orvo_p [BURST]   (BURST: starts at once, 100 by default)
source "$(dirname "$0")/../e2e/e2e_common.sh"
burst=${2:-100}

sox -n -r 8000 -c 1 "$work/music/a.wav" synth 1 sine 440 2>/dev/null
make_home add "$work/music/a.wav"
start_player

started=$(date +%s%3N)
pids=()
for i in $(seq 1 "$burst"); do
    "$player" "$work/music/burst $i.mp3" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || fail "a burst start exited with status $?"
done
all_ended=$(date +%s%3N)
wait_for_handoffs_taken

stop_player
tracks=$(library_tracks)
lost=()
for i in $(seq 1 "$burst"); do
    grep -qx "$work/music/burst $i.mp3" <<<"$tracks" || lost+=("$i")
done
((${#lost[@]} == 0)) || fail "${#lost[@]} of $burst hand-offs were lost (starts ${lost[*]})"
echo "hand-off burst: $burst of $burst arrived; all starts ended $((all_ended - started)) ms after the first"
