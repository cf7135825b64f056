/*
 * Supplies the fixed data the reliability savers write: two player states, two lyric texts and the
 * track names of the growing list. makeState fills a SavedState with generated track paths, a
 * program list, key bindings, a search folder and a volume. savedState and lyricText build their
 * arrays once, on first call, and return references to those same objects afterwards.
 * applySavedState empties and refills the session's track list and program before setting the
 * rest, so nothing of the previous state is left behind.
 */
#include "saved_states.h"

#include "player/app/player_session.h"
#include "player/library/list_files.h"
#include "player/library/play_mode.h"
#include "player/library/player_settings.h"
#include "player/shell/key_bindings.h"

#include <utility>

namespace orvo::test {

namespace {

SavedState makeState(const QString& name, int trackCount, int current, int mode, int firstEntry,
                     bool swapKeys, int volume) {
    SavedState s;
    s.tracks.reserve(trackCount);
    for (int i = 0; i < trackCount; ++i) {
        // Twelve tracks per album and ten albums per artist; for example i = 130 in state "A"
        // gives "/music/A/Artist 1/Album 10/11 Track ソング.mp3".
        s.tracks << QStringLiteral("/music/%1/Artist %2/Album %3/%4 Track ソング.mp3")
                        .arg(name)
                        .arg(i / 120)
                        .arg(i / 12)
                        .arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
    }
    s.currentIndex = current;
    s.playMode = mode;
    // Makes 100 entries, every second number from firstEntry, padded to five digits: state 0 gives
    // 00001 to 00199 and state 1 gives 00002 to 00200.
    for (int i = firstEntry; i < firstEntry + 200; i += 2) {
        s.program << QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    }
    s.keys = KeyBindings::defaults().entries();
    if (swapKeys) {
        // Makes state 1's key file differ from the defaults that state 0 writes.
        std::swap(s.keys[0], s.keys[1]);
    }
    s.searchFolder = QStringLiteral("/music/") + name;
    s.volume = volume;
    return s;
}

}  // namespace

const SavedState& savedState(int which) {
    // Built on first use; which must be 0 or 1.
    static const SavedState states[] = {
        makeState(QStringLiteral("A"), 3000, 5, kRepeatAll, 1, false, -100),
        makeState(QStringLiteral("B"), 2000, 7, kShuffleOne, 2, true, -250),
    };
    return states[which];
}

void applySavedState(PlayerSession& session, const SavedState& state) {
    // Cleared first because append adds to whatever the list already holds.
    session.tracks.clear();
    session.tracks.append(state.tracks);
    session.tracks.select(state.currentIndex);
    session.controller.setPlayMode(state.playMode);
    session.program.clear();
    session.program.insert(state.program);
    session.keys = KeyBindings(state.keys);
    session.settings.SearchFOLD = state.searchFolder;
    session.settings.volume = state.volume;
    // Called after both settings fields are written, so it sees the new search folder and volume.
    session.applySettings();
}

const QStringList& playerFiles() {
    static const QStringList files = {kDefaultListFile, kProgramFile, kSettingsFile,
                                      kKeyBindingsFile};
    return files;
}

const QStringList& lyricText(int which) {
    static const QStringList texts[] = {
        [] {
            QStringList lines{QStringLiteral("0$255")};
            // 401 lines here against 251 in the second text, so alternating saves also change the
            // file's length.
            for (int i = 0; i < 400; ++i) {
                lines << QStringLiteral("%1.5;first version, line %2 歌詞").arg(i).arg(i);
            }
            return lines;
        }(),
        [] {
            QStringList lines{QStringLiteral("0:face.jpg")};
            for (int i = 0; i < 250; ++i) {
                lines << QStringLiteral("%1;second version, line %2").arg(i * 2).arg(i);
            }
            return lines;
        }(),
    };
    return texts[which];
}

QString addedTrack(int i) {
    // The number is padded to five digits, so track 42 is "/music/added/00042 Track ソング.mp3".
    return QStringLiteral("/music/added/%1 Track ソング.mp3").arg(i, 5, 10, QLatin1Char('0'));
}

}  // namespace orvo::test
