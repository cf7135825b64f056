/*
 * Implements the list menu commands on a TrackList. Loading replaces the list from a file and
 * reports how far it got; saving writes the list, or the program's tracks, through the list-file
 * writers. Completed loads and successful list saves clear the list's change flag so the list
 * counts as saved, while the program export leaves that flag untouched.
 */
#include "player/library/list_commands.h"

#include "common/list_number.h"
#include "player/library/play_mode.h"
#include "player/library/playlist_file.h"
#include "player/library/program_entry.h"
#include "player/library/track_list.h"

namespace orvo {

ListLoadOutcome applyExtendedList(TrackList& tracks, const ExtendedListFile& file) {
    // Tracks are appended before the header is checked, so a bad header still leaves them in the
    // list. For example, an index line of 7 with five tracks fails select and returns before the
    // mode line is even parsed.
    tracks.append(file.tracks);
    if (!file.hasHeader) {
        return {};
    }
    const std::optional<int> index = parseListNumber(file.indexLine);
    if (!index || !tracks.select(*index)) {
        return {};
    }
    const std::optional<int> mode = parseListNumber(file.modeLine);
    if (!mode || !isValidPlayModeSelection(*mode)) {
        return {};
    }
    return {true, *mode};
}

ListLoadOutcome loadListCommand(TrackList& tracks, const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    // The file is read before the list is cleared, so an unreadable file loses nothing.
    if (isExtendedListName(path)) {
        std::optional<ExtendedListFile> file = readExtendedList(path);
        if (!file) {
            return {};
        }
        tracks.clear();
        ListLoadOutcome outcome = applyExtendedList(tracks, *file);
        if (outcome.completed) {
            tracks.setListChange(false);
        }
        return outcome;
    }
    std::optional<QStringList> lines = readTrackListFile(path);
    if (!lines) {
        return {};
    }
    tracks.clear();
    tracks.append(*lines);
    // An empty plain list makes selecting index 0 fail, so the load reports itself incomplete and
    // the change flag is not cleared.
    if (!tracks.select(0)) {
        return {};
    }
    tracks.setListChange(false);
    return {true, std::nullopt};
}

WriteResult saveListCommand(TrackList& tracks, const QString& path) {
    WriteResult result = isM3u8Name(path) ? writeM3u8Playlist(path, tracks.paths())
                                          : writePlainList(path, tracks.paths());
    if (result) {
        tracks.setListChange(false);
    }
    return result;
}

WriteResult saveExtendedListCommand(TrackList& tracks, int playMode, const QString& path) {
    WriteResult result = writeExtendedList(path, tracks.paths(), tracks.currentIndex(), playMode);
    if (result) {
        tracks.setListChange(false);
    }
    return result;
}

QStringList programTracks(const TrackList& tracks, const QStringList& programEntries) {
    QStringList paths;
    for (const QString& entry : programEntries) {
        // Entries for which programEntryTrackIndex finds no index below tracks.count() are
        // dropped, so the result can be shorter than the program.
        if (const std::optional<int> index = programEntryTrackIndex(entry, tracks.count())) {
            paths.append(tracks.at(*index));
        }
    }
    return paths;
}

WriteResult saveProgramAsListCommand(const TrackList& tracks, const QStringList& programEntries,
                                     const QString& path) {
    return writePlainList(path, programTracks(tracks, programEntries));
}

}  // namespace orvo
