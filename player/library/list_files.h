#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

class TrackList;

// Files of the player in its program folder.
inline const QString kDefaultListFile = QStringLiteral("default.ovl2");
inline const QString kBackupListFile = QStringLiteral("backup.ovl2");
inline const QString kProgramFile = QStringLiteral("default.prg");
inline const QString kHandoffFile = QStringLiteral("file.ini");
inline const QString kSortScratchFile = QStringLiteral("temp.ovl");

// "*.ovl2" and "*.ovl", case ignored.
bool isExtendedListName(const QString& path);
bool isPlainListName(const QString& path);

// An extended list (.ovl2) as read: line 1 is the current index (-1 for none), line 2 the
// play mode, every further line a track. The header lines stay text here because a bad
// header stops a load only after the tracks have been added.
struct ExtendedListFile {
    QString indexLine;
    QString modeLine;
    bool hasHeader = false;  // the file had both header lines
    QStringList tracks;
};

// nullopt when the file cannot be read.
std::optional<QStringList> readPlainList(const QString& path);
std::optional<ExtendedListFile> readExtendedList(const QString& path);

WriteResult writePlainList(const QString& path, const QStringList& tracks);
WriteResult writeExtendedList(const QString& path, const QStringList& tracks, int currentIndex,
                              int playMode);

// The program list file: one entry per line. A missing file is an empty program.
QStringList readProgramFile(const QString& path);
WriteResult writeProgramFile(const QString& path, const QStringList& entries);

// At start-up, after a list from the command line replaced the library: when default.ovl2 is
// longer than 300 bytes it is copied byte for byte to backup.ovl2. Returns whether it copied.
bool backupDefaultListAtStartup(const QString& programFolder);

// Before a handed-over list replaces a library of more than 10 tracks, the library is saved
// to backup.ovl2. Returns whether a backup was written.
bool writeHandoffBackup(const QString& programFolder, const QStringList& tracks, int currentIndex,
                        int playMode);

}  // namespace orvo
