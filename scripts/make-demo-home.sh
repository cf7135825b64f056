#!/usr/bin/env bash
# Builds a demo program folder for `make run`: a small generated library in three folders
# ("CDs"), one track with a lyric file that follows its melody, and settings that open the
# player on it. Made once; delete the folder to make it again.
set -euo pipefail
home=${1:?usage: make-demo-home.sh FOLDER}
[[ -f "$home/orvo_p.ini" ]] && exit 0

music="$home/music"
mkdir -p "$music/Morning Walk" "$music/Evening Lights" "$music/Night Train"

# A melody: one sine note per step, with a short fade so notes do not click.
melody() {  # file seconds-per-note note...
    local file=$1 step=$2; shift 2
    local parts=() i=0 tmp
    tmp=$(mktemp -d)
    for note in "$@"; do
        sox -n -r 44100 -c 2 -b 16 "$tmp/$i.wav" synth "$step" pluck "$note" fade 0.01 "$step" 0.05 vol 0.5
        parts+=("$tmp/$i.wav"); i=$((i + 1))
    done
    sox "${parts[@]}" "$file"
    rm -rf "$tmp"
}

melody "$music/Morning Walk/01 Do Re Mi.wav" 1.5 C4 D4 E4 F4 G4 A4 B4 C5 C5 B4 A4 G4 F4 E4 D4 C4
melody "$music/Morning Walk/02 Little Steps.wav" 0.5 E4 G4 A4 G4 E4 D4 C4 D4 E4 G4 A4 C5 A4 G4 E4 D4 C4 C4 E4 G4 C5 G4 E4 C4
melody "$music/Evening Lights/01 Lanterns.wav" 0.75 A3 C4 E4 A4 G4 E4 C4 E4 F4 A4 C5 A4 G4 E4 D4 E4
melody "$music/Evening Lights/02 Harbour.wav" 1.0 D4 F4 A4 D5 C5 A4 F4 A4 G4 E4 C4 E4 D4
melody "$music/Night Train/01 Rails.wav" 0.4 C4 C4 G4 G4 A4 A4 G4 G4 F4 F4 E4 E4 D4 D4 C4 C4 G4 G4 F4 F4 E4 E4 D4 D4

# The lyric file of the first track: each line shows as its note sounds.
notes=("ド (C)" "レ (D)" "ミ (E)" "ファ (F)" "ソ (G)" "ラ (A)" "シ (B)" "ド (C)" "ド (C)" "シ (B)" "ラ (A)" "ソ (G)" "ファ (F)" "ミ (E)" "レ (D)" "ド (C)")
{
    printf 'Do Re Mi\r\nOrvo demo\r\n'
    for i in "${!notes[@]}"; do
        printf '%s;%s\r\n' "$(awk -v i="$i" 'BEGIN { t = i * 1.5; if (t == int(t)) printf "%d", t; else printf "%.1f", t }')" "♪ ${notes[$i]}"
    done
} >"$music/Morning Walk/01 Do Re Mi.olr"

# The library, current track 0, play mode "REPEAT ALL".
{
    printf ' 0 \r\n 5 \r\n'
    for cd in "Morning Walk" "Evening Lights" "Night Train"; do
        find "$music/$cd" -name '*.wav' | sort | while read -r f; do printf '%s\r\n' "$f"; done
    done
} >"$home/default.ovl2"
: >"$home/default.prg"
printf '%s\r\n' 49 50 51 52 53 54 55 56 57 48 46 43 45 27 42 47 13 122 120 99 118 97 115 100 >"$home/key.ini"
printf '%s\r\n' 0 5 -1 "" 16777215 "Lyric ON" "Title Scroll ON" "$music" -600 "" "Scan OFF" \
    False "$music/MY CD" 0 0 9000 6500 "$home/mybest.ovl" "Always Top OFF" search False \
    >"$home/orvo_p.ini"
echo "Demo library made in $home"
