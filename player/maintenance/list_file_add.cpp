/*
 * Builds the paths that the add commands want and appends them to a plain list file. Both add
 * commands read the current track from the TrackList, pick either that track alone or every track
 * sharing its folder, and pass the result to appendToListFile, which reads, extends and rewrites
 * the whole file.
 */
#include "player/maintenance/list_file_add.h"

#include "common/track_path.h"
#include "player/library/list_files.h"
#include "player/library/track_list.h"

#include <QFileInfo>

#include <optional>

namespace orvo {

QStringList tracksOfSameCd(const QStringList& tracks, const QString& track) {
    QStringList cd;
    for (const QString& entry : tracks) {
        // inSameFolder decides membership; entries are appended as they are met, so list order is
        // kept.
        if (inSameFolder(entry, track)) {
            cd.append(entry);
        }
    }
    return cd;
}

ListAddResult appendToListFile(const QString& listFile, const QStringList& paths) {
    ListAddResult result;
    if (listFile.isEmpty()) {
        result.error = QStringLiteral("No list file is set to add to.");
        return result;
    }
    QStringList lines;
    // A missing file starts from an empty list, so the first add creates it; an existing file that
    // cannot be read stops the add here, before anything is written.
    if (QFileInfo::exists(listFile)) {
        std::optional<QStringList> existing = readPlainList(listFile);
        if (!existing) {
            result.error = QStringLiteral("Cannot read %1; it was left unchanged.").arg(listFile);
            return result;
        }
        lines = std::move(*existing);
    }
    lines.append(paths);
    const WriteResult written = writePlainList(listFile, lines);
    if (!written) {
        result.error = QStringLiteral("Cannot write %1: %2").arg(listFile, written.error);
        return result;
    }
    result.ok = true;
    // Counts every path asked for, including any already in the file; an empty `paths` still
    // rewrites the file and reports ok with 0.
    result.added = static_cast<int>(paths.size());
    return result;
}

ListAddResult addCurrentTrackToListFile(const TrackList& tracks, const QString& listFile) {
    const QString track = tracks.currentPath();
    if (track.isEmpty()) {
        return {};
    }
    return appendToListFile(listFile, {track});
}

ListAddResult addCurrentCdToListFile(const TrackList& tracks, const QString& listFile) {
    const QString track = tracks.currentPath();
    if (track.isEmpty()) {
        return {};
    }
    return appendToListFile(listFile, tracksOfSameCd(tracks.paths(), track));
}

}  // namespace orvo
