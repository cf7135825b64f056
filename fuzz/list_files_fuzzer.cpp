// Plain and extended list files (default.ovl2, *.ovl, *.ovl2): read, loaded into the track
// list, played through every mode, and written back.
#include "fakes/fixed_random.h"
#include "fuzz_support.h"
#include "player/library/list_commands.h"
#include "player/library/list_files.h"
#include "player/library/play_mode.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/playback/playback_controller.h"
#include "scripted_media_engine.h"

#include <QCoreApplication>

using namespace orvo;

namespace {

// Steps the list through every mode from kNoPlayMode to kPlayModeCount - 1. The two-entry program
// and the fixed random sequence make each run repeat for the same input. After each mode, the
// current index must be -1 or inside the list.
void playThroughModes(TrackList& tracks) {
    ProgramList program;
    // The same two entries are used for every list, whatever its length.
    program.insert(QStringList{QStringLiteral("00001"), QStringLiteral("00003")});
    fuzz::ScriptedMediaEngine engine;
    // The random values run from the bottom of the range to just under 1, so choices at both ends
    // and in the middle are reached.
    test::FixedRandom random({0.0, 0.5, 0.999});
    PlaybackController controller(tracks, program, engine, random);
    for (int mode = kNoPlayMode; mode < kPlayModeCount; ++mode) {
        controller.setPlayMode(mode);
        controller.next();
        controller.nextFolder();
        controller.back();
        controller.folderStart();
        controller.forward();
        // Queued events are handled before the check, so the index is checked in the state that
        // follows them.
        QCoreApplication::processEvents();
        fuzz::require(tracks.currentIndex() >= -1 && tracks.currentIndex() < tracks.count(),
                      "the current track is outside the list");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = fuzz::linesOf(bytes);

    const QString plainPath = fuzz::writeScratchFile(QStringLiteral("list.ovl"), bytes);
    // A plain list must read as exactly the shared decoder's lines, and loading must put those
    // same lines in the track list.
    fuzz::require(readPlainList(plainPath) == lines, "a plain list is not its lines");
    TrackList plain;
    const ListLoadOutcome plainOutcome = loadListCommand(plain, plainPath);
    fuzz::require(plain.paths() == lines, "a loaded plain list is not its lines");
    // completed is true exactly when the file has at least one line. An empty file must report an
    // incomplete load.
    fuzz::require(plainOutcome.completed == !lines.isEmpty(), "a plain list load ends wrongly");

    const QString extendedPath = fuzz::writeScratchFile(QStringLiteral("list.ovl2"), bytes);
    const std::optional<ExtendedListFile> file = readExtendedList(extendedPath);
    // These bytes were just written, so reading must give a value whatever they hold. Bytes that
    // do not parse still give a file, not an empty optional.
    fuzz::require(file.has_value(), "a written list cannot be read");
    TrackList tracks;
    const ListLoadOutcome outcome = applyExtendedList(tracks, *file);
    fuzz::require(tracks.paths() == file->tracks, "the list holds other tracks than the file");
    fuzz::require(!outcome.playMode || isValidPlayModeSelection(*outcome.playMode),
                  "a play mode outside the table");

    if (fuzz::rewritesUnchanged(file->tracks)) {
        // A list without a play mode is saved with kRepeatAll, so the reread must then report
        // kRepeatAll.
        const int mode = outcome.playMode.value_or(kRepeatAll);
        const QString copyPath = fuzz::writeScratchFile(QStringLiteral("copy.ovl2"), {});
        fuzz::require(bool(saveExtendedListCommand(tracks, mode, copyPath)),
                      "an extended list cannot be saved");
        TrackList again;
        // The optional is dereferenced directly, which relies on the earlier rule that a
        // just-written file always reads. Paths, current index and mode must all come back, and
        // the load must complete.
        const ListLoadOutcome reread = applyExtendedList(again, *readExtendedList(copyPath));
        fuzz::require(again.paths() == tracks.paths(), "saved tracks read back differently");
        fuzz::require(again.currentIndex() == tracks.currentIndex(),
                      "the saved current track reads back differently");
        fuzz::require(reread.completed && reread.playMode == mode,
                      "a saved list does not load completely");
    }
    // Runs on the list as loaded from the input, after any round trip.
    playThroughModes(tracks);
    return 0;
}
