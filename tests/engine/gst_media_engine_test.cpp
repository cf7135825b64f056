/*
 * Tests the GStreamer engine end to end on generated clips. The cases cover playing each format
 * with its length, position and a single timely end, seeking before preparation, while playing and
 * after the end, opening again and closing, a stale end from a closed clip, files that cannot be
 * played, tags, volume measured on a WAV capture, and the size and pictures of video clips. Each
 * test builds its files with TestMedia, drives a real GstMediaEngine and watches it through an
 * EngineProbe. The probe's spies count signals, and its clock, restarted by probe.play(), times
 * the end. The tests that call capturedRms save ORVO_AUDIO_SINK first and put it back afterwards.
 */
#include "engine/engine_probe.h"
#include "engine/test_media.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace orvo {
namespace {

using test::EngineProbe;
using test::expectEndOnTime;
using test::noise;
using test::TestMedia;

// --- playing clips of each kind ---------------------------------------------------------------

struct ClipCase {
    const char* name;
    // Builds the clip inside the test's TestMedia and returns its path.
    std::function<QString(const TestMedia&)> make;
    double duration;   // expected length in seconds
    double tolerance;  // of the reported length
};

// Lets gtest print a case by its name instead of dumping the struct, which holds a std::function.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaysClip : public ::testing::TestWithParam<ClipCase> {};

// The 200 ms wait while paused shows the position does not move before play(). After 500 ms of
// playing, the position must match the wall clock within 0.1 s.
TEST_P(PlaysClip, ReportsLengthPositionAndOneTimelyEnd) {
    const ClipCase& clip = GetParam();
    TestMedia media;
    const QString path = clip.make(media);
    GstMediaEngine engine;
    EngineProbe probe(engine);

    ASSERT_TRUE(probe.openPrepared(path)) << "errors: " << probe.errors.count();
    EXPECT_EQ(engine.fileName(), path);
    EXPECT_EQ(engine.playState(), MediaEngine::Paused) << "opening never starts playback";
    EXPECT_NEAR(engine.durationSeconds(), clip.duration, clip.tolerance);
    // Compared exactly, not within a tolerance: a freshly prepared clip sits at zero.
    EXPECT_EQ(engine.positionSeconds(), 0);
    EXPECT_TRUE(engine.naturalVideoSize().isEmpty()) << "a clip without pictures";
    QTest::qWait(200);
    EXPECT_EQ(engine.positionSeconds(), 0) << "still paused";

    probe.play();
    EXPECT_EQ(engine.playState(), MediaEngine::Playing);
    QTest::qWait(500);
    const double position = engine.positionSeconds();
    // secondsSincePlay() counts from the probe's clock, which starts just before engine.play().
    EXPECT_NEAR(position, probe.secondsSincePlay(), 0.1) << "the position follows the clock";
    EXPECT_GT(position, 0.3);

    // The end is timed against the engine's own length, read while playing, rather than
    // clip.duration. An mp3 may report up to 0.06 s off.
    const double duration = engine.durationSeconds();
    ASSERT_TRUE(probe.waitForEnd());
    expectEndOnTime(probe.endedAfterMs / 1000.0, duration);
    EXPECT_EQ(engine.playState(), MediaEngine::Stopped);
    // Once stopped at the end, the position equals the reported length exactly.
    EXPECT_EQ(engine.positionSeconds(), engine.durationSeconds());
    // The extra 300 ms lets a second, late end be counted before the check for exactly one.
    QTest::qWait(300);
    EXPECT_EQ(probe.ended.count(), 1);
    EXPECT_EQ(probe.errors.count(), 0);
}

// Each case's name becomes the test-name suffix, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Engine, PlaysClip,
    ::testing::Values(
        // The name holds what a URI must escape.
        ClipCase{
            "wav",
            [](const TestMedia& m) { return m.tone(QStringLiteral("a #1 ?x=%41 曲.wav"), 1.0); },
            1.0, 0.01},
        ClipCase{"mp3", [](const TestMedia& m) { return m.mp3(QStringLiteral("b.mp3"), 1.0); }, 1.0,
                 0.06},
        ClipCase{"flac", [](const TestMedia& m) { return m.tone(QStringLiteral("c.flac"), 1.0); },
                 1.0, 0.01},
        ClipCase{"ogg", [](const TestMedia& m) { return m.tone(QStringLiteral("d.ogg"), 1.0); },
                 1.0, 0.03},
        ClipCase{"mid", [](const TestMedia& m) { return m.midi(QStringLiteral("e.mid"), 1.5); },
                 1.5, 0.05},
        ClipCase{"rmi",
                 [](const TestMedia& m) { return m.midi(QStringLiteral("f.rmi"), 1.0, true); }, 1.0,
                 0.05}),
    [](const auto& info) { return std::string(info.param.name); });

// --- seeking ----------------------------------------------------------------------------------

class Seeks : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Seeks, BeforePreparationWhilePlayingAndAfterTheEnd) {
    TestMedia media;
    const QString path = GetParam().make(media);
    GstMediaEngine engine;
    EngineProbe probe(engine);

    engine.open(path);
    engine.seek(1.0);  // before the clip is prepared
    // positionChanged is counted right after seek(), with no wait, so it is emitted at once even
    // before preparation. Its second argument is the target.
    ASSERT_EQ(probe.moves.count(), 1);
    EXPECT_EQ(probe.moves.at(0).at(1).toDouble(), 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.streams.count() > 0; }, 5000));
    // Leaves 100 ms after preparation for the pending seek to take effect before the position is
    // read.
    QTest::qWait(100);
    EXPECT_NEAR(engine.positionSeconds(), 1.0, 0.02);

    probe.play();
    QTest::qWait(200);
    const double before = engine.positionSeconds();
    // After 200 ms of playing from the pending seek, the position should be about 1.2 s.
    EXPECT_NEAR(before, 1.0 + probe.secondsSincePlay(), 0.1);
    QElapsedTimer sinceSeek;
    sinceSeek.start();
    engine.seek(2.5);
    ASSERT_EQ(probe.moves.count(), 2);
    // The first argument of the second move is the position just before the seek, so it must match
    // `before`.
    EXPECT_NEAR(probe.moves.at(1).at(0).toDouble(), before, 0.05);
    EXPECT_EQ(probe.moves.at(1).at(1).toDouble(), 2.5);
    EXPECT_NEAR(engine.positionSeconds(), 2.5, 0.05);
    ASSERT_TRUE(probe.waitForEnd());
    // Timed from the seek, not from play(). For the 3 s wav, 3.0 − 2.5 gives an expected 0.5 s,
    // allowed 0.1 s early or 0.3 s late.
    expectEndOnTime(sinceSeek.elapsed() / 1000.0, engine.durationSeconds() - 2.5);

    // A seek after the end leaves the clip paused at the new place, for example 2.7 s of a 3 s
    // clip. It must not report a second end.
    engine.seek(engine.durationSeconds() - 0.3);  // after the end: paused there
    EXPECT_EQ(engine.playState(), MediaEngine::Paused);
    QTest::qWait(200);  // prepared at the new place, so the end is timed from play() alone
    EXPECT_EQ(probe.ended.count(), 1);
    probe.play();
    ASSERT_TRUE(probe.waitForEnd(2));
    // probe.play() restarted the clock, so 0.3 s is the time left from 2.7 s in a 3 s clip.
    expectEndOnTime(probe.endedAfterMs / 1000.0, 0.3);
    EXPECT_EQ(probe.errors.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Seeks,
    ::testing::Values(
        ClipCase{"wav", [](const TestMedia& m) { return m.tone(QStringLiteral("a.wav"), 3.0); },
                 3.0, 0.01},
        ClipCase{"mp3", [](const TestMedia& m) { return m.mp3(QStringLiteral("b.mp3"), 3.0); }, 3.0,
                 0.06},
        ClipCase{"mid", [](const TestMedia& m) { return m.midi(QStringLiteral("c.mid"), 3.0); },
                 3.0, 0.05}),
    [](const auto& info) { return std::string(info.param.name); });

// --- opening again, closing, and a previous clip's end ----------------------------------------

TEST(Engine, OpeningAgainOrPlayingAfterTheEndStartsOverAndTheEmptyNameCloses) {
    TestMedia media;
    const QString path = media.tone(QStringLiteral("a.wav"), 1.0);
    GstMediaEngine engine;
    EngineProbe probe(engine);
    ASSERT_TRUE(probe.openPrepared(path));
    probe.play();
    QTest::qWait(400);

    // Reopening the same path 400 ms into playback must prepare it again: streams must grow past
    // its earlier count.
    ASSERT_TRUE(probe.openPrepared(path));
    EXPECT_EQ(engine.playState(), MediaEngine::Paused);
    EXPECT_EQ(engine.positionSeconds(), 0);
    probe.play();
    ASSERT_TRUE(probe.waitForEnd());
    expectEndOnTime(probe.endedAfterMs / 1000.0, 1.0);  // the whole clip again

    // play() after the end starts over, so the second end comes a whole second after this call.
    probe.play();
    EXPECT_EQ(engine.playState(), MediaEngine::Playing);
    ASSERT_TRUE(probe.waitForEnd(2));
    expectEndOnTime(probe.endedAfterMs / 1000.0, 1.0);  // from the beginning

    // The empty name closes the clip. The state becomes Stopped, length and position are zero, and
    // play() then stays Stopped.
    engine.open(QString());
    EXPECT_EQ(engine.fileName(), QString());
    EXPECT_EQ(engine.playState(), MediaEngine::Stopped);
    EXPECT_EQ(engine.durationSeconds(), 0);
    EXPECT_EQ(engine.positionSeconds(), 0);
    engine.play();
    EXPECT_EQ(engine.playState(), MediaEngine::Stopped);
}

TEST(Engine, TheEndOfAClipClosedBeforeItsEndArrivedNeverEndsTheNextClip) {
    TestMedia media;
    const QString first = media.tone(QStringLiteral("a.wav"), 0.5);
    const QString second = media.tone(QStringLiteral("b.wav"), 1.0);
    GstMediaEngine engine;
    EngineProbe probe(engine);
    ASSERT_TRUE(probe.openPrepared(first));
    // engine.play() is called directly, so the probe's clock is first started for the second clip.
    engine.play();
    // The window thread is busy past the first clip's end: its end is posted but not handled.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    // The first clip's end is still queued in the event loop when the second clip opens. The
    // checks below require that stale end to be dropped rather than reported.
    engine.open(second);
    // At least 2, because the first open already produced one newStream.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.streams.count() >= 2; }, 5000));
    probe.play();
    // 600 ms into the 1 s second clip, no end is due yet, so any end counted here came from the
    // first clip.
    QTest::qWait(600);
    EXPECT_EQ(probe.ended.count(), 0) << "the first clip's end was taken for the second's";
    ASSERT_TRUE(probe.waitForEnd());
    expectEndOnTime(probe.endedAfterMs / 1000.0, 1.0);
    // Another 200 ms catches a duplicate end after the real one.
    QTest::qWait(200);
    EXPECT_EQ(probe.ended.count(), 1);
}

// --- files that cannot be played --------------------------------------------------------------

struct BadFile {
    const char* name;
    std::function<QString(const TestMedia&)> make;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class RejectsFile : public ::testing::TestWithParam<BadFile> {};

// The bad file is opened and played without waiting for preparation. It must give exactly one
// error with non-empty text, a Stopped state and an unchanged fileName. A later play() must not
// start it. A good file then plays to its end with no further error.
TEST_P(RejectsFile, WithOneErrorAndPlaysTheNextFile) {
    TestMedia media;
    const QString bad = GetParam().make(media);
    const QString good = media.tone(QStringLiteral("good.wav"), 0.5);
    GstMediaEngine engine;
    EngineProbe probe(engine);

    engine.open(bad);
    engine.play();
    ASSERT_TRUE(probe.waitForError());
    // The first argument of errorOccurred is the message text.
    EXPECT_FALSE(probe.errors.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(engine.playState(), MediaEngine::Stopped);
    EXPECT_EQ(engine.fileName(), bad);
    engine.play();
    EXPECT_EQ(engine.playState(), MediaEngine::Stopped) << "a failed clip does not start";
    // Waits 300 ms so a repeated error or a spurious end would show in the counts.
    QTest::qWait(300);
    EXPECT_EQ(probe.errors.count(), 1);
    EXPECT_EQ(probe.ended.count(), 0);

    ASSERT_TRUE(probe.openPrepared(good));
    probe.play();
    ASSERT_TRUE(probe.waitForEnd());
    // Still one error: the good clip adds none.
    EXPECT_EQ(probe.errors.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, RejectsFile,
    ::testing::Values(
        BadFile{"missing", [](const TestMedia& m) { return m.path(QStringLiteral("gone.mp3")); }},
        BadFile{"noise",
                [](const TestMedia& m) {
                    return m.write(QStringLiteral("noise.mp3"), noise(64 * 1024));
                }},
        BadFile{"empty", [](const TestMedia& m) { return m.write(QStringLiteral("e.wav"), {}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- tags -------------------------------------------------------------------------------------

TEST(Engine, ReadsTitleAndAuthorAndForgetsThemOnOpen) {
    // One engine opens all three clips in turn. The untagged WAV between the two tagged MP3s
    // checks that each open clears the previous clip's title and author.
    TestMedia media;
    // "さくら" in Shift-JIS, as tags written on Japanese Windows hold it.
    const QByteArray sakuraShiftJis = QByteArray::fromHex("82b382ad82e7");
    struct Case {
        QString path;
        QString title;
        QString author;
    };
    // An ID3v2 tag with Unicode text, a WAV with no tags, and an ID3v1 tag whose title bytes are
    // Shift-JIS but must be reported as the Japanese text.
    const Case cases[] = {
        {media.mp3(QStringLiteral("v2.mp3"), 0.5,
                   test::id3v2Tag(QStringLiteral("夜の歌 #1"), QStringLiteral("山田 花子"))),
         QStringLiteral("夜の歌 #1"), QStringLiteral("山田 花子")},
        {media.tone(QStringLiteral("plain.wav"), 0.5), QString(), QString()},
        {media.mp3(QStringLiteral("v1.mp3"), 0.5, {},
                   test::id3v1Tag(sakuraShiftJis, QByteArrayLiteral("Band"))),
         QStringLiteral("さくら"), QStringLiteral("Band")},
    };
    GstMediaEngine engine;
    EngineProbe probe(engine);
    for (const Case& c : cases) {
        ASSERT_TRUE(probe.openPrepared(c.path)) << c.path.toStdString();
        QTest::qWait(50);  // tags of a decoder may follow the preparation
        // Compared as std::string so gtest prints the differing values readably.
        EXPECT_EQ(engine.clipTitle().toStdString(), c.title.toStdString());
        EXPECT_EQ(engine.clipAuthor().toStdString(), c.author.toStdString());
    }
}

// --- volume -----------------------------------------------------------------------------------

// Plays `clip` into a WAV capture at `volume` and returns the capture's RMS. The volume is set
// before the first open and must survive a second one.
double capturedRms(const TestMedia& media, const QString& clip, int volume) {
    // Each volume gets its own capture file, so the two runs in one test do not write over each
    // other.
    const QString capture = media.path(QStringLiteral("capture%1.wav").arg(volume));
    // The sink is chosen before the engine in the block below is constructed.
    qputenv("ORVO_AUDIO_SINK",
            QStringLiteral("audioconvert ! audio/x-raw,format=S16LE ! wavenc ! filesink "
                           "location=\"%1\"")
                .arg(capture)
                .toUtf8());
    {
        GstMediaEngine engine;
        EngineProbe probe(engine);
        // The volume is set before any open. A different clip is opened first, then the measured
        // one, so the setting must survive a second open.
        engine.setVolume(volume);
        // The result is ignored. Only the second open must succeed.
        probe.openPrepared(media.tone(QStringLiteral("other.wav"), 0.2, 0.9));
        if (!probe.openPrepared(clip)) {
            // -1 marks a failure, which the callers' range checks then reject.
            return -1;
        }
        EXPECT_EQ(engine.volume(), volume);
        engine.play();
        if (!probe.waitForEnd()) {
            return -1;
        }
    }
    // The capture is read only after the engine's block has ended.
    QFile f(capture);
    return f.open(QIODevice::ReadOnly) ? test::wavRms(f.readAll()) : -1;
}

// -600 hundredths of a decibel is −6 dB, so the amplitude ratio is 10^(−600/2000) = 10^−0.3 ≈
// 0.501. It is checked within 0.01.
TEST(Engine, VolumeIsHundredthsOfADecibel) {
    TestMedia media;
    const QString clip = media.tone(QStringLiteral("tone.wav"), 0.5);
    // Saved here and restored once both captures are done, so later tests see the earlier sink.
    const QByteArray sink = qgetenv("ORVO_AUDIO_SINK");
    const double full = capturedRms(media, clip, 0);
    const double lowered = capturedRms(media, clip, -600);
    qputenv("ORVO_AUDIO_SINK", sink);
    ASSERT_GT(full, 1000);
    EXPECT_NEAR(lowered / full, std::pow(10.0, -600 / 2000.0), 0.01);

    GstMediaEngine engine;
    // Values outside the range are clamped to kMinVolume and kMaxVolume rather than rejected.
    engine.setVolume(-5000);
    EXPECT_EQ(engine.volume(), MediaEngine::kMinVolume);
    engine.setVolume(100);
    EXPECT_EQ(engine.volume(), MediaEngine::kMaxVolume);
}

TEST(Engine, MidiIsSynthesisedWithTheGeneralMidiSoundFont) {
    TestMedia media;
    const QByteArray sink = qgetenv("ORVO_AUDIO_SINK");
    const double rms = capturedRms(media, media.midi(QStringLiteral("a.mid"), 0.5), 0);
    qputenv("ORVO_AUDIO_SINK", sink);
    // An RMS above 50 at full volume means the MIDI file produced audible sound.
    EXPECT_GT(rms, 50) << "silence: no sound font found";
}

// --- video ------------------------------------------------------------------------------------

TEST(Engine, VideoClipsReportTheirDisplaySizeAndDeliverPictures) {
    // Without an override, the engine's own picture sink is used, and that is what emits
    // frameReady.
    qunsetenv("ORVO_VIDEO_SINK");  // the engine's own picture sink
    TestMedia media;
    struct Case {
        QString path;
        QSize stored;
        QSize display;
    };
    // The second clip is stored at 320x240 but carries the extra arguments 2, 1, and is expected
    // to display twice as wide.
    const Case cases[] = {
        {media.video(QStringLiteral("square.ogv"), 1.0, QSize(320, 240)), QSize(320, 240),
         QSize(320, 240)},
        {media.video(QStringLiteral("wide.ogv"), 1.0, QSize(320, 240), 2, 1), QSize(320, 240),
         QSize(640, 240)},
    };
    GstMediaEngine engine;
    EngineProbe probe(engine);
    for (const Case& c : cases) {
        ASSERT_TRUE(probe.openPrepared(c.path)) << c.path.toStdString();
        // naturalVideoSize() is the display size, which differs from the stored size for the wide
        // clip.
        EXPECT_EQ(engine.naturalVideoSize(), c.display);
        // Cleared so the count of three frames and the last frame belong to this clip.
        probe.frames.clear();
        probe.play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.frames.count() >= 3; }, 3000));
        // Each frame arrives as a QImage in argument 0, at the stored size rather than the display
        // size.
        const auto frame = probe.frames.last().at(0).value<QImage>();
        EXPECT_EQ(frame.size(), c.stored);
        // Pixels near the left and right edges of one row must differ.
        EXPECT_NE(frame.pixel(10, 10), frame.pixel(frame.width() - 10, 10)) << "colour bars";
    }
    // Waits for the end of the last clip opened, timed from its own play().
    ASSERT_TRUE(probe.waitForEnd());
    expectEndOnTime(probe.endedAfterMs / 1000.0, 1.0);

    // Opening an audio clip after a video clip empties the natural video size.
    ASSERT_TRUE(probe.openPrepared(media.tone(QStringLiteral("a.wav"), 0.5)));
    EXPECT_TRUE(engine.naturalVideoSize().isEmpty());
    engine.setDisplaySize(MediaEngine::DoubleSize);
    // The out-of-range value 7 is ignored, and the earlier DoubleSize stays.
    engine.setDisplaySize(7);
    EXPECT_EQ(engine.displaySize(), MediaEngine::DoubleSize);
}

}  // namespace
}  // namespace orvo
