#pragma once

#include "player/playback/media_engine.h"

#include <QString>
#include <QStringList>

namespace orvo::mpris {

inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.orvo_p");
inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
inline const QString kDesktopEntry = QStringLiteral("orvo_p");
// The track id MPRIS reserves for "no current track".
inline const QString kNoTrackId = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// The MPRIS volume is a linear gain (1 = full); the engine's is -3000..0 hundredths of a
// decibel. The quietest engine volume is a gain of about 0.03, not 0.
double gainFromVolume(int hundredthsOfDecibel);
// The inverse, rounded and clamped to the engine's range: a gain of 0 or less is the quietest
// volume, above 1 the full one. `gain` must not be NaN.
int volumeFromGain(double gain);

// The D-Bus object path that names the track at `index` of the library.
QString trackId(int index);

// "Playing", "Paused" or "Stopped".
QString playbackStatusName(MediaEngine::PlayState state);

// What the play mode (-1..10) means in MPRIS terms. Every mode keeps playing past the end of
// the list or CD, so all loop over a "Playlist" except "REPEAT 1", which loops the "Track";
// the shuffle modes report Shuffle. Both are read-only: the eleven modes do not follow from two
// switches, and the mode is chosen in the player.
bool playModeShuffles(int playMode);
QString loopStatusName(int playMode);

// The media types the engine plays (announced to the desktop; nothing is refused by type).
const QStringList& supportedMimeTypes();

}  // namespace orvo::mpris
