#!/usr/bin/env bash
# The Debian package: built with CPack from this build, it holds the programs, the desktop
# entries, the MIME definition, the icons and the README, names its dependencies, and the
# player from it starts.
set -euo pipefail
build=${1:?usage: package_test.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/orvo_p ./usr/bin/olreditor ./usr/bin/dudu_zezu \
    ./usr/share/applications/orvo_p.desktop ./usr/share/mime/packages/orvo_p.xml \
    ./usr/share/icons/hicolor/scalable/mimetypes/orvo_p-ovl2.svg \
    ./usr/share/doc/OrvoPlayerKalo/README.md; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libgstreamer1.0-0 gstreamer1.0-plugins-good; do
    grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for want in fluid-soundfont-gm fonts-noto-cjk gstreamer1.0-libav; do
    grep -q "$want" <<<"$recommends" || fail "Recommends lacks $want"
done
for entry in orvo_p.desktop olreditor.desktop; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$entry" >"$work/$entry"
    desktop-file-validate "$work/$entry" || fail "the packaged $entry is not valid"
done

# The packaged player starts (offscreen, no sound) and reports its start-up. It is given
# settings, so that it starts straight through instead of waiting in the first-run dialog.
mkdir -p "$work/root" "$work/home" "$work/run"
chmod 700 "$work/run"
dpkg-deb -x "$deb" "$work/root"
printf '%s\r\n' -1 5 -1 "" 16777215 "Lyric ON" "Title Scroll OFF" "$work" 0 "" "Scan OFF" \
    False "$work/c" 0 0 9000 6500 "$work/b.ovl" "Always Top OFF" search False >"$work/home/orvo_p.ini"
printf '%s\r\n' 49 50 51 52 53 54 55 56 57 48 46 43 45 27 42 47 13 122 120 99 118 97 115 100 \
    >"$work/home/key.ini"
: >"$work/home/default.prg"
printf -- '-1\r\n5\r\n' >"$work/home/default.ovl2"
line=$(ORVO_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
    ORVO_AUDIO_SINK="fakesink sync=true" ORVO_STARTUP_PROBE=1 \
    timeout 60 "$work/root/usr/bin/orvo_p" 2>&1 | grep '^startup ' || true)
[[ -n "$line" ]] || fail "the packaged player did not start"
echo "package: $(basename "$deb") holds the programs and desktop files; the player starts"
