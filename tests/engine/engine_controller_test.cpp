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

TEST(EngineUnderController, RepeatAllPlaysOnThroughTheListAndPlayPauseWorksAtOnce) {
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
    QStringList started;
    QObject::connect(&engine, &MediaEngine::playStateChanged, &engine,
                     [&](MediaEngine::PlayState state) {
                         if (state == MediaEngine::Playing) {
                             started << engine.fileName();
                         }
                     });
    QSignalSpy ended(&controller, &PlaybackController::trackEnded);
    QSignalSpy failed(&controller, &PlaybackController::trackFailed);

    tracks.select(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.size() >= 3; }, 5000));
    EXPECT_EQ(started, (QStringList{paths[0], paths[1], paths[0]}));
    EXPECT_EQ(ended.count(), 2);
    EXPECT_EQ(failed.count(), 0);

    controller.playPause();
    EXPECT_EQ(engine.playState(), MediaEngine::Paused);
    const double position = engine.positionSeconds();
    QTest::qWait(300);
    EXPECT_NEAR(engine.positionSeconds(), position, 0.02);
    EXPECT_EQ(ended.count(), 2);
    controller.playPause();
    EXPECT_EQ(engine.playState(), MediaEngine::Playing);
}

}  // namespace
}  // namespace orvo
