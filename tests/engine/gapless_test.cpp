// Gapless hand-over in the GStreamer engine: a queued file follows the current clip without a
// gap (checked on a capture of the output), and every way a hand-over can fall through ends the
// current clip as if nothing had been queued.
#include "engine/engine_probe.h"
#include "engine/junction.h"
#include "engine/test_media.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace orvo {
namespace {

using test::EngineProbe;
using test::expectEndOnTime;
using test::noise;
using test::TestMedia;

constexpr int kRate = 44100;
constexpr qint64 kFramesIn20Ms = kRate / 50;

// Sends the engine's sound into a WAV file while it lives; a clock-synchronised fake sink beside
// it keeps playback in real time.
class CapturedOutput {
public:
    explicit CapturedOutput(QString file) : file_(std::move(file)), saved_(qgetenv(kVariable)) {
        qputenv(kVariable, QStringLiteral("tee name=t t. ! queue ! fakesink sync=true t. ! queue ! "
                                          "audioconvert ! audio/x-raw,format=S16LE ! wavenc ! "
                                          "filesink location=\"%1\"")
                               .arg(file_)
                               .toUtf8());
    }
    ~CapturedOutput() { qputenv(kVariable, saved_); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    test::Pcm pcm() const { return readPcm(file_); }
    static test::Pcm readPcm(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? test::readWav(f.readAll()) : test::Pcm();
    }

private:
    static constexpr char kVariable[] = "ORVO_AUDIO_SINK";
    QString file_;
    QByteArray saved_;
};

// --- the junction -----------------------------------------------------------------------------

class GaplessJunction : public ::testing::TestWithParam<const char*> {};

TEST_P(GaplessJunction, TheQueuedFileFollowsWithoutAGap) {
    const QString extension = QString::fromLatin1(GetParam());
    TestMedia media;
    // One second and 37 frames: the cut is not at a zero crossing of the sine.
    const qint64 split = kRate + 37;
    const QStringList parts = media.splitTone(QStringLiteral("tone"), extension, 2.0, split);
    const QString captureFile = media.path(QStringLiteral("capture.wav"));
    {
        CapturedOutput output(captureFile);
        GstMediaEngine engine;
        EngineProbe probe(engine);
        QSignalSpy started(&engine, &MediaEngine::queuedStarted);
        ASSERT_TRUE(engine.canQueueNext());
        engine.cancelQueued();  // used with a queue from the first clip on
        ASSERT_TRUE(probe.openPrepared(parts[0]));
        engine.queueNext(parts[1]);
        probe.play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() > 0; }, 5000));
        engine.cancelQueued();  // nothing follows the second file
        EXPECT_EQ(engine.fileName(), parts[1]);
        EXPECT_EQ(probe.ended.count(), 0) << "the first clip's end is not reported";
        EXPECT_EQ(engine.playState(), MediaEngine::Playing);
        EXPECT_NEAR(engine.durationSeconds(), 1.0 - 37.0 / kRate, 0.06) << "the new file's";
        ASSERT_TRUE(probe.waitForEnd());
        expectEndOnTime(probe.endedAfterMs / 1000.0, 2.0);
        QTest::qWait(100);
        EXPECT_EQ(started.count(), 1);
        EXPECT_EQ(probe.ended.count(), 1);
        EXPECT_EQ(probe.errors.count(), 0);
    }
    const test::Pcm first =
        CapturedOutput::readPcm(media.decodeToWav(parts[0], QStringLiteral("first.decoded.wav")));
    const test::Pcm second =
        CapturedOutput::readPcm(media.decodeToWav(parts[1], QStringLiteral("second.decoded.wav")));
    const test::Pcm captured = CapturedOutput::readPcm(captureFile);
    ASSERT_GT(first.frames(), kRate / 2);
    ASSERT_GT(second.frames(), kRate / 2);
    const test::Junction j = test::measureJunction(captured, first, second, 440, 0.5);
    EXPECT_LT(std::abs(j.framesAdded), kFramesIn20Ms) << "frames added: " << j.framesAdded;
    EXPECT_LT(j.silenceMs, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Engine, GaplessJunction, ::testing::Values("wav", "flac", "mp3"),
                         [](const auto& info) { return std::string(info.param); });

// --- hand-overs that fall through -------------------------------------------------------------

struct FallThrough {
    const char* name;
    // Queues something after the first clip (and may take it back) once it plays.
    std::function<void(GstMediaEngine&, const TestMedia&, const QString& next)> act;
};

void PrintTo(const FallThrough& c, std::ostream* os) {
    *os << c.name;
}

class HandOverFallsThrough : public ::testing::TestWithParam<FallThrough> {};

TEST_P(HandOverFallsThrough, TheClipEndsOnTimeAsIfNothingWereQueued) {
    TestMedia media;
    const QString first = media.tone(QStringLiteral("first.wav"), 1.0);
    const QString next = media.tone(QStringLiteral("next.wav"), 0.5);
    {
        GstMediaEngine engine;
        EngineProbe probe(engine);
        QSignalSpy started(&engine, &MediaEngine::queuedStarted);
        engine.cancelQueued();
        ASSERT_TRUE(probe.openPrepared(first));
        probe.play();
        GetParam().act(engine, media, next);
        ASSERT_TRUE(probe.waitForEnd());
        expectEndOnTime(probe.endedAfterMs / 1000.0, 1.0);
        EXPECT_EQ(engine.fileName(), first);
        EXPECT_EQ(engine.playState(), MediaEngine::Stopped);
        QTest::qWait(200);
        EXPECT_EQ(started.count(), 0);
        EXPECT_EQ(probe.ended.count(), 1);
        EXPECT_EQ(probe.errors.count(), 0) << "the queued file's failure is not reported";

        // The engine goes on as usual.
        ASSERT_TRUE(probe.openPrepared(next));
        engine.cancelQueued();
        probe.play();
        ASSERT_TRUE(probe.waitForEnd(2));
        expectEndOnTime(probe.endedAfterMs / 1000.0, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, HandOverFallsThrough,
    ::testing::Values(FallThrough{"cancelled",
                                  [](GstMediaEngine& e, const TestMedia&, const QString& next) {
                                      e.queueNext(next);
                                      e.cancelQueued();
                                  }},
                      // A one-second clip is read to its end at once, so the file is handed over
                      // before the cancel comes.
                      FallThrough{"cancelled_after_hand_over",
                                  [](GstMediaEngine& e, const TestMedia&, const QString& next) {
                                      e.queueNext(next);
                                      QTest::qWait(400);
                                      e.cancelQueued();
                                  }},
                      FallThrough{"missing",
                                  [](GstMediaEngine& e, const TestMedia& m, const QString&) {
                                      e.queueNext(m.path(QStringLiteral("gone.wav")));
                                  }},
                      FallThrough{"undecodable",
                                  [](GstMediaEngine& e, const TestMedia& m, const QString&) {
                                      e.queueNext(
                                          m.write(QStringLiteral("noise.mp3"), noise(64 * 1024)));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a seek after the hand-over ---------------------------------------------------------------

TEST(Engine, ASeekAfterTheHandOverKeepsTheQueuedFile) {
    TestMedia media;
    const QString first = media.tone(QStringLiteral("first.wav"), 1.0);
    const QString next = media.tone(QStringLiteral("next.wav"), 0.5);
    GstMediaEngine engine;
    EngineProbe probe(engine);
    QSignalSpy started(&engine, &MediaEngine::queuedStarted);
    engine.cancelQueued();
    ASSERT_TRUE(probe.openPrepared(first));
    engine.queueNext(next);
    probe.play();
    QTest::qWait(400);  // read to its end and handed over
    QElapsedTimer sinceSeek;
    sinceSeek.start();
    engine.seek(0.2);
    EXPECT_EQ(engine.fileName(), first);
    EXPECT_NEAR(engine.positionSeconds(), 0.2, 0.05);
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() > 0; }, 5000));
    engine.cancelQueued();
    EXPECT_NEAR(sinceSeek.elapsed() / 1000.0, 0.8, 0.25) << "the rest of the first clip played";
    EXPECT_EQ(engine.fileName(), next);
    ASSERT_TRUE(probe.waitForEnd());
    EXPECT_EQ(probe.ended.count(), 1);
    EXPECT_EQ(probe.errors.count(), 0);
}

}  // namespace
}  // namespace orvo
