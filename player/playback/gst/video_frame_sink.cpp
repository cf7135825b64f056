/*
 * Receives decoded pictures from an appsink on GStreamer's streaming thread and hands them to a
 * callback on the Qt side. The appsink accepts only 32-bit RGB in the byte order of
 * QImage::Format_RGB32 and keeps at most one sample. offer() stores the newest sample under a
 * mutex and posts at most one queued call to receiver_. deliverPending() takes the newest sample
 * at that moment, copies it into a QImage and passes it to deliver_, so frames that arrive faster
 * than the receiving thread can run replace one another instead of piling up.
 */
#include "player/playback/gst/video_frame_sink.h"

#include <QMetaObject>

#include <gst/video/video.h>

namespace orvo::gst {

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// Format_RGB32 stores 0xffRRGGBB as a native 32-bit word, which is the bytes B, G, R, x on
// little-endian machines and x, R, G, B on big-endian ones, hence the two formats.
constexpr char kCaps[] = "video/x-raw,format=BGRx";
#else
constexpr char kCaps[] = "video/x-raw,format=xRGB";
#endif

// A deep copy of the sample's picture (the buffer goes back to its pool at once).
QImage toImage(GstSample* sample) {
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps)) {
        return {};
    }
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
        return {};
    }
    const QImage image(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                       GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                       GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32);
    // The copy is needed because image only wraps the mapped memory, which is no longer valid
    // after unmap.
    QImage copy = image.copy();
    gst_video_frame_unmap(&frame);
    return copy;
}

}  // namespace

VideoFrameSink::VideoFrameSink(Deliver deliver) : deliver_(std::move(deliver)) {
    sink_ = gst_element_factory_make("appsink", "orvo-video-frames");
    if (!sink_) {
        return;
    }
    gst_object_ref_sink(sink_);
    GstCaps* caps = gst_caps_from_string(kCaps);
    // With one buffer and drop set, the sink discards older samples instead of blocking the
    // stream, and with enable-last-sample off it keeps no extra sample of its own.
    g_object_set(sink_, "caps", caps, "sync", TRUE, "qos", TRUE, "max-buffers", 1u, "drop", TRUE,
                 "enable-last-sample", FALSE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks = {};
    callbacks.new_preroll = &VideoFrameSink::onNewPreroll;
    callbacks.new_sample = &VideoFrameSink::onNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink_), &callbacks, this, nullptr);
}

VideoFrameSink::~VideoFrameSink() {
    discardPending();
    if (sink_) {
        gst_object_unref(sink_);
    }
}

void VideoFrameSink::discardPending() {
    std::lock_guard lock(mutex_);
    if (pending_) {
        gst_sample_unref(pending_);
        pending_ = nullptr;
    }
}

// The two callbacks run on the streaming thread.
GstFlowReturn VideoFrameSink::onNewPreroll(GstAppSink* sink, gpointer self) {
    if (GstSample* sample = gst_app_sink_pull_preroll(sink)) {
        static_cast<VideoFrameSink*>(self)->offer(sample);
    }
    return GST_FLOW_OK;
}

GstFlowReturn VideoFrameSink::onNewSample(GstAppSink* sink, gpointer self) {
    if (GstSample* sample = gst_app_sink_pull_sample(sink)) {
        static_cast<VideoFrameSink*>(self)->offer(sample);
    }
    return GST_FLOW_OK;
}

void VideoFrameSink::offer(GstSample* sample) {
    bool deliveryQueued = false;
    {
        std::lock_guard lock(mutex_);
        // A pending sample means a delivery call is already queued and has not taken it yet. For
        // example, A posts a call, then B replaces A, and that one call delivers B.
        deliveryQueued = pending_ != nullptr;
        if (pending_) {
            gst_sample_unref(pending_);
        }
        pending_ = sample;
    }
    if (!deliveryQueued) {
        QMetaObject::invokeMethod(
            &receiver_, [this] { deliverPending(); }, Qt::QueuedConnection);
    }
}

void VideoFrameSink::deliverPending() {
    GstSample* sample = nullptr;
    {
        std::lock_guard lock(mutex_);
        std::swap(sample, pending_);
    }
    if (!sample) {
        return;
    }
    const QImage image = toImage(sample);
    gst_sample_unref(sample);
    if (!image.isNull()) {
        deliver_(image);
    }
}

}  // namespace orvo::gst
