#pragma once

#include "player/playback/gst/gst_media_engine.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orvo::test {

// An end is never early by more than this; it may be later by the scheduling of a loaded
// machine (typically it comes within 20 ms).
constexpr double kEarlySeconds = 0.1;
constexpr double kLateSeconds = 0.3;

// Checks the time from play() (or a seek) to the end against the time left to play.
inline void expectEndOnTime(double measuredSeconds, double expectedSeconds) {
    EXPECT_GE(measuredSeconds, expectedSeconds - kEarlySeconds) << "the end came early";
    EXPECT_LE(measuredSeconds, expectedSeconds + kLateSeconds) << "the end came late";
}

// `size` bytes that are no media format, the same every run.
inline QByteArray noise(int size) {
    QByteArray bytes(size, '\0');
    quint32 state = 2463534242u;  // xorshift
    for (char& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<char>(state & 0xff);
    }
    return bytes;
}

// Watches a real engine's signals and times its end of stream.
struct EngineProbe {
    explicit EngineProbe(GstMediaEngine& e)
        : engine(e),
          ended(&e, &MediaEngine::endOfStream),
          streams(&e, &MediaEngine::newStream),
          errors(&e, &MediaEngine::errorOccurred),
          moves(&e, &MediaEngine::positionChanged),
          frames(&e, &GstMediaEngine::frameReady) {
        QObject::connect(&e, &MediaEngine::endOfStream, &e,
                         [this] { endedAfterMs = clock.isValid() ? clock.elapsed() : -1; });
    }

    // Opens a clip and waits until it is prepared; false when it is not within 5 s.
    bool openPrepared(const QString& path) {
        const auto before = streams.count();
        engine.open(path);
        return QTest::qWaitFor([&] { return streams.count() > before; }, 5000);
    }
    // Starts playing and the clock that endedAfterMs is measured with.
    void play() {
        clock.start();
        engine.play();
    }
    double secondsSincePlay() const { return static_cast<double>(clock.elapsed()) / 1000.0; }
    bool waitForEnd(int count = 1, int timeoutMs = 6000) {
        return QTest::qWaitFor([&] { return ended.count() >= count; }, timeoutMs);
    }
    bool waitForError(int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return errors.count() > 0; }, timeoutMs);
    }

    GstMediaEngine& engine;
    QSignalSpy ended;
    QSignalSpy streams;
    QSignalSpy errors;
    QSignalSpy moves;
    QSignalSpy frames;
    QElapsedTimer clock;
    qint64 endedAfterMs = -1;  // from play() to the last end of stream
};

}  // namespace orvo::test
