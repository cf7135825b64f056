#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <functional>

namespace orvo {

class PlayerSession;

// The org.mpris.MediaPlayer2.Player interface over the player session. Reads report the
// session's state; every method runs the player's own command (the playback controller's
// transport, the engine's seek and volume as the position and volume bars use them, the
// hand-off for opening a file), and does nothing when the player's matching control would be
// disabled. D-Bus names its properties, methods and signals; the Qt names below are those names.
//
// Positions and lengths are in microseconds. The current track's id is trackId() of its index.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus)
    Q_PROPERTY(bool Shuffle READ shuffle)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // `volumeApplied` is told each volume a client set (hundredths of a decibel), so that the
    // window's volume bar can follow. `session` must outlive the adaptor.
    MprisPlayerAdaptor(PlayerSession& session, std::function<void(int)> volumeApplied,
                       QObject* parent);

    QString playbackStatus() const;
    QString loopStatus() const;
    bool shuffle() const;
    // The player plays at normal speed only; a requested rate is ignored.
    double rate() const { return 1.0; }
    void setRate(double) {}
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double gain);
    qlonglong position() const;
    // A track is open: play, pause, stop and seek (when its length is known) are possible.
    bool canPlay() const;
    bool canPause() const { return canPlay(); }
    bool canSeek() const;
    // Moving between tracks needs an open track and a second one, as the window's buttons do.
    bool canGoNext() const;
    bool canGoPrevious() const { return canGoNext(); }
    bool canControl() const { return true; }

    // The current track's id; the no-track id when none is open.
    QString currentTrackId() const;

public slots:
    void Next();      // the next track by the play mode
    void Previous();  // one track back
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Moves by `offset`; before the start it goes to the start, past the end to the next track.
    void Seek(qlonglong offset);
    // Ignored unless `trackId` is the current track and `position` lies within it.
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    // A file:// URI is handed over as a second start's command line is; other schemes are
    // refused with a NotSupported error. `call` is the D-Bus call itself (not a D-Bus argument).
    void OpenUri(const QString& uri, const QDBusMessage& call);

signals:
    // The position jumped (a seek, or the same clip opened again from its start).
    void Seeked(qlonglong position);

private:
    void onNewStream();
    bool isPlaying() const;

    PlayerSession& session_;
    std::function<void(int)> volumeApplied_;
    QString streamFile_;  // the file of the last new stream
};

}  // namespace orvo
