/*
 * Checks gapless playback. A Gapless fixture sets the fake engine's queueSupported flag, so the
 * controller hands the next file to the engine before the current one ends instead of opening it
 * at the end. Most tests run a plain fixture and a gapless one through identical steps and compare
 * their PlayerState snapshots. The queued choice must therefore be exactly what the end-of-track
 * path would have chosen. The other tests cover when the selection and program position move,
 * which commands drop the queued choice, failing files, repeat-one, intro scan and the status
 * tick.
 */
#include "playback/player_fixture.h"
#include "player/library/play_mode.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace orvo {
namespace {

using test::numberedTracks;
using test::PlayerFixture;

// Three folders of four tracks.
QStringList albums() {
    // Twelve paths in three folders, so the folder-based play modes have folder boundaries to
    // cross.
    return numberedTracks(4, QStringLiteral("/m/A")) + numberedTracks(4, QStringLiteral("/m/B")) +
           numberedTracks(4, QStringLiteral("/m/C"));
}

struct Gapless : PlayerFixture {
    explicit Gapless(QStringList paths, std::vector<double> randoms = {})
        : PlayerFixture(std::move(paths), std::move(randoms)) {
        // Set after PlayerFixture's constructor has built the controller, but before anything is
        // played, so the first choice is already queued.
        engine.queueSupported = true;
    }
};

// What the play modes depend on and move: the state that must come out the same.
struct PlayerState {
    // Selected track index in the track list.
    int current;
    // The controller's remaining shuffle pool, which each draw shrinks.
    QStringList pool;
    // Program entry index; it is -1 until a program track has started.
    int programPosition;
    // File the engine currently has open.
    QString playing;
    // Defaulted equality compares all four fields, so any divergence between the two players fails
    // the comparison.
    bool operator==(const PlayerState&) const = default;
};

// Lets gtest print both states readably when the comparison fails.
std::ostream& operator<<(std::ostream& os, const PlayerState& s) {
    return os << "track " << s.current << ", pool " << s.pool.join(',').toStdString()
              << ", program position " << s.programPosition << ", playing "
              << s.playing.toStdString();
}

PlayerState stateOf(PlayerFixture& p) {
    return {p.current(), p.controller.pool(), p.program.currentIndex(), p.engine.fileName()};
}

TEST(Gapless, EveryModeQueuesWhatItsEndWouldChooseAndPlaysOnWithoutReopening) {
    // Runs every mode from kShuffleOne up to, but not including, kPlayModeCount.
    for (int mode = kShuffleOne; mode < kPlayModeCount; ++mode) {
        PlayerFixture plain(albums());
        Gapless gapless(albums());
        for (PlayerFixture* p : {&plain, static_cast<PlayerFixture*>(&gapless)}) {
            // Entries are 1-based track numbers in five digits, so these name indices 1, 4 and 10,
            // one in each folder.
            p->program.insert(QStringList{"00002", "00005", "00011"});
            p->play(0);
            p->controller.setPlayMode(mode);
            p->settle();
        }
        // Fourteen ends are more than the twelve tracks, so the modes run past the end of the
        // list.
        for (int end = 0; end < 14; ++end) {
            // A choice must already be queued before each end, not just after the first.
            ASSERT_FALSE(gapless.engine.queued().isEmpty()) << "mode " << mode << " end " << end;
            EXPECT_EQ(gapless.current(), plain.current()) << "nothing moves before the end";
            const QString queued = gapless.engine.queued();
            plain.finishTrack();
            gapless.finishTrack();
            // After the end, the gapless player must be in the same state the plain player reached
            // by choosing at the end.
            ASSERT_EQ(stateOf(gapless), stateOf(plain)) << "mode " << mode << " end " << end;
            // The file that started must be the one queued beforehand.
            EXPECT_EQ(gapless.engine.fileName(), queued);
            EXPECT_EQ(gapless.engine.playState(), MediaEngine::Playing);
        }
        // Only the first track was ever opened; every later track came from the queue.
        EXPECT_EQ(gapless.engine.opened().size(), 1) << "mode " << mode << ": never reopened";
    }
}

TEST(Gapless, TheSelectionTakesEffectWhenTheQueuedTrackStarts) {
    Gapless p(numberedTracks(4));
    p.program.insert(QStringList{"00002", "00004"});
    QStringList events;
    QObject::connect(&p.controller, &PlaybackController::trackEnded, [&] { events << "ended"; });
    QObject::connect(&p.controller, &PlaybackController::trackOpened,
                     [&](const TrackSelection& s) { events << s.fileName; });
    p.play(0);
    p.controller.setPlayMode(kProgram);
    p.settle();
    // Entries 00002 and 00004 name tracks 2 and 4. Track 2 is queued at once, but the selection
    // and program position stay put until it actually starts.
    EXPECT_EQ(p.engine.queued(), "/m/A/2.mp3");
    EXPECT_EQ(p.current(), 0);
    EXPECT_EQ(p.program.currentIndex(), -1) << "the program position moves at the start";
    EXPECT_EQ(events, QStringList{"1.mp3"});

    p.engine.advance(p.engine.durationSeconds() + 1);  // no event loop needed
    EXPECT_EQ(events, (QStringList{"1.mp3", "ended", "2.mp3"}));
    EXPECT_EQ(p.current(), 1);
    EXPECT_EQ(p.program.currentIndex(), 0);
    // The advance went one second past the end; that extra second is carried into the new track.
    EXPECT_EQ(p.engine.positionSeconds(), 1) << "the new track plays on from its start";
    p.settle();
    // Once the new track runs, the next program entry, 00004, is queued.
    EXPECT_EQ(p.engine.queued(), "/m/A/4.mp3");
    EXPECT_EQ(p.engine.opened(), QStringList{"/m/A/1.mp3"});
}

// Every command before the end leaves the player as if no choice had been queued: compared
// with a player whose engine cannot queue, after the command and again after the next end.
// Pausing and resuming changes nothing the choice depends on, so it keeps the queued file.
TEST(Gapless, EveryCommandDropsTheQueuedChoiceUnmade) {
    // keepsQueue defaults to false, and only the pause-and-play entry sets it to true.
    const struct {
        const char* name;
        std::function<void(PlayerFixture&)> run;
        bool keepsQueue = false;
    } commands[] = {
        {"next", [](PlayerFixture& p) { p.controller.next(); }},
        {"forward", [](PlayerFixture& p) { p.controller.forward(); }},
        {"back", [](PlayerFixture& p) { p.controller.back(); }},
        {"folder start", [](PlayerFixture& p) { p.controller.folderStart(); }},
        {"next folder", [](PlayerFixture& p) { p.controller.nextFolder(); }},
        {"stop and play",
         [](PlayerFixture& p) {
             p.controller.stop();
             p.settle();
             p.controller.playPause();
         }},
        {"pause and play",
         [](PlayerFixture& p) {
             p.controller.playPause();
             p.controller.playPause();
         },
         true},
        {"select a track", [](PlayerFixture& p) { p.tracks.select(6); }},
        {"the same mode again",
         [](PlayerFixture& p) { p.controller.setPlayMode(p.controller.playMode()); }},
        {"another mode", [](PlayerFixture& p) { p.controller.setPlayMode(kRepeatCd); }},
        {"program click", [](PlayerFixture& p) { p.controller.playProgramEntry(1); }},
        {"pool draw", [](PlayerFixture& p) { p.controller.drawFromPool(0); }},
        {"tracks added", [](PlayerFixture& p) { p.tracks.append(QStringLiteral("/m/D/1.mp3")); }},
        {"a track removed", [](PlayerFixture& p) { p.tracks.removeAt(1); }},
        {"program entry added",
         [](PlayerFixture& p) { p.program.insert(QStringLiteral("00007")); }},
        {"program cleared", [](PlayerFixture& p) { p.program.clear(); }},
    };
    // Three modes whose choice depends on the pool or the program.
    for (const int mode : {kShuffleOne, kProgram, kShuffleCd}) {
        for (const auto& command : commands) {
            // A constant draw: both players draw alike however often they draw.
            PlayerFixture plain(albums(), {0.3});
            Gapless gapless(albums(), {0.3});
            for (PlayerFixture* p : {&plain, static_cast<PlayerFixture*>(&gapless)}) {
                p->program.insert(QStringList{"00002", "00005", "00011"});
                // Starts from the fourth track, still inside folder A.
                p->play(3);
                p->controller.setPlayMode(mode);
                p->settle();
            }
            const std::string what = command.name + std::string(" in mode ") + std::to_string(mode);
            ASSERT_FALSE(gapless.engine.queued().isEmpty()) << what;
            // Cleared so the check below sees only the calls the command itself made.
            gapless.engine.calls().clear();
            for (PlayerFixture* p : {&plain, static_cast<PlayerFixture*>(&gapless)}) {
                command.run(*p);
                p->settle();
            }
            EXPECT_EQ(stateOf(gapless), stateOf(plain)) << what;
            // Either an explicit cancel-queue call or any open counts as dropping the queued
            // choice.
            const bool dropped = gapless.engine.calls().contains("cancel-queue") ||
                                 !gapless.engine.opened().isEmpty();
            EXPECT_EQ(dropped, !command.keepsQueue) << what;
            // Ending both tracks afterwards shows that a dropped choice leaves no stale state
            // behind.
            plain.finishTrack();
            gapless.finishTrack();
            EXPECT_EQ(stateOf(gapless), stateOf(plain)) << what << ", after the end";
        }
    }
}

TEST(Gapless, AFileThatCannotBeHandedOverIsOpenedAtTheEndAndFailuresStillStop) {
    Gapless p(numberedTracks(4));
    // The queued file is one that will fail.
    p.engine.failingFiles = {"/m/A/2.mp3", "/m/A/3.mp3"};
    p.controller.setPlayMode(kRepeatAll);
    p.play(0);
    // The failing file is still the one queued, because the choice does not know it fails.
    ASSERT_EQ(p.engine.queued(), "/m/A/2.mp3");
    p.finishTrack();  // not handed over: 2 opens and fails, 3 fails, 4 plays
    // Each failure may post the next attempt, so several settle rounds are needed.
    for (int i = 0; i < 3; ++i) {
        p.settle();
    }
    EXPECT_EQ(p.current(), 3);
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
    // Four opens in all: the first track, then 2, 3 and 4 opened at the end because the queued
    // file could not be handed over.
    EXPECT_EQ(p.engine.opened(),
              (QStringList{"/m/A/1.mp3", "/m/A/2.mp3", "/m/A/3.mp3", "/m/A/4.mp3"}));

    Gapless broken(numberedTracks(3));
    broken.engine.failingFiles = {"/m/A/1.mp3", "/m/A/2.mp3", "/m/A/3.mp3"};
    QSignalSpy gaveUp(&broken.controller, &PlaybackController::playbackGaveUp);
    broken.controller.setPlayMode(kRepeatAll);
    broken.play(0);
    for (int i = 0; i < 20; ++i) {
        broken.settle();
    }
    EXPECT_EQ(gaveUp.count(), 1);
    // Each of the three files is opened once; after one full round of failures the player gives up
    // instead of looping.
    EXPECT_EQ(broken.engine.opened().size(), 3) << "one round, then it stops";
}

TEST(Gapless, RepeatOneStartsTheSameFileOverAndIntroScanStillCuts) {
    Gapless p(numberedTracks(3));
    QSignalSpy opened(&p.controller, &PlaybackController::trackOpened);
    p.play(1);
    p.controller.setPlayMode(kRepeatOne);
    p.settle();
    // Repeat-one queues the file that is already playing.
    EXPECT_EQ(p.engine.queued(), "/m/A/2.mp3");
    p.finishTrack();
    EXPECT_EQ(p.current(), 1);
    // trackOpened fires again for the repeat, although the engine opened the file only once.
    EXPECT_EQ(opened.count(), 2) << "shown again";
    EXPECT_EQ(p.engine.positionSeconds(), 1) << "from its beginning";
    EXPECT_EQ(p.engine.opened().size(), 1);

    p.controller.setPlayMode(kRepeatAll);
    p.controller.setScanMode(true);
    p.settle();
    // Eleven seconds is past the ten-second intro-scan cut.
    p.engine.setPosition(11);
    p.controller.statusTick();
    EXPECT_EQ(p.current(), 2);
    // The cut does not go through the queue; it opens the next file as an ungapless player would.
    EXPECT_EQ(p.engine.fileName(), "/m/A/3.mp3") << "cut and opened as before";
}

// With a choice queued, reaching the duration on the status tick must not end the track; the
// engine's own end handling does that.
TEST(Gapless, TheStatusTickLeavesAQueuedEndToTheEngine) {
    Gapless p(numberedTracks(3));
    QSignalSpy ended(&p.controller, &PlaybackController::trackEnded);
    p.controller.setPlayMode(kRepeatAll);
    p.play(0);
    p.engine.setPosition(p.engine.durationSeconds());
    p.controller.statusTick();
    p.settle();
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(p.current(), 0);
}

}  // namespace
}  // namespace orvo
