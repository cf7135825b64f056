/*
 * Reads and writes the player's list files as text lines and makes the two kinds of backup.ovl2.
 * Extended lists carry two header lines ahead of the tracks, while plain lists and the program
 * file are bare lines. Every write goes through writeTextLines or writeFileAtomically.
 */
#include "player/library/list_files.h"

#include "common/list_number.h"
#include "common/wildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvo {

namespace {

constexpr qint64 kStartupBackupMinBytes = 300;
constexpr int kHandoffBackupMinTracks = 10;

}  // namespace

bool isExtendedListName(const QString& path) {
    return wildcardMatch(path, u"*.ovl2");
}

bool isPlainListName(const QString& path) {
    return wildcardMatch(path, u"*.ovl");
}

std::optional<QStringList> readPlainList(const QString& path) {
    return readTextLines(path);
}

std::optional<ExtendedListFile> readExtendedList(const QString& path) {
    std::optional<QStringList> lines = readTextLines(path);
    if (!lines) {
        return std::nullopt;
    }
    ExtendedListFile file;
    // A one-line file keeps its index line but gets no header flag and no tracks, so a load
    // appends nothing and stops. An empty file yields an empty record.
    file.hasHeader = lines->size() >= 2;
    if (lines->size() >= 1) {
        file.indexLine = lines->at(0);
    }
    if (lines->size() >= 2) {
        file.modeLine = lines->at(1);
        file.tracks = std::move(*lines);
        file.tracks.remove(0, 2);
    }
    return file;
}

WriteResult writePlainList(const QString& path, const QStringList& tracks) {
    return writeTextLines(path, tracks);
}

WriteResult writeExtendedList(const QString& path, const QStringList& tracks, int currentIndex,
                              int playMode) {
    QStringList lines;
    lines.reserve(tracks.size() + 2);
    lines << formatListNumber(currentIndex) << formatListNumber(playMode);
    lines += tracks;
    return writeTextLines(path, lines);
}

QStringList readProgramFile(const QString& path) {
    return readTextLines(path).value_or(QStringList{});
}

WriteResult writeProgramFile(const QString& path, const QStringList& entries) {
    return writeTextLines(path, entries);
}

bool backupDefaultListAtStartup(const QString& programFolder) {
    const QDir dir(programFolder);
    QFile source(dir.filePath(kDefaultListFile));
    // The size must exceed the threshold, so a file of exactly 300 bytes is not copied. A missing
    // file reports size 0 and is skipped the same way.
    if (QFileInfo(source).size() <= kStartupBackupMinBytes || !source.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = source.readAll();
    return bool(writeFileAtomically(dir.filePath(kBackupListFile), bytes));
}

bool writeHandoffBackup(const QString& programFolder, const QStringList& tracks, int currentIndex,
                        int playMode) {
    // This threshold is strict as well: a library of exactly 10 tracks gets no backup, while 11
    // tracks do.
    if (tracks.size() <= kHandoffBackupMinTracks) {
        return false;
    }
    return bool(writeExtendedList(QDir(programFolder).filePath(kBackupListFile), tracks,
                                  currentIndex, playMode));
}

}  // namespace orvo
