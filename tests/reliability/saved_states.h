#pragma once

#include <QString>
#include <QStringList>

namespace orvo {
class PlayerSession;
}

// The two player states the crash-safety tests save in turn, and the files of the other savers.
// Both states restore whichever mixture of their four files a crash leaves: their current tracks
// exist in both libraries and neither uses a program mode.
namespace orvo::test {

struct SavedState {
    QStringList tracks;
    int currentIndex = -1;
    int playMode = 0;
    QStringList program;
    QStringList keys;
    QString searchFolder;
    int volume = 0;
};

// State 0 or 1.
const SavedState& savedState(int which);

// Puts a state into a session, as the user's commands would.
void applySavedState(PlayerSession& session, const SavedState& state);

// The files a player saves, by name.
const QStringList& playerFiles();

// The two texts the lyric editor saves in turn.
const QStringList& lyricText(int which);

// Track i of the list that "ADD 2 OVL" grows.
QString addedTrack(int i);

}  // namespace orvo::test
