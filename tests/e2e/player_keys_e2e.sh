#!/usr/bin/env bash
# The real player in a real X server: keys typed into its window drive it, Escape quits through
# the normal shut-down, and the files it writes hold what was done.
QT_QPA_PLATFORM=xcb
source "$(dirname "$0")/e2e_common.sh"

for i in 1 2 3; do
    sox -n -r 8000 -c 1 "$work/music/$i.wav" synth 20 sine $((300 + i * 100)) 2>/dev/null
done
make_home search "$work/music/1.wav" "$work/music/2.wav" "$work/music/3.wav"

exec 3< <(Xvfb -displayfd 1 -nolisten tcp -screen 0 1024x768x24 2>/dev/null)
read -r -t 10 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"

start_player
window=$(xdotool search --sync --onlyvisible --name "Orvo Player Kalo" | head -1)
[[ -n "$window" ]] || fail "no player window"
xdotool windowfocus --sync "$window"
xdotool key 5   # one track forward
sleep 0.3
xdotool key 0   # play mode: REPEAT ALL -> PROGRAM, empty program -> SHUFFLE 1
sleep 0.3
xdotool key Escape
for _ in $(seq 50); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
wait "$player_pid" || fail "the player exited with status $?"

settings=$(tr -d '\r' <"$ORVO_HOME/orvo_p.ini")
[[ $(wc -l <<<"$settings") -eq 21 ]] || fail "orvo_p.ini has $(wc -l <<<"$settings") lines"
[[ $(sed -n 1p <<<"$settings") == 1 ]] || fail "current track: $(sed -n 1p <<<"$settings"), expected 1"
[[ $(sed -n 2p <<<"$settings") == 0 ]] || fail "play mode: $(sed -n 2p <<<"$settings"), expected 0"
[[ $(tr -d '\r' <"$ORVO_HOME/key.ini" | wc -l) -eq 24 ]] || fail "key.ini is not 24 lines"
[[ $(library_tracks | wc -l) -eq 3 ]] || fail "default.ovl2 lost tracks"
[[ -f "$ORVO_HOME/default.prg" ]] || fail "default.prg missing"
echo "keys: forward, mode step and Escape worked; 4 files written"
