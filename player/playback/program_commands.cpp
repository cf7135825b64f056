/*
 * Carries out the program menu commands on a TrackList and a ProgramList. Each add command needs a
 * current track path, turns 1-based track numbers into entries through programEntryFor, and passes
 * them to ProgramList::insert. Delete and clear act on the program alone.
 */
#include "player/playback/program_commands.h"

#include "common/track_path.h"
#include "player/library/program_entry.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"

namespace orvo {

bool addCurrentToProgram(const TrackList& tracks, ProgramList& program) {
    if (tracks.currentPath().isEmpty()) {
        return false;
    }
    // Track numbers are 1-based, so index 0 becomes number 1. If programEntryFor gives no entry,
    // nothing is inserted and the result is false.
    const auto entry = programEntryFor(tracks.currentIndex() + 1);
    if (!entry) {
        return false;
    }
    program.insert(*entry);
    return true;
}

int addCdToProgram(const TrackList& tracks, ProgramList& program) {
    const QString current = tracks.currentPath();
    if (current.isEmpty()) {
        return 0;
    }
    QStringList entries;
    for (int i = 0; i < tracks.count(); ++i) {
        // Tracks outside the current track's folder are skipped, so entries keep track-list order.
        if (!inSameFolder(tracks.at(i), current)) {
            continue;
        }
        const auto entry = programEntryFor(i + 1);
        if (!entry) {
            // The first number programEntryFor rejects ends the scan. Later matching tracks are
            // left out, but the entries gathered so far are still inserted.
            break;
        }
        entries << *entry;
    }
    // The return value is the size of the batch handed to insert, not the number insert keeps.
    program.insert(entries);
    return static_cast<int>(entries.size());
}

int addAllToProgram(const TrackList& tracks, ProgramList& program) {
    if (tracks.currentPath().isEmpty()) {
        return 0;
    }
    QStringList entries;
    for (int number = 1; number <= tracks.count(); ++number) {
        const auto entry = programEntryFor(number);
        if (!entry) {
            break;
        }
        entries << *entry;
    }
    program.insert(entries);
    return static_cast<int>(entries.size());
}

bool deleteProgramEntry(ProgramList& program) {
    // An index below zero means no entry is selected.
    if (program.currentIndex() < 0) {
        return false;
    }
    program.removeAt(program.currentIndex());
    return true;
}

bool clearProgram(ProgramList& program, const std::function<bool(const QString& title)>& confirm) {
    // If confirm returns false, the program is left as it was.
    if (!confirm(QStringLiteral("Program Clear"))) {
        return false;
    }
    program.clear();
    return true;
}

}  // namespace orvo
