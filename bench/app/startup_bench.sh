#!/usr/bin/env bash
# Start-up with a 30,000-track library: time from process start until the main window is shown
# with the stored track selected, and the memory (PSS) then. Runs under its own Xvfb.
set -euo pipefail
player=${1:-build/bin/orvo_p}
tracks=${TRACKS:-30000}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export ORVO_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" ORVO_AUDIO_SINK="fakesink sync=true"
mkdir -p "$ORVO_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
sox -n -r 8000 -c 1 "$work/t.wav" synth 30 sine 440 2>/dev/null

printf '%s\r\n' 15000 5 -1 "" 16777215 "Lyric ON" "Title Scroll ON" "$work" 0 "" "Scan OFF" False \
    "$work/c" 0 0 9000 6500 "$work/b.ovl" "Always Top OFF" search False >"$ORVO_HOME/orvo_p.ini"
printf '%s\r\n' 49 50 51 52 53 54 55 56 57 48 46 43 45 27 42 47 13 122 120 99 118 97 115 100 >"$ORVO_HOME/key.ini"
: >"$ORVO_HOME/default.prg"
make_library() {
    { printf ' 15000 \r\n 5 \r\n'
      awk -v n="$tracks" -v f="$work/t.wav" 'BEGIN { for (i = 0; i < n; i++) printf "/home/u/Music/Artist %d/Album %d/%02d Song title.mp3\r\n", i / 120, i / 12, i % 12 }'
    } >"$ORVO_HOME/default.ovl2"
}

Xvfb -displayfd 5 -nolisten tcp -screen 0 1280x800x24 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

times=(); pss=()
for _ in $(seq "$runs"); do
    make_library
    start=$(date +%s%3N)
    line=$(ORVO_STARTUP_PROBE=1 "$player" 2>&1 | grep '^startup ')
    shown=$(sed -E 's/.*shown_epoch_ms=([0-9]+).*/\1/' <<<"$line")
    times+=($((shown - start)))
    pss+=("$(sed -E 's/.*pss=([0-9]+ kB).*/\1/' <<<"$line")")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "start-up with $tracks tracks: window shown with the list loaded in $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted") ms median (runs: ${times[*]} ms; goal <= 150 ms)"
echo "PSS at that moment: ${pss[*]} (goal <= 50 MiB)"
