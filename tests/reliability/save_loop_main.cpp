// reliability_save_loop: a process that saves the player's files, a lyric file or a growing
// "ADD 2 OVL" list over and over until it is killed, for the crash-safety test; and a one-shot
// restore-then-save for the full-disk and read-only folder tests.
//
//   reliability_save_loop player|lyric|add FOLDER   prints "ready", then saves until killed
//   reliability_save_loop save-once FOLDER          restores from FOLDER, saves state 1 there
//                                                   and prints what it could not save
#include "fakes/fake_media_engine.h"
#include "lyric_editor/lyric_editor.h"
#include "player/app/player_session.h"
#include "player/library/list_files.h"
#include "player/library/startup_plan.h"
#include "player/library/track_list.h"
#include "player/maintenance/list_file_add.h"
#include "saved_states.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

using namespace orvo;

// Above this many lines the "ADD 2 OVL" list starts again from its first ten tracks, so that
// the file stays small over many runs.
constexpr int kMaxAddedLines = 300;

void sayReady() {
    std::puts("ready");
    std::fflush(stdout);
}

[[noreturn]] void savePlayerForever(const QString& folder) {
    test::FakeMediaEngine engine;
    PlayerSession session(
        folder, engine, [](const QString&) { return true; }, [](const QString&) { return true; });
    // The states are built before the kills may start, so that they fall among the saves.
    test::applySavedState(session, test::savedState(0));
    test::savedState(1);
    sayReady();
    for (int which = 1;; which ^= 1) {
        test::applySavedState(session, test::savedState(which));
        session.save();
    }
}

[[noreturn]] void saveLyricsForever(const QString& folder) {
    const QDir dir(folder);
    dir.mkpath(QStringLiteral("texts"));
    const QString texts[] = {dir.filePath(QStringLiteral("texts/a.txt")),
                             dir.filePath(QStringLiteral("texts/b.txt"))};
    for (int which : {0, 1}) {
        writeTextLines(texts[which], test::lyricText(which));
    }
    test::FakeMediaEngine engine;
    LyricEditor editor(engine, folder);
    editor.openMedia({dir.filePath(QStringLiteral("song.mp3"))});
    sayReady();
    for (int which = 1;; which ^= 1) {
        editor.openLyricText({texts[which]});
        editor.save();
    }
}

[[noreturn]] void addToListForever(const QString& folder) {
    const QString list = QDir(folder).filePath(QStringLiteral("mybest.ovl"));
    sayReady();
    for (;;) {
        const int count = static_cast<int>(readPlainList(list).value_or(QStringList{}).size());
        if (count >= kMaxAddedLines) {
            QStringList first;
            for (int i = 0; i < 10; ++i) {
                first << test::addedTrack(i);
            }
            writePlainList(list, first);
            continue;
        }
        TrackList tracks;
        tracks.append(test::addedTrack(count));
        tracks.select(0);
        addCurrentTrackToListFile(tracks, list);
    }
}

int restoreAndSaveOnce(const QString& folder) {
    test::FakeMediaEngine engine;
    PlayerSession session(
        folder, engine, [](const QString&) { return true; }, [](const QString&) { return true; });
    const StartupDecision decision = prepareStartup(folder, QString(), {});
    const bool restored = session.restore(decision, QString());
    std::printf("restored %d tracks=%d\n", restored ? 1 : 0, session.tracks.count());
    test::applySavedState(session, test::savedState(1));
    for (const QString& failure : session.save().failures) {
        std::printf("not saved: %s\n", qPrintable(failure));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s player|lyric|add|save-once FOLDER\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (mode == u"player") {
        savePlayerForever(folder);
    }
    if (mode == u"lyric") {
        saveLyricsForever(folder);
    }
    if (mode == u"add") {
        addToListForever(folder);
    }
    if (mode == u"save-once") {
        return restoreAndSaveOnce(folder);
    }
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
