// The program list file (default.prg): its lines go into the program list as start-up puts
// them there, and the program modes and the program-list click play from it.
#include "fakes/fixed_random.h"
#include "fuzz_support.h"
#include "player/library/list_files.h"
#include "player/library/play_mode.h"
#include "player/library/program_entry.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/playback/playback_controller.h"
#include "scripted_media_engine.h"

#include <QCoreApplication>

using namespace orvo;

namespace {

// The track count that entries are checked against. An entry naming an index outside 0 to 19 must
// give no index.
constexpr int kTracks = 20;

// True when no entry is greater than the next one, ignoring case. For example, "a","B","c" is
// sorted and "b","A" is not. Empty and one-entry lists count as sorted.
bool sortedIgnoringCase(const QStringList& entries) {
    for (qsizetype i = 1; i < entries.size(); ++i) {
        if (entries[i - 1].compare(entries[i], Qt::CaseInsensitive) > 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path =
        fuzz::writeScratchFile(QStringLiteral("default.prg"), fuzz::bytesOf(data, size));
    const QStringList entries = readProgramFile(path);

    ProgramList program;
    // Inserting the whole list at once must give the same entries as inserting them one by one,
    // duplicates included. The result must also stay sorted, ignoring case.
    program.insert(entries);
    ProgramList oneByOne;
    for (const QString& entry : entries) {
        oneByOne.insert(entry);
    }
    fuzz::require(program.entries() == oneByOne.entries(),
                  "adding entries at once and one by one differ");
    fuzz::require(sortedIgnoringCase(program.entries()), "the program is not in order");

    for (const QString& entry : program.entries()) {
        // An entry may name no track. When it names one, the index must lie in 0 to kTracks - 1
        // and containsTrack must find it.
        const std::optional<int> index = programEntryTrackIndex(entry, kTracks);
        fuzz::require(!index || (*index >= 0 && *index < kTracks), "an entry names no track");
        fuzz::require(!index || program.containsTrack(*index), "an entry's track is not found");
    }

    TrackList tracks;
    for (int i = 0; i < kTracks; ++i) {
        // Twenty tracks spread over folders cd0 to cd3, five in each.
        tracks.append(QStringLiteral("/music/cd%1/%2.mp3").arg(i / 5).arg(i));
    }
    fuzz::ScriptedMediaEngine engine;
    test::FixedRandom random({0.0, 0.5, 0.999});
    PlaybackController controller(tracks, program, engine, random);
    // A track is made current before any program entry is played.
    tracks.select(0);
    // At most the first eight program entries are played, in order.
    for (int entry = 0; entry < std::min(program.count(), 8); ++entry) {
        controller.playProgramEntry(entry);
    }
    // Each program-related mode is stepped three times with next and nextFolder. After each mode,
    // both the track index and the program position must be -1 or in range.
    for (int mode : {kProgram, kShuffleOneInProgram, kShuffleOneOutOfProgram, kRepeatCdOutOfProgram,
                     kRepeatAllOutOfProgram}) {
        controller.setPlayMode(mode);
        for (int step = 0; step < 3; ++step) {
            controller.next();
            controller.nextFolder();
        }
        QCoreApplication::processEvents();
        fuzz::require(tracks.currentIndex() >= -1 && tracks.currentIndex() < kTracks,
                      "the current track is outside the list");
        fuzz::require(program.currentIndex() >= -1 && program.currentIndex() < program.count(),
                      "the program position is outside the program");
    }
    return 0;
}
