/*
 * Builds the TrackSelection that TrackList emits by deriving the file name, CD name, caption,
 * counter text and lyric path from one track path. It also lists the window commands that a
 * selection enables.
 */
#include "player/library/track_selection.h"

#include "common/track_path.h"
#include "lyricfile/lyric_file.h"

namespace orvo {

const QStringList& singleTrackCommands() {
    // The function-local list is built on the first call and then returned by reference.
    static const QStringList names = {
        QStringLiteral("Mnudel"),  QStringLiteral("Mnuplay"), QStringLiteral("Mnustop"),
        QStringLiteral("Playbtn"), QStringLiteral("Stopbtn"), QStringLiteral("Bar1"),
    };
    return names;
}

const QStringList& multiTrackCommands() {
    static const QStringList names = {
        QStringLiteral("Rebtn"),       QStringLiteral("Forbtn"),     QStringLiteral("Nextbtn"),
        QStringLiteral("Recdbtn"),     QStringLiteral("Forcdbtn"),   QStringLiteral("MnuRe"),
        QStringLiteral("Mnufor"),      QStringLiteral("Mnunext"),    QStringLiteral("Mnurecd"),
        QStringLiteral("Mnuforcd"),    QStringLiteral("Mnuopendir"), QStringLiteral("Mnuls"),
        QStringLiteral("Mnuopentext"), QStringLiteral("Mnuopenolr"), QStringLiteral("Mnudelcd"),
        QStringLiteral("MnuCpydir"),   QStringLiteral("Mnuaddovl"),  QStringLiteral("Mnuaddcdovl"),
    };
    return names;
}

QStringList noTrackDisabledCommands() {
    // A new list is built on each call: the six single-track names, then the eighteen multi-track
    // ones.
    return singleTrackCommands() + multiTrackCommands();
}

QString trackCaption(const QString& fileName, const QString& cdName) {
    // Example: "a.mp3" in the CD "Best" gives "<a.mp3> - Best - Orvo Player Kalo   ".
    return u'<' + fileName + QStringLiteral("> - ") + cdName + QStringLiteral(" - ") +
           kNoTrackCaption;
}

QString counterText(int index, int count) {
    // Example: index 2 of 12 gives "3 / 12", and index -1 gives "0 / 12".
    return QStringLiteral("%1 / %2").arg(index + 1).arg(count);
}

bool TrackSelection::cdChanged() const {
    return !sameCdName(cdName, previousCdName);
}

TrackSelection makeTrackSelection(const QString& path, int index, int count,
                                  const QString& previousCdName) {
    TrackSelection s;
    s.index = index;
    s.count = count;
    s.path = path;
    s.fileName = fileNameOf(path);
    s.cdName = cdNameOf(path);
    s.previousCdName = previousCdName;
    s.caption = trackCaption(s.fileName, s.cdName);
    s.counterText = orvo::counterText(index, count);
    s.lyricPath = lyricPathFor(path);
    s.movementEnabled = count > 1;
    return s;
}

}  // namespace orvo
