#!/usr/bin/env bash
# Hand-off latency: from a second start of the player with a file to the running player having
# that file selected (the second process's own start included).
set -euo pipefail
player=${1:-build/bin/orvo_p}
runs=${RUNS:-20}
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; sleep 0.3; rm -rf "$work"' EXIT
export ORVO_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" ORVO_AUDIO_SINK="fakesink sync=true"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$ORVO_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
printf '%s\r\n' -1 5 -1 "" 16777215 "Lyric ON" "Title Scroll OFF" "$work" 0 "" "Scan OFF" False \
    "$work/c" 0 0 9000 6500 "$work/b.ovl" "Always Top OFF" add False >"$ORVO_HOME/orvo_p.ini"
printf '%s\r\n' 49 50 51 52 53 54 55 56 57 48 46 43 45 27 42 47 13 122 120 99 118 97 115 100 >"$ORVO_HOME/key.ini"
: >"$ORVO_HOME/default.prg"
printf ' -1 \r\n 5 \r\n' >"$ORVO_HOME/default.ovl2"

ORVO_HANDOFF_PROBE=1 "$player" 2>"$work/player.log" &
pid=$!
for _ in $(seq 100); do [[ -f "$ORVO_HOME/orvo_p.lock" ]] && break; sleep 0.05; done
sleep 0.5
latencies=()
for i in $(seq "$runs"); do
    before=$(grep -c '^handoff ' "$work/player.log" || true)
    start=$(date +%s%3N)
    "$player" "$work/track $i.mp3"
    for _ in $(seq 200); do
        (($(grep -c '^handoff ' "$work/player.log" || true) > before)) && break
        sleep 0.005
    done
    applied=$(grep '^handoff ' "$work/player.log" | tail -1 | sed -E 's/.*applied_epoch_ms=([0-9]+).*/\1/')
    latencies+=($((applied - start)))
done
sorted=$(printf '%s\n' "${latencies[@]}" | sort -n)
echo "hand-off latency over $runs starts: median $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted") ms, worst $(tail -1 <<<"$sorted") ms (goal <= 150 ms)"
