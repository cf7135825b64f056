#pragma once

#include "player/playback/media_engine.h"

#include <QImage>
#include <QTimer>

#include <memory>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace orvo {

namespace gst {
class BusBridge;
class HandOver;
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
// - Gapless hand-over uses playbin's about-to-finish, which runs on a streaming thread once the
//   current clip has been read to its end (up to a few seconds before it is heard to end): the
//   file queued by then is handed to playbin right there, so that it follows sample for sample.
//   The switch is reported when the new file's stream starts (its first data reaches the
//   output). A clip with pictures is not handed over from, and a queued file that is missing
//   then is not handed over. A handed-over file that fails before it starts is dropped and the
//   current clip ends on time with endOfStream(); so does a hand-over cancelled too late (its
//   data is kept from the output). A seek after the hand-over prepares the clip afresh and
//   queues the file again.
// - Short clips are read to their end at once, before the choice of what follows could be
//   made. So once queueNext() or cancelQueued() has been called, the engine counts on being
//   told for every clip: about-to-finish then waits until the clip being read is the current
//   one and its follower has been queued or cancelled (at most two seconds; state changes and
//   seeks wake it). An engine never given a queue does not wait.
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
    bool canQueueNext() const override { return true; }
    void queueNext(const QString& path) override;
    void cancelQueued() override;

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
        bool haveGroup = false;  // the stream group of the clip is known
        unsigned int group = 0;
        bool handOverFailed = false;    // the handed-over file failed before it started
        bool videoSizePending = false;  // taken over with pictures whose size is not known yet
        QString queueAfterSeek;         // to queue again once the pending seek is done
    };

    enum MessageOrigin { kCurrentClip = 0, kHandedOverClip = 1 };

    bool ensurePipeline(QString* error);
    // Takes the pipeline down to `state` (a GstState) and starts a new generation of bus
    // messages.
    void stopStreaming(int state);
    void handleMessage(GstMessage* message, int origin);
    void onStreamStart(GstMessage* message);
    void takeOver(unsigned int group);
    void onHandOverFailed();
    void armStalledEnd();
    void finishWithoutHandOver();
    void prepareAgain(double seconds);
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
    std::unique_ptr<gst::HandOver> handOver_;  // outlives the pipeline, which calls it
    QTimer stalledEnd_;  // ends a clip whose hand-over failed, as playbin then never does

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
