// Start and hand-over latency of the GStreamer engine on short generated clips. Sound goes to a
// clock-synchronised fake sink unless ORVO_AUDIO_SINK names another, so no device is needed.
// Goal: from one track's end to the next track playing, through the playback controller in
// "REPEAT ALL", at most 50 ms when the next track is opened after the end (without the gapless
// hand-over, whose junction bench_gapless measures).
#include "engine/test_media.h"
#include "player/library/play_mode.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/playback/gst/gst_media_engine.h"
#include "player/playback/playback_controller.h"
#include "player/playback/random_source.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

using orvo::GstMediaEngine;
using orvo::MediaEngine;

struct Clips {
    orvo::test::TestMedia media;
    QString wav = media.tone(QStringLiteral("a.wav"), 1.0);
    QString mp3 = media.mp3(QStringLiteral("b.mp3"), 1.0);
    QString midi = media.midi(QStringLiteral("c.mid"), 1.0);
    QString shortWav = media.tone(QStringLiteral("d.wav"), 0.3);
    QString shortMp3 = media.mp3(QStringLiteral("e.mp3"), 0.3);
};

const Clips& clips() {
    static const Clips made;
    return made;
}

// Runs the event loop until `done` holds; false after 5 s.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;  // bounds each wait for events, so the time limit is checked
    wake.start(50);
    while (!done()) {
        if (clock.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// From open() and play() to the clip's first data reaching the sink (newStream: the clip is
// prepared, and it plays from then on). Arg: 0 WAV, 1 MP3, 2 MIDI, each opened in a running
// engine.
void BM_OpenAndPlayToFirstBuffer(benchmark::State& state) {
    const QString files[] = {clips().wav, clips().mp3, clips().midi};
    const char* names[] = {"wav", "mp3", "midi"};
    const QString& file = files[state.range(0)];
    GstMediaEngine engine;
    QElapsedTimer clock;
    double prepared = -1;
    QObject::connect(&engine, &MediaEngine::newStream, &engine,
                     [&] { prepared = static_cast<double>(clock.nsecsElapsed()) / 1e9; });
    engine.open(clips().wav);  // the pipeline exists and the outputs are chosen
    waitUntil([&] { return engine.durationSeconds() > 0; });
    for (auto _ : state) {
        prepared = -1;
        clock.start();
        engine.open(file);
        engine.play();
        if (!waitUntil([&] { return prepared >= 0; })) {
            state.SkipWithError("the clip was not prepared");
            break;
        }
        state.SetIterationTime(prepared);
    }
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_OpenAndPlayToFirstBuffer)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The same for the first clip of a new engine: the pipeline is made and the audio output chosen.
void BM_FirstOpenOfANewEngine(benchmark::State& state) {
    for (auto _ : state) {
        GstMediaEngine engine;
        QElapsedTimer clock;
        double prepared = -1;
        QObject::connect(&engine, &MediaEngine::newStream, &engine,
                         [&] { prepared = static_cast<double>(clock.nsecsElapsed()) / 1e9; });
        clock.start();
        engine.open(clips().wav);
        engine.play();
        if (!waitUntil([&] { return prepared >= 0; })) {
            state.SkipWithError("the clip was not prepared");
            break;
        }
        state.SetIterationTime(prepared);
    }
}
BENCHMARK(BM_FirstOpenOfANewEngine)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// An engine that offers no gapless hand-over: every next track is opened after the end.
class OpenAfterEndEngine : public GstMediaEngine {
public:
    bool canQueueNext() const override { return false; }
};

// From a track's endOfStream to the next track playing, driven by the real controller over two
// short files in "REPEAT ALL", each opened after the other's end. The iteration time is the later
// of play() on the next track and its first data reaching the sink; both are also reported as
// averages.
void BM_EndToNextTrackPlaying(benchmark::State& state) {
    orvo::TrackList tracks;
    orvo::ProgramList program;
    OpenAfterEndEngine engine;
    orvo::ClockSeededRandom random;
    orvo::PlaybackController controller(tracks, program, engine, random);
    tracks.append(QStringList{clips().shortWav, clips().shortMp3});
    controller.setPlayMode(orvo::kRepeatAll);

    QElapsedTimer sinceEnd;
    bool ended = false;
    double toPlay = -1;
    double toFirstBuffer = -1;
    const auto now = [&] { return static_cast<double>(sinceEnd.nsecsElapsed()) / 1e9; };
    QObject::connect(&engine, &MediaEngine::endOfStream, &engine, [&] {
        sinceEnd.start();
        ended = true;
    });
    QObject::connect(&engine, &MediaEngine::playStateChanged, &engine,
                     [&](MediaEngine::PlayState s) {
                         if (ended && toPlay < 0 && s == MediaEngine::Playing) {
                             toPlay = now();
                         }
                     });
    QObject::connect(&engine, &MediaEngine::newStream, &engine, [&] {
        if (ended && toFirstBuffer < 0) {
            toFirstBuffer = now();
        }
    });

    tracks.select(0);
    double playSum = 0;
    double bufferSum = 0;
    for (auto _ : state) {
        ended = false;
        toPlay = toFirstBuffer = -1;
        if (!waitUntil([&] { return toPlay >= 0 && toFirstBuffer >= 0; })) {
            state.SkipWithError("the next track did not start");
            break;
        }
        playSum += toPlay;
        bufferSum += toFirstBuffer;
        state.SetIterationTime(std::max(toPlay, toFirstBuffer));
    }
    state.counters["to_play_ms"] =
        benchmark::Counter(playSum * 1000, benchmark::Counter::kAvgIterations);
    state.counters["to_first_buffer_ms"] =
        benchmark::Counter(bufferSum * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EndToNextTrackPlaying)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("ORVO_AUDIO_SINK")) {
        qputenv("ORVO_AUDIO_SINK", "fakesink sync=true");
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
