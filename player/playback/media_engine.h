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
// - The next file can later be queued ahead of the end for gapless playback; callers must
//   therefore take the current file from fileName(), not from what they last opened.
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

signals:
    void endOfStream();
    void newStream();
    void positionChanged(double oldSeconds, double newSeconds);
    // Playing, paused or stopped changed (by a call or by the clip ending).
    void playStateChanged(orvo::MediaEngine::PlayState state);
    void errorOccurred(const QString& message);
};

}  // namespace orvo
