#pragma once

#include "fakes/fake_media_engine.h"
#include "fakes/fixed_random.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/playback/playback_controller.h"

#include <QCoreApplication>

namespace orvo::test {

// A controller over a track list, a program list, the fake engine and a fixed generator.
struct PlayerFixture {
    explicit PlayerFixture(QStringList paths, std::vector<double> randoms = {})
        : random(std::move(randoms)), controller(tracks, program, engine, random) {
        tracks.append(paths);
    }
    // Lets the deferred start, engine errors and next-track work run, as the event loop would
    // (each step may post the next one).
    void settle() {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
    }
    int current() const { return tracks.currentIndex(); }
    // Selects a track as the user would and lets it start.
    void play(int index) {
        tracks.select(index);
        settle();
    }
    // Plays the current track to its end and lets the next one be chosen.
    void finishTrack() {
        engine.advance(engine.durationSeconds() + 1);
        settle();
    }

    TrackList tracks;
    ProgramList program;
    FakeMediaEngine engine;
    FixedRandom random;
    PlaybackController controller;
};

inline QStringList numberedTracks(int count, const QString& folder = QStringLiteral("/m/A")) {
    QStringList paths;
    for (int i = 1; i <= count; ++i) {
        paths << QStringLiteral("%1/%2.mp3").arg(folder).arg(i);
    }
    return paths;
}

}  // namespace orvo::test
