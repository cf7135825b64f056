#pragma once

#include "player/playback/media_engine.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace orvo::test {

// A media engine whose clock the test steps. Records every call in calls() ("open:/a.mp3",
// "play", "pause", "seek:12.5", "volume:-500", "display:2", "queue:/b.mp3", "cancel-queue");
// opening a file named in failingFiles raises errorOccurred after the current event, as a real
// engine does. Gapless hand-over is offered only when queueSupported is set; a queued file
// named in failingFiles is not handed over (the clip ends as if nothing were queued).
class FakeMediaEngine : public MediaEngine {
    Q_OBJECT

public:
    using MediaEngine::MediaEngine;

    void open(const QString& path) override;
    QString fileName() const override { return file_; }
    void play() override;
    void pause() override;
    PlayState playState() const override { return state_; }
    double positionSeconds() const override { return position_; }
    double durationSeconds() const override { return file_.isEmpty() ? 0 : duration_; }
    void seek(double seconds) override;
    int volume() const override { return volume_; }
    void setVolume(int v) override;
    int displaySize() const override { return displaySize_; }
    void setDisplaySize(int size) override;
    QSize naturalVideoSize() const override { return videoSize_; }
    QString clipTitle() const override { return title_; }
    QString clipAuthor() const override { return author_; }
    bool canQueueNext() const override { return queueSupported; }
    void queueNext(const QString& path) override;
    void cancelQueued() override;

    // Test controls.
    // Moves the clock forward while playing; at the clip's end the queued file takes over
    // (queuedStarted, then newStream; the time beyond the end is played of it), or else the
    // engine stops and raises endOfStream once.
    void advance(double seconds);
    // Sets the position without a position-change event (as playing does).
    void setPosition(double seconds) { position_ = seconds; }
    void setDuration(double seconds) { duration_ = seconds; }
    void setClipInfo(const QString& title, const QString& author);
    void setVideoSize(QSize size) { videoSize_ = size; }
    QSet<QString> failingFiles;
    bool queueSupported = false;
    const QString& queued() const { return queued_; }
    QStringList& calls() { return calls_; }
    QStringList opened() const;  // the files passed to open(), in order

private:
    void setState(PlayState state);

    QStringList calls_;
    QString file_;
    QString queued_;
    PlayState state_ = Stopped;
    double position_ = 0;
    double duration_ = 200;
    int volume_ = 0;
    int displaySize_ = 0;
    QSize videoSize_;
    QString title_, author_;
    bool ended_ = false;
};

}  // namespace orvo::test
