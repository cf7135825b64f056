/*
 * Carries out the list-editing commands on the shared TrackList. Destructive commands ask confirm_
 * first, and every path that empties the list goes through clearAndReset, which clears the list
 * and then runs the reset callback.
 */
#include "player/maintenance/list_edits.h"

#include "common/track_path.h"
#include "player/library/track_list.h"
#include "player/maintenance/path_order.h"

#include <utility>

namespace orvo {

ListEdits::ListEdits(TrackList& tracks, Confirm confirm, ResetToNoTrack resetToNoTrack)
    : tracks_(tracks), confirm_(std::move(confirm)), resetToNoTrack_(std::move(resetToNoTrack)) {}

void ListEdits::clearAndReset() {
    tracks_.clear();
    resetToNoTrack_();
}

void ListEdits::deleteCurrentTrack() {
    const int index = tracks_.currentIndex();
    if (index < 0 || !confirm_(kDeleteFileTitle)) {
        return;
    }
    // Set before the single-entry branch, so it is set even when clearAndReset follows.
    tracks_.setListChange(true);
    if (tracks_.count() == 1) {
        clearAndReset();
        return;
    }
    // Taken before removal shrinks the count: with 5 entries, index 4 wraps to 0, while index 2
    // stays 2 and now holds the former entry 3.
    const bool wasLast = index == tracks_.count() - 1;
    tracks_.removeAt(index);
    tracks_.select(wasLast ? 0 : index);
}

void ListEdits::deleteCurrentCd() {
    const QString current = tracks_.currentPath();
    if (current.isEmpty()) {
        return;
    }
    if (confirm_(kDeleteCdTitle)) {
        QStringList kept;
        for (const QString& path : tracks_.paths()) {
            if (!inSameFolder(path, current)) {
                kept.append(path);
            }
        }
        if (kept.isEmpty()) {
            clearAndReset();
            return;
        }
        tracks_.replaceAll(kept);
        tracks_.select(0);
    }
    // Outside the confirmed block, so Cancel reaches it too; an emptied list returns before it.
    tracks_.setListChange(true);
}

void ListEdits::sort() {
    if (tracks_.isEmpty()) {
        return;
    }
    tracks_.replaceAll(sortedIgnoringCase(tracks_.paths()));
    tracks_.select(0);
}

FileCopyResult ListEdits::copyCurrentTrack(const QString& copyFolder) const {
    const QString source = tracks_.currentPath();
    if (source.isEmpty()) {
        return {};
    }
    const QString target = copyTargetPath(source, copyFolder);
    // An empty target is reported as no copy folder set, and no copy is tried.
    if (target.isEmpty()) {
        return {false, {}, QStringLiteral("No folder to copy to is set.")};
    }
    return copyFileReplacing(source, target);
}

void ListEdits::clear() {
    if (confirm_(kListClearTitle)) {
        clearAndReset();
    }
}

}  // namespace orvo
