#pragma once

#include "player/playback/media_engine.h"

#include <QImage>

#include <memory>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace orvo {

namespace gst {
class BusBridge;
class VideoFrameSink;
}  // namespace gst

// The media engine on GStreamer's playbin. One pipeline, made on the first open() (so that
// creating the engine costs nothing at start-up) and reused for every clip. All calls and signals
// happen on the Qt thread that created the engine; GStreamer's threads only post to it.
//
// Beyond the MediaEngine contract:
// - newStream() is raised once a clip has been prepared (its first data reached the sinks), when
//   duration and naturalVideoSize() are known; again when a later preparation (after a seek)
//   finds another picture size. A clip that fails raises errorOccurred() instead.
// - frameReady() brings the pictures of a video clip (not when ORVO_VIDEO_SINK names a sink).
// - After the clip's end the engine is stopped with the position at the end; play() starts the
//   clip again from its beginning, and a seek makes it paused there. Either way its end is
//   reported again when it is reached.
// - After an error the engine is stopped and stays so until the next open(); fileName() still
//   names the failed file.
//
// Environment: ORVO_AUDIO_SINK and ORVO_VIDEO_SINK, when set, are GStreamer sink descriptions
// ("fakesink sync=true", "audioconvert ! wavenc ! filesink location=/tmp/a.wav") used instead of
// the automatic audio output and the engine's own video sink. Without an audio device, sound
// goes to a clock-synchronised fake sink (said once on standard error), so playback still runs
// in real time. ID3 text that is not Unicode is read as Shift-JIS (CP932) unless
// GST_ID3_TAG_ENCODING says otherwise. MIDI is synthesised with the distribution's General MIDI
// sound font.
class GstMediaEngine : public MediaEngine {
    Q_OBJECT

public:
    explicit GstMediaEngine(QObject* parent = nullptr);
    ~GstMediaEngine() override;

    void open(const QString& path) override;
    QString fileName() const override { return fileName_; }
    void play() override;
    void pause() override;
    PlayState playState() const override { return state_; }
    double positionSeconds() const override;
    double durationSeconds() const override;
    void seek(double seconds) override;
    int volume() const override { return volume_; }
    void setVolume(int hundredthsOfDecibel) override;
    int displaySize() const override { return displaySize_; }
    void setDisplaySize(int size) override;
    QSize naturalVideoSize() const override { return videoSize_; }
    QString clipTitle() const override { return title_; }
    QString clipAuthor() const override { return author_; }

signals:
    // A picture of the playing video at the stream's stored size (show it scaled to
    // naturalVideoSize()'s shape). Pictures the window thread could not take in time are dropped.
    void frameReady(const QImage& frame);

private:
    // Clip state; reset by every open().
    struct Clip {
        bool prepared = false;  // the first preroll is done
        bool ended = false;
        bool failed = false;
        bool seekInFlight = false;
        double seekTarget = 0;
        double pendingSeek = -1;  // asked before the clip was prepared
        mutable double lastPosition = 0;
        mutable double lastDuration = 0;
    };

    bool ensurePipeline(QString* error);
    void stopStreaming(int state);
    void handleMessage(GstMessage* message);
    void onPrepared();
    void onEnd();
    void onTags(GstMessage* message);
    void fail(const QString& message);
    void applySeek(double seconds);
    void applyVolume();
    bool updateVideoSize();  // true when the size changed
    void checkAudioOutput();
    void replaceSilentOutput();
    void setState(PlayState state);

    GstElement* pipeline_ = nullptr;
    GstElement* autoAudioSink_ = nullptr;  // the automatic output, when no sink was given
    std::unique_ptr<gst::VideoFrameSink> frames_;
    std::unique_ptr<gst::BusBridge> bus_;
    QByteArray soundFont_;  // for the MIDI synthesiser; read by GStreamer's threads
    bool audioOutputChecked_ = false;
    bool silentOutput_ = false;  // the automatic output found no device
    quint64 openSerial_ = 0;

    QString fileName_;
    PlayState state_ = Stopped;
    Clip clip_;
    int volume_ = kMaxVolume;
    int displaySize_ = DefaultSize;
    QSize videoSize_;
    QString title_;
    QString author_;
};

}  // namespace orvo
