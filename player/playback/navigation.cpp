/*
 * Computes where each movement command lands in a path list, telling folders apart by the CD name
 * of each path. nextFolder runs one bounded forward scan, shuffleCd repeats that scan, folderStart
 * scans back, and repeatCd builds on forward and folderStart. No state is kept between calls.
 */
#include "player/playback/navigation.h"

#include "common/track_path.h"
#include "player/playback/random_source.h"

namespace orvo::navigation {

namespace {

bool differentCd(const QStringList& paths, int index, const QString& cd) {
    return !sameCdName(cdNameOf(paths.at(index)), cd);
}

// One pass of the folder scan from `index` (already moved one on): the first entry within 81
// whose CD differs from `leavingCd`. `wrapped` is set when the scan ran past the end of the
// list and landed on entry 0. When all 81 belong to the folder, the pass lands 81 entries on
// (entry 0 if that is past the end, without counting as wrapped).
int scanToNextFolder(const QStringList& paths, int index, const QString& leavingCd, bool* wrapped) {
    const int count = static_cast<int>(paths.size());
    for (int a = 0; a < kNextFolderLookAhead; ++a) {
        // True once entry index + a lies past the last entry: with count 10 and index 8, the first
        // such step is a = 2.
        if (count - 1 - index < a) {
            *wrapped = true;
            return 0;
        }
        if (differentCd(paths, index + a, leavingCd)) {
            return index + a;
        }
    }
    return index + kNextFolderLookAhead < count ? index + kNextFolderLookAhead : 0;
}

}  // namespace

int forward(int current, int count) {
    if (count <= 0) {
        return -1;
    }
    return current + 1 < count ? current + 1 : 0;
}

int back(int current, int count) {
    if (count <= 0) {
        return -1;
    }
    if (current == 0) {
        return count - 1;
    }
    // With current -1 (nothing selected), this branch gives 0.
    return current > 0 ? current - 1 : 0;
}

int nextFolder(const QStringList& paths, int current, const QString& leavingCd) {
    const int count = static_cast<int>(paths.size());
    if (count == 0) {
        return -1;
    }
    // From the last entry, the scan starts on that entry itself; if it is in `leavingCd`, the next
    // step runs past the end and lands on 0.
    const int index = current != count - 1 ? current + 1 : current;
    bool wrapped = false;
    return scanToNextFolder(paths, index, leavingCd, &wrapped);
}

int folderStart(const QStringList& paths, int current) {
    const int count = static_cast<int>(paths.size());
    if (count == 0 || current < 0 || current >= count) {
        return -1;
    }
    // Starting one before `current` (the last entry when current is 0) makes a folder's first
    // track land on the previous folder's start. With A A B B, current 3 gives 2 and current 2
    // gives 0.
    const int index = current == 0 ? count - 1 : current - 1;
    const QString cd = cdNameOf(paths.at(index));
    for (int a = 1; a <= kFolderStartLookBack; ++a) {
        if (index < a) {
            return 0;
        }
        if (differentCd(paths, index - a, cd)) {
            return index - a + 1;
        }
    }
    return index - kFolderStartLookBack;
}

int repeatCd(const QStringList& paths, int current, const QString& currentCd) {
    const int count = static_cast<int>(paths.size());
    const int next = forward(current, count);
    if (next < 0 || !differentCd(paths, next, currentCd)) {
        return next;
    }
    // folderStart from `next` scans back from the current track, so this gives the current
    // folder's first entry.
    return folderStart(paths, next);
}

int shuffleCd(const QStringList& paths, int current, const QString& currentCd,
              RandomSource& random) {
    const int count = static_cast<int>(paths.size());
    int index = forward(current, count);
    if (index < 0 || !differentCd(paths, index, currentCd)) {
        return index;
    }
    const int passes = random.below(20) + 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass leaves the folder the index is on, so the first pass leaves the folder just
        // entered. A pass that lands on 0 without wrapping does not end the loop.
        const QString leaving = cdNameOf(paths.at(index));
        if (index != count - 1) {
            ++index;
        }
        bool wrapped = false;
        index = scanToNextFolder(paths, index, leaving, &wrapped);
        if (wrapped) {
            break;
        }
    }
    return index;
}

int skipProgramTracks(int count, int start, const std::function<int(int)>& step,
                      const std::function<bool(int)>& inProgram) {
    int index = start;
    for (int round = 0; round < count; ++round) {
        index = step(index);
        if (index < 0 || !inProgram(index)) {
            return index;
        }
    }
    // Reached only when all `count` steps landed in the program; with count 0, at once.
    return -1;
}

}  // namespace orvo::navigation
