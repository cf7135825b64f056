#pragma once

#include "player/maintenance/track_copy.h"

#include <QString>

#include <functional>

namespace orvo {

class TrackList;

// The question every destructive list command asks first, titled with the command.
inline const QString kAreYouSureText = QStringLiteral("Are you sure?");
inline const QString kDeleteFileTitle = QStringLiteral("Delete File");
inline const QString kDeleteCdTitle = QStringLiteral("Delete CD");
inline const QString kListClearTitle = QStringLiteral("List Clear");

// The menu commands that edit the track list: "DELETE 1", "DELETE CD", "LIST SORT",
// "COPY 2 DIR" and "CLEAR". They edit list entries only; no media file is ever deleted.
// Program entries refer to tracks by number and are left as they are.
class ListEdits {
public:
    // Asks kAreYouSureText under `title` with OK and Cancel; true only for OK.
    using Confirm = std::function<bool(const QString& title)>;
    // Puts the player into the no-track state (which also clears ListChange).
    using ResetToNoTrack = std::function<void()>;

    // Both callbacks must be set; `tracks` must outlive this object.
    ListEdits(TrackList& tracks, Confirm confirm, ResetToNoTrack resetToNoTrack);

    // "DELETE 1": after "Delete File" is confirmed, removes the current entry and selects the
    // entry that followed it, or entry 0 when it was the last one. Removing the only entry
    // clears the list and resets to no track. Sets ListChange. Nothing without a current entry.
    void deleteCurrentTrack();

    // "DELETE CD": after "Delete CD" is confirmed, removes every track lying directly in the
    // current track's folder (case ignored; sub-folders and sibling folders are other CDs) and
    // selects entry 0, or clears the list and resets to no track when none is left. ListChange
    // is set when tracks remain and also when the question is answered with Cancel.
    // Nothing without a current track.
    void deleteCurrentCd();

    // "LIST SORT": sorts the list in ascending order without regard to case (stable), then
    // selects entry 0. ListChange is not set.
    void sort();

    // "COPY 2 DIR": copies the current track's file to copyTargetPath(track, copyFolder),
    // replacing a file of that name. Without a current track nothing is tried (!ok and an
    // empty error); without a copy folder it fails.
    FileCopyResult copyCurrentTrack(const QString& copyFolder) const;

    // "CLEAR": after "List Clear" is confirmed, empties the list and resets to no track.
    void clear();

private:
    void clearAndReset();

    TrackList& tracks_;
    Confirm confirm_;
    ResetToNoTrack resetToNoTrack_;
};

}  // namespace orvo
