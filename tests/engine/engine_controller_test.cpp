// The real engine under the real playback controller: the engine's events and states are what
// the controller's transport and next-track logic expect.
#include "engine/engine_probe.h"
#include "engine/test_media.h"
#include "fakes/fixed_random.h"
#include "player/library/play_mode.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/playback/playback_controller.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

// Two half-second files played under REPEAT ALL must open 1, 2, then 1 again. Each next track is
// handed over through queuedStarted with no Stopped state in between, and each track's end is
// reported through trackEnded.
TEST(EngineUnderController, RepeatAllPlaysOnWithoutAGapAndPlayPauseWorksAtOnce) {
    test::TestMedia media;
    const QStringList paths = {media.tone(QStringLiteral("1.wav"), 0.5),
                               media.mp3(QStringLiteral("2.mp3"), 0.5)};
    TrackList tracks;
    ProgramList program;
    GstMediaEngine engine;
    test::FixedRandom random;
    PlaybackController controller(tracks, program, engine, random);
    tracks.append(paths);
    controller.setPlayMode(kRepeatAll);
    QStringList opened;
    QObject::connect(&controller, &PlaybackController::trackOpened, &controller,
                     [&](const TrackSelection& s) { opened << s.path; });
    QList<MediaEngine::PlayState> states;
    QObject::connect(&engine, &MediaEngine::playStateChanged, &engine,
                     [&](MediaEngine::PlayState state) { states << state; });
    QSignalSpy ended(&controller, &PlaybackController::trackEnded);
    QSignalSpy failed(&controller, &PlaybackController::trackFailed);
    QSignalSpy handedOver(&engine, &MediaEngine::queuedStarted);

    tracks.select(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() >= 3; }, 5000));
    EXPECT_EQ(opened, (QStringList{paths[0], paths[1], paths[0]}));
    EXPECT_EQ(handedOver.count(), 2) << "each next track was handed over";
    EXPECT_EQ(ended.count(), 2);
    EXPECT_EQ(tracks.currentIndex(), 0);
    EXPECT_EQ(engine.fileName(), paths[0]);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_FALSE(states.contains(MediaEngine::Stopped)) << "playback never stopped in between";

    // Pausing takes effect at once: over 300 ms the position moves less than 0.02 s, and no
    // further end is reported. The second playPause resumes.
    controller.playPause();
    EXPECT_EQ(engine.playState(), MediaEngine::Paused);
    const double position = engine.positionSeconds();
    QTest::qWait(300);
    EXPECT_NEAR(engine.positionSeconds(), position, 0.02);
    EXPECT_EQ(ended.count(), 2);
    controller.playPause();
    EXPECT_EQ(engine.playState(), MediaEngine::Playing);
}

// The first file lasts a second, so switching to REPEAT 1 after 400 ms comes before its end, while
// the second file is already handed over. When the first track ends, the controller must still
// choose track 0 again.
TEST(EngineUnderController, AModeChangeBeforeTheEndIsFollowed) {
    test::TestMedia media;
    const QStringList paths = {media.tone(QStringLiteral("1.wav"), 1.0),
                               media.tone(QStringLiteral("2.wav"), 0.5),
                               media.tone(QStringLiteral("3.wav"), 0.5)};
    TrackList tracks;
    ProgramList program;
    GstMediaEngine engine;
    test::FixedRandom random;
    PlaybackController controller(tracks, program, engine, random);
    tracks.append(paths);
    controller.setPlayMode(kRepeatAll);
    QSignalSpy ended(&controller, &PlaybackController::trackEnded);
    tracks.select(0);
    QTest::qWait(400);  // the first file has been read to its end and the second handed over
    controller.setPlayMode(kRepeatOne);
    // Waits up to 3 s for the first end, then gives the replay 100 ms to start before checking
    // that it is playing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() > 0; }, 3000));
    QTest::qWait(100);
    EXPECT_EQ(tracks.currentIndex(), 0) << "REPEAT 1 chose the same track again";
    EXPECT_EQ(engine.fileName(), paths[0]);
    EXPECT_EQ(engine.playState(), MediaEngine::Playing);
}

}  // namespace
}  // namespace orvo
