#pragma once

#include <QObject>
#include <QSize>
#include <QString>

namespace orvo {

// What the player needs of a media engine. The GStreamer engine implements it for real; tests
// use a fake whose clock they step. All calls and signals happen on the Qt (window) thread.
//
// Contract:
// - open() loads a file paused at its beginning; it never starts playback. The empty name
//   closes. Opening the same file again rewinds it. A file that cannot be opened or decoded is
//   reported through errorOccurred(), possibly after open() has returned.
// - endOfStream() is raised once per opened clip when it plays to its end.
// - seek() raises positionChanged(); playing does not.
// - Volume is in hundredths of a decibel, -3000 (quietest) to 0 (full).
// - Gapless hand-over: an engine that canQueueNext() takes the file to play after the current
//   clip ahead of its end. When the current clip ends, the queued file starts without a gap and
//   queuedStarted() is raised instead of endOfStream(); from then on fileName(), the duration,
//   the position, the clip's tags and video size are the new file's, and newStream() follows
//   as after an open. Callers therefore take the current file from fileName(), not from what
//   they last opened. The hand-over is best effort: when the engine cannot make it (the file is
//   missing or fails to open, it was queued too late, the clip has pictures), the current clip
//   ends with endOfStream() as if nothing had been queued, and no error is raised for the
//   queued file. A caller that queues says for every clip, as soon as it plays, what follows
//   it (queueNext(), or cancelQueued() for nothing): an engine may wait for that choice.
class MediaEngine : public QObject {
    Q_OBJECT

public:
    enum PlayState { Stopped = 0, Paused = 1, Playing = 2 };
    enum DisplaySize { DefaultSize = 0, HalfSize = 1, DoubleSize = 2, FullScreen = 3 };
    static constexpr int kMinVolume = -3000;
    static constexpr int kMaxVolume = 0;

    using QObject::QObject;

    virtual void open(const QString& path) = 0;
    virtual QString fileName() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual PlayState playState() const = 0;
    virtual double positionSeconds() const = 0;
    virtual double durationSeconds() const = 0;
    virtual void seek(double seconds) = 0;
    virtual int volume() const = 0;
    virtual void setVolume(int hundredthsOfDecibel) = 0;
    virtual int displaySize() const = 0;
    virtual void setDisplaySize(int size) = 0;
    // Empty for a clip without a video stream.
    virtual QSize naturalVideoSize() const = 0;
    virtual QString clipTitle() const = 0;
    virtual QString clipAuthor() const = 0;

    // Gapless hand-over (see the contract above); an engine without it ignores the calls.
    virtual bool canQueueNext() const { return false; }
    // Queues the file to start right after the current clip, replacing any queued before.
    // open() drops it; the empty name is cancelQueued().
    virtual void queueNext(const QString& path) { Q_UNUSED(path); }
    // Drops the queued file: the current clip ends with endOfStream(), also when the hand-over
    // had already been prepared.
    virtual void cancelQueued() {}

signals:
    void endOfStream();
    // The queued file has taken over from the clip that ended (which raises no endOfStream).
    void queuedStarted();
    void newStream();
    void positionChanged(double oldSeconds, double newSeconds);
    // Playing, paused or stopped changed (by a call or by the clip ending).
    void playStateChanged(orvo::MediaEngine::PlayState state);
    void errorOccurred(const QString& message);
};

}  // namespace orvo
