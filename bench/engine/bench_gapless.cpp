// Gapless playback at the junction of two files. One continuous 440 Hz sine is cut at a frame
// that is not a zero crossing into two files, which the engine plays back to back (the second
// queued ahead of the first one's end) into a WAV capture, in real time. The capture is compared
// with the two files decoded apart and joined: frames added (or, negative, lost), the longest
// silence near the junction, and the largest break in the sine there against the joined
// files' own. Goal: WAV, FLAC and MP3 with LAME's encoder delay/padding header all sample-exact
// (0 frames added, no silence, no break beyond the material's own). decoded_vs_source_frames
// tells whether the decoder honours the encoder delay and padding (0: the decoded files are
// exactly as long as the two halves of the tone).
#include "engine/junction.h"
#include "engine/test_media.h"
#include "player/playback/gst/gst_media_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using orvo::GstMediaEngine;
using orvo::MediaEngine;

constexpr int kRate = 44100;
constexpr double kAmplitude = 0.5;
constexpr double kSeconds = 3.0;
constexpr qint64 kSplitFrame = kRate * 3 / 2 + 37;

std::map<std::string, orvo::test::Junction>& results() {
    static std::map<std::string, orvo::test::Junction> measured;
    return measured;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

orvo::test::Pcm readPcm(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? orvo::test::readWav(f.readAll()) : orvo::test::Pcm();
}

// Plays `first` then `second` through one engine into `capture`; false when it did not.
bool playBackToBack(const QString& first, const QString& second, const QString& capture) {
    const QByteArray saved = qgetenv("ORVO_AUDIO_SINK");
    qputenv("ORVO_AUDIO_SINK", QStringLiteral("tee name=t t. ! queue ! fakesink sync=true t. ! "
                                              "queue ! audioconvert ! audio/x-raw,format=S16LE ! "
                                              "wavenc ! filesink location=\"%1\"")
                                   .arg(capture)
                                   .toUtf8());
    bool played = false;
    {
        GstMediaEngine engine;
        QSignalSpy prepared(&engine, &MediaEngine::newStream);
        QSignalSpy started(&engine, &MediaEngine::queuedStarted);
        QSignalSpy ended(&engine, &MediaEngine::endOfStream);
        engine.cancelQueued();  // used with a queue from the first clip on
        engine.open(first);
        if (waitUntil([&] { return prepared.count() > 0; }, 5000)) {
            engine.queueNext(second);
            engine.play();
            if (waitUntil([&] { return started.count() > 0; }, 10000)) {
                engine.cancelQueued();  // nothing after the second file
                played = waitUntil([&] { return ended.count() > 0; }, 10000);
            }
        }
    }
    qputenv("ORVO_AUDIO_SINK", saved);
    return played;
}

void BM_GaplessJunction(benchmark::State& state, const char* extension) {
    orvo::test::TestMedia media;
    const QStringList parts = media.splitTone(
        QStringLiteral("tone"), QString::fromLatin1(extension), kSeconds, kSplitFrame, kAmplitude);
    const orvo::test::Pcm first = readPcm(media.decodeToWav(parts[0], QStringLiteral("1.dec.wav")));
    const orvo::test::Pcm second =
        readPcm(media.decodeToWav(parts[1], QStringLiteral("2.dec.wav")));
    orvo::test::Junction j;
    for (auto _ : state) {
        const QString capture = media.path(QStringLiteral("capture.wav"));
        if (!playBackToBack(parts[0], parts[1], capture)) {
            state.SkipWithError("the second file did not follow the first");
            return;
        }
        j = orvo::test::measureJunction(readPcm(capture), first, second, 440, kAmplitude);
    }
    // Encoder delay and padding honoured: the decoded files are as long as the cut tone.
    const qint64 total = static_cast<qint64>(kSeconds * kRate);
    state.counters["decoded_vs_source_frames"] = static_cast<double>(
        (first.frames() - kSplitFrame) + (second.frames() - (total - kSplitFrame)));
    state.counters["frames_added"] = static_cast<double>(j.framesAdded);
    state.counters["frames_differing"] = static_cast<double>(j.framesDiffering);
    state.counters["silence_ms"] = j.silenceMs;
    state.counters["jump_pct"] = j.jumpPercent;
    state.counters["own_jump_pct"] = j.ownJumpPercent;
    state.counters["largest_break_pct"] = j.largestBreakPercent;
    results()[extension] = j;
}
BENCHMARK_CAPTURE(BM_GaplessJunction, wav, "wav")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GaplessJunction, flac, "flac")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GaplessJunction, mp3, "mp3")->Iterations(1)->Unit(benchmark::kMillisecond);

void printTable() {
    std::printf("\n%-6s %13s %17s %11s %9s %13s %19s\n", "format", "frames added",
                "frames differing", "silence ms", "jump %", "own jump %",
                "largest break % (50 ms)");
    for (const auto& [format, j] : results()) {
        std::printf("%-6s %13lld %17lld %11.2f %9.4f %13.4f %19.4f\n", format.c_str(),
                    static_cast<long long>(j.framesAdded),
                    static_cast<long long>(j.framesDiffering), j.silenceMs, j.jumpPercent,
                    j.ownJumpPercent, j.largestBreakPercent);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    return 0;
}
