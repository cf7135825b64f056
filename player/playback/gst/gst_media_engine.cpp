#include "player/playback/gst/gst_media_engine.h"

#include "player/playback/gst/bus_bridge.h"
#include "player/playback/gst/gstreamer_setup.h"
#include "player/playback/gst/hand_over.h"
#include "player/playback/gst/video_frame_sink.h"

#include <QTimer>

#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

namespace orvo {

namespace {

constexpr char kAudioSinkVariable[] = "ORVO_AUDIO_SINK";
constexpr char kVideoSinkVariable[] = "ORVO_VIDEO_SINK";

constexpr auto kCarriedMessages = static_cast<GstMessageType>(
    GST_MESSAGE_ERROR | GST_MESSAGE_EOS | GST_MESSAGE_TAG | GST_MESSAGE_ASYNC_DONE |
    GST_MESSAGE_CLOCK_LOST | GST_MESSAGE_STREAM_START);

double toSeconds(gint64 nanoseconds) {
    return static_cast<double>(nanoseconds) / GST_SECOND;
}

// The display size of the video stream that playbin plays (stored size corrected by the pixel
// aspect ratio); empty without a video stream.
QSize videoSizeOf(GstElement* playbin) {
    if (!gst::hasVideo(playbin)) {
        return {};
    }
    gint current = 0;
    g_object_get(playbin, "current-video", &current, nullptr);
    GstPad* pad = nullptr;
    g_signal_emit_by_name(playbin, "get-video-pad", std::max(current, 0), &pad);
    if (!pad) {
        return {};
    }
    QSize size;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        GstVideoInfo info;
        if (gst_video_info_from_caps(&info, caps) && info.width > 0 && info.height > 0) {
            const int parN = info.par_n > 0 ? info.par_n : 1;
            const int parD = info.par_d > 0 ? info.par_d : 1;
            const auto width = std::lround(static_cast<double>(info.width) * parN / parD);
            size = QSize(static_cast<int>(std::max(1L, width)), info.height);
        }
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
    return size;
}

// Called by playbin, on its threads, for every element it creates: gives the MIDI synthesiser
// the distribution's General MIDI sound font instead of whatever its own search finds first
// (it searches only the XDG data folders).
void setUpElement(GstElement*, GstElement* element, gpointer soundFont) {
    const auto* path = static_cast<const QByteArray*>(soundFont);
    if (!path->isEmpty() && gst::factoryName(element) == "fluiddec") {
        g_object_set(element, "soundfont", path->constData(), nullptr);
    }
}

// playbin's about-to-finish, on a streaming thread.
void handOverAtEnd(GstElement* playbin, gpointer handOver) {
    static_cast<gst::HandOver*>(handOver)->aboutToFinish(playbin);
}

}  // namespace

GstMediaEngine::GstMediaEngine(QObject* parent)
    : MediaEngine(parent), handOver_(std::make_unique<gst::HandOver>()) {
    gst::prepareEnvironment();
    stalledEnd_.setSingleShot(true);
    connect(&stalledEnd_, &QTimer::timeout, this, [this] {
        if (clip_.handOverFailed && state_ == Playing) {
            finishWithoutHandOver();
        }
    });
}

GstMediaEngine::~GstMediaEngine() {
    if (pipeline_) {
        handOver_->wake();
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        bus_.reset();
        gst_object_unref(pipeline_);
    }
    frames_.reset();
    if (autoAudioSink_) {
        gst_object_unref(autoAudioSink_);
    }
}

bool GstMediaEngine::ensurePipeline(QString* error) {
    if (pipeline_) {
        return true;
    }
    if (!gst::ensureStarted(error)) {
        return false;
    }
    GstElement* playbin = gst_element_factory_make("playbin", "orvo-player");
    if (!playbin) {
        *error = QStringLiteral("GStreamer's playbin is not installed");
        return false;
    }
    pipeline_ = GST_ELEMENT(gst_object_ref_sink(playbin));

    GstElement* audio = gst::sinkFromEnvironment(kAudioSinkVariable);
    if (!audio) {
        if (GstElement* automatic = gst_element_factory_make("autoaudiosink", nullptr)) {
            autoAudioSink_ = GST_ELEMENT(gst_object_ref_sink(automatic));
            audio = GST_ELEMENT(gst_object_ref(autoAudioSink_));
        }
    }
    if (audio) {
        handOver_->watchOutput(audio);
        g_object_set(pipeline_, "audio-sink", audio, nullptr);
        gst_object_unref(audio);
    }

    GstElement* video = gst::sinkFromEnvironment(kVideoSinkVariable);
    if (!video) {
        frames_ = std::make_unique<gst::VideoFrameSink>(
            [this](const QImage& frame) { emit frameReady(frame); });
        if (frames_->element()) {
            video = GST_ELEMENT(gst_object_ref(frames_->element()));
        }
    }
    if (video) {
        g_object_set(pipeline_, "video-sink", video, nullptr);
        gst_object_unref(video);
    }

    soundFont_ = gst::generalMidiSoundFont();
    g_signal_connect(pipeline_, "element-setup", G_CALLBACK(&setUpElement), &soundFont_);
    g_signal_connect(pipeline_, "about-to-finish", G_CALLBACK(&handOverAtEnd), handOver_.get());

    bus_ = std::make_unique<gst::BusBridge>(
        pipeline_, kCarriedMessages,
        [this](GstMessage* m, int origin) { handleMessage(m, origin); },
        [this](GstMessage* m) {
            return GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR && handOver_->fromHandedOver(m)
                       ? kHandedOverClip
                       : kCurrentClip;
        });
    applyVolume();
    return true;
}

// --- opening and transport --------------------------------------------------------------------

void GstMediaEngine::open(const QString& path) {
    if (pipeline_) {
        stopStreaming(path.isEmpty() ? GST_STATE_NULL : GST_STATE_READY);
        replaceSilentOutput();
    }
    handOver_->reset(path);
    stalledEnd_.stop();
    if (frames_) {
        frames_->discardPending();
    }
    ++openSerial_;
    clip_ = Clip();
    title_.clear();
    author_.clear();
    videoSize_ = QSize();
    fileName_ = path;
    if (path.isEmpty()) {
        setState(Stopped);
        return;
    }
    if (QString error; !ensurePipeline(&error)) {
        setState(Stopped);
        const quint64 serial = openSerial_;
        QTimer::singleShot(0, this, [this, serial, error] {
            if (serial == openSerial_) {
                fail(error);
            }
        });
        return;
    }
    g_object_set(pipeline_, "uri", gst::uriOfPath(path).constData(), nullptr);
    const GstStateChangeReturn result = gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    setState(Paused);
    if (result == GST_STATE_CHANGE_FAILURE) {
        // The element that failed has normally posted the reason already; this is the fallback.
        bus_->postToCurrentGeneration([this] { fail(QStringLiteral("cannot open the file")); });
    }
}

void GstMediaEngine::play() {
    if (fileName_.isEmpty() || clip_.failed || !pipeline_) {
        return;
    }
    if (clip_.ended) {
        clip_.ended = false;
        applySeek(0);
    }
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    setState(Playing);
    armStalledEnd();
}

void GstMediaEngine::pause() {
    if (state_ != Playing) {
        return;
    }
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    setState(Paused);
    stalledEnd_.stop();
}

void GstMediaEngine::setState(PlayState state) {
    if (state_ != state) {
        state_ = state;
        emit playStateChanged(state);
    }
}

// --- position ---------------------------------------------------------------------------------

double GstMediaEngine::positionSeconds() const {
    if (fileName_.isEmpty() || clip_.failed || !pipeline_) {
        return 0;
    }
    if (clip_.ended) {
        return durationSeconds();
    }
    if (clip_.pendingSeek >= 0) {
        return clip_.pendingSeek;
    }
    if (clip_.seekInFlight) {
        return clip_.seekTarget;
    }
    gint64 position = 0;
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position) && position >= 0) {
        clip_.lastPosition = toSeconds(position);
        const double duration = durationSeconds();
        if (duration > 0) {
            clip_.lastPosition = std::min(clip_.lastPosition, duration);
        }
    }
    return clip_.lastPosition;
}

double GstMediaEngine::durationSeconds() const {
    if (fileName_.isEmpty() || clip_.failed || !pipeline_) {
        return 0;
    }
    gint64 duration = 0;
    if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration > 0) {
        clip_.lastDuration = toSeconds(duration);
    }
    return clip_.lastDuration;
}

void GstMediaEngine::seek(double seconds) {
    if (fileName_.isEmpty() || clip_.failed || !pipeline_) {
        return;
    }
    seconds = std::max(0.0, seconds);
    if (const double duration = durationSeconds(); duration > 0) {
        seconds = std::min(seconds, duration);
    }
    const double old = positionSeconds();
    if (!handOver_->handedPath().isEmpty() || clip_.handOverFailed) {
        // playbin has begun reading the next file: the clip is prepared afresh at the new place
        // and the file queued again, unless that was cancelled or failed.
        const QString again = handOver_->handedCancelled() || clip_.handOverFailed
                                  ? QString()
                                  : handOver_->handedPath();
        const bool playing = state_ == Playing;
        prepareAgain(seconds);
        // Queued once the seek is done: playbin would switch at once to a file handed over
        // before a seek.
        clip_.queueAfterSeek = again;
        if (again.isEmpty()) {
            cancelQueued();  // nothing to follow: about-to-finish need not wait
        }
        if (playing) {
            gst_element_set_state(pipeline_, GST_STATE_PLAYING);
        }
        emit positionChanged(old, seconds);
        return;
    }
    if (clip_.ended) {
        // The pipeline was paused at the end; the seek leaves it paused at the new place.
        clip_.ended = false;
        setState(Paused);
    }
    if (clip_.prepared) {
        applySeek(seconds);
    } else {
        clip_.pendingSeek = seconds;
    }
    emit positionChanged(old, seconds);
}

void GstMediaEngine::applySeek(double seconds) {
    handOver_->wake();
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    const auto target = static_cast<gint64>(std::llround(seconds * GST_SECOND));
    clip_.seekInFlight = gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, flags, target);
    clip_.seekTarget = seconds;
    clip_.lastPosition = seconds;
}

// --- volume and display size ------------------------------------------------------------------

void GstMediaEngine::setVolume(int hundredthsOfDecibel) {
    volume_ = std::clamp(hundredthsOfDecibel, kMinVolume, kMaxVolume);
    applyVolume();
}

void GstMediaEngine::applyVolume() {
    if (pipeline_) {
        const double gain = std::pow(10.0, volume_ / 2000.0);
        g_object_set(pipeline_, "volume", gain, nullptr);
    }
}

void GstMediaEngine::setDisplaySize(int size) {
    if (size >= DefaultSize && size <= FullScreen) {
        displaySize_ = size;
    }
}

// --- gapless hand-over ------------------------------------------------------------------------

void GstMediaEngine::queueNext(const QString& path) {
    if (path.isEmpty()) {
        handOver_->cancel();
    } else {
        handOver_->queue(path);
    }
}

void GstMediaEngine::cancelQueued() {
    handOver_->cancel();
}

void GstMediaEngine::onStreamStart(GstMessage* message) {
    guint group = 0;
    const bool grouped = gst_message_parse_group_id(message, &group);
    if (!clip_.haveGroup) {
        clip_.haveGroup = true;
        clip_.group = group;
        return;
    }
    if (grouped && group == clip_.group) {
        return;
    }
    if (handOver_->handedPath().isEmpty()) {
        return;
    }
    if (handOver_->handedCancelled() || clip_.handOverFailed) {
        finishWithoutHandOver();
    } else {
        takeOver(group);
    }
}

void GstMediaEngine::takeOver(unsigned int group) {
    const QString path = handOver_->takeOver();
    stalledEnd_.stop();
    ++openSerial_;
    clip_ = Clip();
    clip_.prepared = true;
    clip_.haveGroup = true;
    clip_.group = group;
    title_.clear();
    author_.clear();
    fileName_ = path;
    updateVideoSize();
    clip_.videoSizePending = videoSize_.isEmpty() && gst::hasVideo(pipeline_);
    emit queuedStarted();
    emit newStream();
}

void GstMediaEngine::onHandOverFailed() {
    if (handOver_->handedPath().isEmpty() || clip_.handOverFailed) {
        return;
    }
    clip_.handOverFailed = true;
    armStalledEnd();
}

void GstMediaEngine::armStalledEnd() {
    // playbin waits for the failed file for ever; the clip is ended when its time is up.
    if (!clip_.handOverFailed || state_ != Playing) {
        stalledEnd_.stop();
        return;
    }
    const double left = std::max(0.0, durationSeconds() - positionSeconds());
    stalledEnd_.start(static_cast<int>(std::ceil(left * 1000)));
}

void GstMediaEngine::finishWithoutHandOver() {
    stalledEnd_.stop();
    clip_.lastDuration = durationSeconds();
    prepareAgain(-1);
    cancelQueued();  // nothing follows unless queued anew
    clip_.ended = true;
    setState(Stopped);
    emit endOfStream();
}

void GstMediaEngine::stopStreaming(int state) {
    // Going down joins the clip's streaming threads, so nothing of it is posted after the new
    // generation of bus messages begins.
    handOver_->wake();
    gst_element_set_state(pipeline_, static_cast<GstState>(state));
    bus_->beginGeneration();
}

void GstMediaEngine::prepareAgain(double seconds) {
    // Down through NULL after a failed file: playbin left in READY then may not prepare again.
    stopStreaming(clip_.handOverFailed ? GST_STATE_NULL : GST_STATE_READY);
    handOver_->reset(fileName_);
    stalledEnd_.stop();
    const double duration = clip_.lastDuration;
    clip_ = Clip();
    clip_.lastDuration = duration;
    clip_.pendingSeek = seconds;
    g_object_set(pipeline_, "uri", gst::uriOfPath(fileName_).constData(), nullptr);
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
}

// --- bus messages (Qt thread, current clip only) ----------------------------------------------

void GstMediaEngine::handleMessage(GstMessage* message, int origin) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            if (origin == kHandedOverClip && !handOver_->handedPath().isEmpty()) {
                onHandOverFailed();
                break;
            }
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            fail(error ? QString::fromUtf8(error->message) : QStringLiteral("playback error"));
            g_clear_error(&error);
            break;
        }
        case GST_MESSAGE_EOS:
            onEnd();
            break;
        case GST_MESSAGE_ASYNC_DONE:
            if (GST_MESSAGE_SRC(message) != GST_OBJECT(pipeline_)) {
                break;
            }
            if (!clip_.prepared) {
                onPrepared();
            } else {
                clip_.seekInFlight = false;
                if (!clip_.queueAfterSeek.isEmpty()) {
                    queueNext(std::exchange(clip_.queueAfterSeek, QString()));
                }
                if (updateVideoSize()) {
                    emit newStream();
                }
            }
            break;
        case GST_MESSAGE_TAG:
            onTags(message);
            if (clip_.videoSizePending && updateVideoSize()) {
                clip_.videoSizePending = false;
                emit newStream();
            }
            break;
        case GST_MESSAGE_STREAM_START:
            onStreamStart(message);
            break;
        case GST_MESSAGE_CLOCK_LOST:
            // The standard recovery: pausing and playing again selects a new clock.
            if (state_ == Playing) {
                gst_element_set_state(pipeline_, GST_STATE_PAUSED);
                gst_element_set_state(pipeline_, GST_STATE_PLAYING);
            }
            break;
        default:
            break;
    }
}

void GstMediaEngine::onPrepared() {
    clip_.prepared = true;
    checkAudioOutput();
    updateVideoSize();
    if (clip_.pendingSeek >= 0) {
        const double seconds = clip_.pendingSeek;
        clip_.pendingSeek = -1;
        applySeek(seconds);
    }
    emit newStream();
}

void GstMediaEngine::onEnd() {
    // An end posted before a seek that is still being carried out belongs to the old place:
    // the seek's own preparation is reported before any end after it.
    if (clip_.ended || clip_.failed || clip_.seekInFlight) {
        return;
    }
    clip_.ended = true;
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    setState(Stopped);
    emit endOfStream();
}

void GstMediaEngine::onTags(GstMessage* message) {
    GstTagList* tags = nullptr;
    gst_message_parse_tag(message, &tags);
    if (!tags) {
        return;
    }
    // The first value seen wins: the container's tags come before a decoder's repetitions.
    const auto take = [tags](const char* tag, QString& into) {
        gchar* text = nullptr;
        if (into.isEmpty() && gst_tag_list_get_string(tags, tag, &text) && text) {
            into = QString::fromUtf8(text).trimmed();
        }
        g_free(text);
    };
    take(GST_TAG_TITLE, title_);
    take(GST_TAG_ARTIST, author_);
    gst_tag_list_unref(tags);
}

void GstMediaEngine::fail(const QString& message) {
    if (clip_.failed || clip_.ended) {
        return;
    }
    clip_.failed = true;
    if (pipeline_) {
        handOver_->wake();
        // Reset through NULL: after an error while preparing, playbin left in READY can
        // refuse to prepare the next clip.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
    }
    setState(Stopped);
    emit errorOccurred(message);
}

bool GstMediaEngine::updateVideoSize() {
    const QSize size = videoSizeOf(pipeline_);
    if (size == videoSize_) {
        return false;
    }
    videoSize_ = size;
    return true;
}

void GstMediaEngine::checkAudioOutput() {
    if (audioOutputChecked_ || !autoAudioSink_) {
        return;
    }
    // The automatic sink picks its output when a clip first has sound; with no device it takes
    // a fake sink, which must keep to the clock so that playback runs in real time.
    GObject* chosen = gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(autoAudioSink_), 0);
    if (!chosen) {
        return;
    }
    audioOutputChecked_ = true;
    if (GST_IS_ELEMENT(chosen) && gst::factoryName(GST_ELEMENT(chosen)) == "fakesink") {
        g_object_set(chosen, "sync", TRUE, nullptr);
        silentOutput_ = true;
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) {
            qWarning("No audio output device found; playing without sound.");
        }
    }
    g_object_unref(chosen);
}

void GstMediaEngine::replaceSilentOutput() {
    // The automatic sink looks for a device again for every clip; once it found none, a fake
    // sink of our own spares each clip that search. Only done while the pipeline is down.
    if (!silentOutput_ || !autoAudioSink_) {
        return;
    }
    if (GstElement* fake = gst_element_factory_make("fakesink", "orvo-silent-output")) {
        g_object_set(fake, "sync", TRUE, nullptr);
        handOver_->watchOutput(fake);
        g_object_set(pipeline_, "audio-sink", fake, nullptr);
        gst_object_unref(autoAudioSink_);
        autoAudioSink_ = nullptr;
    }
}

}  // namespace orvo
