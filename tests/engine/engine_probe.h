#pragma once

#include "player/playback/gst/gst_media_engine.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace orvo::test {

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
