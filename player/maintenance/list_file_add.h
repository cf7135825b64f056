#pragma once

#include <QString>
#include <QStringList>

namespace orvo {

class TrackList;

struct ListAddResult {
    bool ok = false;
    int added = 0;  // tracks appended to the list file
    QString error;  // a human-readable reason when !ok; empty when there was nothing to add
    explicit operator bool() const { return ok; }
};

// The tracks of `tracks` that lie directly in the folder of `track` (case ignored, "/" and "\"
// alike), in list order: the CD of that track. Tracks in its sub-folders and in sibling folders
// whose names merely begin with the same text belong to other CDs.
QStringList tracksOfSameCd(const QStringList& tracks, const QString& track);

// Appends paths to a plain list file: the file's lines are read, the paths added after them
// (duplicates are not looked for) and the whole file is replaced atomically. A missing file is
// created. A file that exists but cannot be read is left untouched and the add fails, so a
// passing read error never costs the user the list.
ListAddResult appendToListFile(const QString& listFile, const QStringList& paths);

// "ADD 2 OVL": appends the current track to `listFile` (the setting AddovlFOLD).
// Without a current track nothing is added (!ok, empty error).
ListAddResult addCurrentTrackToListFile(const TrackList& tracks, const QString& listFile);

// "ADD CD 2 OVL": appends every track of the current track's CD (tracksOfSameCd), in list
// order, to `listFile`. Without a current track nothing is added (!ok, empty error).
ListAddResult addCurrentCdToListFile(const TrackList& tracks, const QString& listFile);

}  // namespace orvo
