#!/usr/bin/env bash
# A second start hands its file to the running player and ends; file.ini is left holding one
# empty line. (Bursts of starts: tests/reliability/handoff_burst_e2e.sh.)
source "$(dirname "$0")/e2e_common.sh"

sox -n -r 8000 -c 1 "$work/music/a.wav" synth 1 sine 440 2>/dev/null
make_home add "$work/music/a.wav"
start_player

"$player" "$work/music/second.mp3" || fail "the second start did not end cleanly"
wait_for_handoffs_taken

stop_player
grep -qx "$work/music/second.mp3" <<<"$(library_tracks)" || fail "the second start's file did not arrive"
echo "hand-off: the second start's file arrived"
