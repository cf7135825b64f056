/*
 * Tests PlaybackController's transport commands over the PlayerFixture. Opening a track is
 * deferred until the event loop runs, so tests call settle() before checking playback. They cover
 * pause, resume and stop, and movement by track and by folder. Further tests cover the end of a
 * track, skipping failing files with a bound, the reset to no track, and intro scan. The last ones
 * cover the status tick's end detection and clicks on program entries.
 */
#include "playback/player_fixture.h"
#include "player/library/play_mode.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::numberedTracks;
using test::PlayerFixture;

TEST(Transport, OnlyTheLastTrackOpenedByOneCommandStarts) {
    PlayerFixture p(numberedTracks(5));
    p.tracks.select(0);
    p.tracks.select(1);
    p.tracks.select(2);
    // Each select opens a file, but the start is deferred, so within the command nothing has
    // played yet.
    EXPECT_EQ(p.engine.calls().count("play"), 0) << "nothing starts inside the command";
    p.settle();
    // The deferred start runs once, for the last selection only.
    EXPECT_EQ(p.engine.calls().count("play"), 1);
    EXPECT_EQ(p.engine.fileName(), "/m/A/3.mp3");
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
}

TEST(Transport, PlayPauseResumeAndStopRewinds) {
    PlayerFixture p(numberedTracks(2));
    QSignalSpy restarts(&p.controller, &PlaybackController::lyricsRestart);
    p.play(0);
    p.engine.advance(30);
    p.controller.playPause();
    EXPECT_EQ(p.engine.playState(), MediaEngine::Paused);
    EXPECT_EQ(p.engine.positionSeconds(), 30);
    p.controller.playPause();
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
    EXPECT_EQ(p.engine.positionSeconds(), 30) << "resumes where it paused";

    // Stop keeps the file open but paused, rewound to 0.
    p.controller.stop();
    p.settle();
    EXPECT_EQ(p.engine.playState(), MediaEngine::Paused);
    EXPECT_EQ(p.engine.positionSeconds(), 0);
    EXPECT_EQ(p.engine.fileName(), "/m/A/1.mp3");
    p.controller.playPause();
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
    EXPECT_EQ(restarts.count(), 4);
}

TEST(Transport, StopRightAfterASelectionKeepsTheTrackStopped) {
    PlayerFixture p(numberedTracks(2));
    // The stop comes before the deferred start has run and must cancel it.
    p.tracks.select(1);
    p.controller.stop();
    p.settle();
    EXPECT_NE(p.engine.playState(), MediaEngine::Playing);
}

TEST(Transport, MovementStartsTheNewTrackEvenWhenPaused) {
    PlayerFixture p(numberedTracks(3));
    p.play(2);
    p.controller.playPause();
    ASSERT_EQ(p.engine.playState(), MediaEngine::Paused);
    // From the last of three tracks forward wraps to 0 and starts playing even though playback was
    // paused.
    p.controller.forward();
    p.settle();
    EXPECT_EQ(p.current(), 0);
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
    p.controller.back();
    p.settle();
    EXPECT_EQ(p.current(), 2);
}

TEST(Transport, FolderCommandsMoveByFolder) {
    PlayerFixture p({"/m/A/1.mp3", "/m/A/2.mp3", "/m/B/1.mp3", "/m/B/2.mp3"});
    p.play(1);
    // From A's second track the jump goes to B at 2, then wraps to 0.
    p.controller.nextFolder();
    EXPECT_EQ(p.current(), 2);
    p.controller.nextFolder();
    EXPECT_EQ(p.current(), 0);
    p.play(3);
    // From B's last track the jump goes to B's start at 2, then from that first track to A's start
    // at 0.
    p.controller.folderStart();
    EXPECT_EQ(p.current(), 2);
    p.controller.folderStart();
    EXPECT_EQ(p.current(), 0);
}

TEST(Transport, EndOfTrackResetsLyricsThenChoosesTheNextTrack) {
    PlayerFixture p(numberedTracks(3));
    p.controller.setPlayMode(kRepeatAll);
    QStringList order;
    QObject::connect(&p.controller, &PlaybackController::trackEnded, [&] { order << "ended"; });
    QObject::connect(&p.controller, &PlaybackController::trackOpened,
                     [&](const TrackSelection& s) { order << s.fileName; });
    p.play(0);
    p.finishTrack();
    // trackEnded fires between the old file and the new one.
    EXPECT_EQ(order, (QStringList{"1.mp3", "ended", "2.mp3"}));
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
    p.finishTrack();
    p.finishTrack();
    EXPECT_EQ(p.current(), 0) << "wrapped round";
}

TEST(Transport, PausingOrStoppingNeverChoosesANextTrack) {
    PlayerFixture p(numberedTracks(3));
    p.play(0);
    p.controller.playPause();
    p.controller.stop();
    p.settle();
    // A status tick while stopped must not be taken as the end of the track.
    p.controller.statusTick();
    p.settle();
    EXPECT_EQ(p.current(), 0);
}

TEST(Transport, FailingTracksAreSkippedButAFullRoundOfFailuresStops) {
    PlayerFixture p(numberedTracks(4));
    p.engine.failingFiles = {"/m/A/2.mp3", "/m/A/3.mp3"};
    p.controller.setPlayMode(kRepeatAll);
    p.play(0);
    p.finishTrack();  // 2 fails, 3 fails, 4 plays
    for (int i = 0; i < 3; ++i) {
        // Each failure posts the next attempt, so several settle rounds are needed.
        p.settle();
    }
    EXPECT_EQ(p.current(), 3);
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);

    PlayerFixture broken(numberedTracks(3));
    broken.engine.failingFiles = {"/m/A/1.mp3", "/m/A/2.mp3", "/m/A/3.mp3"};
    QSignalSpy gaveUp(&broken.controller, &PlaybackController::playbackGaveUp);
    broken.controller.setPlayMode(kRepeatAll);
    broken.play(0);
    for (int i = 0; i < 20; ++i) {
        broken.settle();
    }
    EXPECT_EQ(gaveUp.count(), 1);
    EXPECT_EQ(broken.engine.opened().size(), 3) << "one round, then it stops";

    PlayerFixture single({"/m/A/x.mp3"});
    single.engine.failingFiles = {"/m/A/x.mp3"};
    single.controller.setPlayMode(kRepeatOne);
    single.play(0);
    for (int i = 0; i < 10; ++i) {
        single.settle();
    }
    // The only track fails under repeat one; it is opened once and not retried forever.
    EXPECT_EQ(single.engine.opened().size(), 1) << "REPEAT 1 on a broken file does not spin";
}

TEST(Transport, ResetToNoTrackClosesTheEngineAndClearsTheChangeFlag) {
    PlayerFixture p(numberedTracks(2));
    QSignalSpy reset(&p.controller, &PlaybackController::noTrackState);
    p.tracks.select(0);
    p.tracks.setListChange(true);
    p.tracks.clear();
    p.controller.resetToNoTrack();
    p.settle();
    EXPECT_EQ(p.engine.fileName(), QString());
    EXPECT_NE(p.engine.playState(), MediaEngine::Playing) << "the pending start was dropped";
    EXPECT_FALSE(p.tracks.listChange());
    EXPECT_EQ(reset.count(), 1);
    // The caption is compared literally, trailing spaces included.
    EXPECT_EQ(kNoTrackCaption, "Orvo Player Kalo   ");
    p.controller.forward();
    p.controller.nextFolder();
    p.controller.folderStart();
    p.controller.next();  // an empty list (commands reached by keys) selects nothing
    EXPECT_EQ(p.current(), -1);
}

TEST(Transport, IntroScanCutsEachTrackAfterTenSeconds) {
    PlayerFixture p(numberedTracks(3));
    p.controller.setPlayMode(kRepeatAll);
    p.play(0);
    p.controller.setScanMode(true);
    const struct {
        double at;
        int expected;
    } steps[] = {{9, 0}, {10.4, 0}, {10.5, 0}, {11, 1}};
    for (const auto& s : steps) {
        p.engine.setPosition(s.at);
        p.controller.statusTick();
        EXPECT_EQ(p.current(), s.expected) << s.at;
    }
    p.engine.setPosition(65);  // scan switched on late: 65 mod 60 = 5
    p.controller.statusTick();
    EXPECT_EQ(p.current(), 1);
    p.engine.setPosition(70.5);
    p.controller.statusTick();
    // Rounding half to even keeps 70.5 at 70, which is 10 modulo 60, so there is no cut.
    EXPECT_EQ(p.current(), 1) << "70.5 rounds to 70";
    p.engine.setPosition(70.6);
    p.controller.statusTick();
    EXPECT_EQ(p.current(), 2);

    PlayerFixture repeat(numberedTracks(2));
    repeat.play(0);
    repeat.controller.setPlayMode(kRepeatOne);
    repeat.controller.setScanMode(true);
    repeat.engine.setPosition(11);
    repeat.controller.statusTick();
    // The cut under repeat one opens the same track again, giving two opens.
    EXPECT_EQ(repeat.engine.opened().size(), 2) << "REPEAT 1 restarts the same track";
}

TEST(Transport, EndNoticedByTheStatusTickOnlyOnceAndNotForUnknownLength) {
    PlayerFixture p(numberedTracks(3));
    p.controller.setPlayMode(kRepeatAll);
    p.play(0);
    p.engine.setDuration(0);
    p.controller.statusTick();  // position 0 == unknown duration 0: not an end
    p.settle();
    EXPECT_EQ(p.current(), 0);
    p.engine.setDuration(100);
    p.engine.setPosition(100);
    p.controller.statusTick();
    // Two ticks at the end move on only once, to track 1.
    p.controller.statusTick();
    p.settle();
    EXPECT_EQ(p.current(), 1);

    p.controller.setRemainingTimeShown(true);
    p.engine.setPosition(100);
    p.controller.statusTick();
    p.settle();
    // With remaining time shown, reaching the duration on the tick does not move on; the end is
    // left to the engine.
    EXPECT_EQ(p.current(), 1) << "the remaining-time display leaves the end to the engine";
}

TEST(Transport, ProgramEntryClickPlaysItsTrack) {
    PlayerFixture p(numberedTracks(5));
    p.program.insert(QStringList{"00003", "00009"});
    p.controller.playProgramEntry(0);
    p.settle();
    // Entry 00003 names index 2.
    EXPECT_EQ(p.current(), 2);
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
    p.controller.playProgramEntry(1);
    // Entry 00009 names no track, so the selection stays, but the program position still moves to
    // 1.
    EXPECT_EQ(p.current(), 2) << "a number past the list selects nothing";
    EXPECT_EQ(p.program.currentIndex(), 1);
}

}  // namespace
}  // namespace orvo
