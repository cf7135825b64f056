#!/usr/bin/env bash
# The tray mode in a real X server with a tray host: the player hides into the tray by its key,
# the tray icon's menu is the Command Panel, and a left click brings the windows back.
QT_QPA_PLATFORM=xcb
source "$(dirname "$0")/e2e_common.sh"

sox -n -r 8000 -c 1 "$work/music/1.wav" synth 30 sine 440 2>/dev/null
make_home search "$work/music/1.wav"

Xvfb -displayfd 5 -nolisten tcp -screen 0 1024x768x24 5>"$work/display" 2>/dev/null &
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
trayer --edge bottom --align right --widthtype pixel --width 120 --height 28 >/dev/null 2>&1 &
# The point on the tray host's bar where its (only) icon sits.
tray_host() {
    local w WIDTH HEIGHT X Y
    for w in $(xdotool search --class trayer 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        ((WIDTH > 20)) && echo "$((X + WIDTH - 14)) $((Y + HEIGHT / 2))"
    done | tail -1
}
for _ in $(seq 50); do [[ -n "$(tray_host)" ]] && break; sleep 0.1; done

visible() { xdotool search --onlyvisible --name "Orvo Player Kalo" 2>/dev/null | wc -l; }
start_player
window=$(xdotool search --sync --onlyvisible --name "Orvo Player Kalo" | head -1)
xdotool windowfocus --sync "$window"
xdotool key d   # "to Task Tray"
for _ in $(seq 30); do [[ $(visible) -eq 0 ]] && break; sleep 0.1; done
[[ $(visible) -eq 0 ]] || fail "the main window did not go to the tray"

tray=$(tray_host)
[[ -n "$tray" ]] || fail "no tray host window"
xdotool mousemove $tray click 1
for _ in $(seq 30); do [[ $(visible) -ge 1 ]] && break; sleep 0.1; done
[[ $(visible) -ge 1 ]] || fail "a left click on the tray icon did not restore the window"
stop_player
echo "tray: hidden by its key, restored by a click"
