/*
 * Converts between the player's own state and the values MPRIS reports. Volume in hundredths of a
 * decibel maps to a linear gain, a track index to an object path, and the play state and play mode
 * to MPRIS status names. It also holds the fixed list of supported media types.
 */
#include "player/shell/mpris/mpris_mapping.h"

#include "player/library/play_mode.h"

#include <algorithm>
#include <cmath>

namespace orvo::mpris {

double gainFromVolume(int hundredthsOfDecibel) {
    // Out-of-range input is clamped first, so the gain stays between about 0.03 and 1.
    const int volume =
        std::clamp(hundredthsOfDecibel, MediaEngine::kMinVolume, MediaEngine::kMaxVolume);
    // Dividing by 2000 applies 10^(dB/20) to hundredths of a decibel. Example: -600 gives about
    // 0.50, and -3000 gives about 0.032.
    return std::pow(10.0, volume / 2000.0);
}

int volumeFromGain(double gain) {
    // Written as !(gain > 0) so that zero, negative values and NaN all give the quietest volume
    // instead of reaching log10.
    if (!(gain > 0)) {
        return MediaEngine::kMinVolume;
    }
    // Example: a gain of 0.5 gives 2000 × -0.301 = -602, and a gain of 2 gives +602, which is
    // clamped to 0.
    const double volume = std::round(2000.0 * std::log10(gain));
    return static_cast<int>(
        std::clamp(volume, double{MediaEngine::kMinVolume}, double{MediaEngine::kMaxVolume}));
}

QString trackId(int index) {
    // Example: index 5 gives /org/orvo/track/5.
    return QStringLiteral("/org/orvo/track/%1").arg(index);
}

QString playbackStatusName(MediaEngine::PlayState state) {
    switch (state) {
        case MediaEngine::Playing:
            return QStringLiteral("Playing");
        case MediaEngine::Paused:
            return QStringLiteral("Paused");
        case MediaEngine::Stopped:
            break;
    }
    // Stopped, and any state the switch does not name, reports Stopped.
    return QStringLiteral("Stopped");
}

bool playModeShuffles(int playMode) {
    // Five modes shuffle. Every other mode number, whether in range or not, reports no shuffle.
    switch (playMode) {
        case kShuffleOne:
        case kShuffleOneInCd:
        case kShuffleCd:
        case kShuffleOneInProgram:
        case kShuffleOneOutOfProgram:
            return true;
        default:
            return false;
    }
}

QString loopStatusName(int playMode) {
    // Only kRepeatOne loops the track; every other value, -1 included, reports Playlist.
    return playMode == kRepeatOne ? QStringLiteral("Track") : QStringLiteral("Playlist");
}

const QStringList& supportedMimeTypes() {
    // A function-local static, built on the first call and shared by every caller.
    static const QStringList types = {
        QStringLiteral("audio/mpeg"),     QStringLiteral("audio/x-wav"),
        QStringLiteral("audio/x-ms-wma"), QStringLiteral("audio/midi"),
        QStringLiteral("audio/x-midi"),   QStringLiteral("audio/ogg"),
        QStringLiteral("audio/flac"),     QStringLiteral("video/x-msvideo"),
        QStringLiteral("video/mpeg"),     QStringLiteral("video/x-ms-wmv"),
    };
    return types;
}

}  // namespace orvo::mpris
