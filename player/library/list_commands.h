#pragma once

#include "common/text_file.h"
#include "player/library/list_files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

class TrackList;

struct ListLoadOutcome {
    // Every step ran. false: the load stopped early; the tracks already added stay.
    bool completed = false;
    // The play mode the list asks for; choosing it is the caller's next step.
    std::optional<int> playMode;
};

// Appends an extended list's tracks, then selects its current track (-1 selects none) and
// returns its play mode. A header that is not a number or out of range stops the load after
// the tracks were added; a bad index also leaves the play mode unrestored.
ListLoadOutcome applyExtendedList(TrackList& tracks, const ExtendedListFile& file);

// "LOAD": replaces the track list with a list file: "*.ovl2" (case ignored) as an extended
// list; a playlist ("*.m3u", "*.m3u8", "*.pls") or anything else like a plain list, whose
// first track is selected. A file that cannot be read changes nothing. Clears ListChange when
// the load completes.
ListLoadOutcome loadListCommand(TrackList& tracks, const QString& path);

// "SAVE": the track list as a plain list, or as an extended M3U playlist when the name ends in
// ".m3u8" (case ignored). Clears ListChange on success.
WriteResult saveListCommand(TrackList& tracks, const QString& path);

// "SAVE with OVL2": the track list as an extended list with the current track and play mode.
// Clears ListChange on success.
WriteResult saveExtendedListCommand(TrackList& tracks, int playMode, const QString& path);

// The tracks the program entries name, in program order; entries naming no track are skipped.
QStringList programTracks(const TrackList& tracks, const QStringList& programEntries);

// "-> OVL": the program's tracks as a plain list. ListChange is not touched.
WriteResult saveProgramAsListCommand(const TrackList& tracks, const QStringList& programEntries,
                                     const QString& path);

}  // namespace orvo
