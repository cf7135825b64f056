/*
 * A media engine with no media behind it, driven by the fuzz targets. open keeps the name and
 * resets the position to 0 and the state to Stopped. play, pause, seek and setPosition change the
 * state or position directly. The duration is always 3600 seconds, and the display and clip
 * queries return zero or empty values.
 */
#pragma once

#include "player/playback/media_engine.h"

namespace orvo::fuzz {

// A media engine without media: the fuzz target sets its play state and position. Opening a
// file only remembers the name.
class ScriptedMediaEngine : public MediaEngine {
public:
    using MediaEngine::MediaEngine;

    void open(const QString& path) override {
        file_ = path;
        position_ = 0;
        state_ = Stopped;
    }
    QString fileName() const override { return file_; }
    void play() override { state_ = Playing; }
    void pause() override { state_ = Paused; }
    PlayState playState() const override { return state_; }
    double positionSeconds() const override { return position_; }
    double durationSeconds() const override { return 3600; }
    void seek(double seconds) override { position_ = seconds; }
    int volume() const override { return volume_; }
    void setVolume(int hundredthsOfDecibel) override { volume_ = hundredthsOfDecibel; }
    int displaySize() const override { return 0; }
    void setDisplaySize(int) override {}
    QSize naturalVideoSize() const override { return {}; }
    QString clipTitle() const override { return {}; }
    QString clipAuthor() const override { return {}; }

    // Only this setter emits playStateChanged. play and pause change the state silently, so a
    // target uses this setter when listeners must react.
    void setPlayState(PlayState state) {
        state_ = state;
        emit playStateChanged(state);
    }
    void setPosition(double seconds) { position_ = seconds; }

private:
    QString file_;
    PlayState state_ = Stopped;
    double position_ = 0;
    int volume_ = 0;
};

}  // namespace orvo::fuzz
