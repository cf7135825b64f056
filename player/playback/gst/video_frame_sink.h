#pragma once

#include <QImage>
#include <QObject>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <functional>
#include <mutex>

namespace orvo::gst {

// The engine's own video sink: an appsink that takes decoded pictures as 32-bit RGB and hands
// them, as QImages at the stream's stored size, to `deliver` on the Qt thread that creates it.
// Works the same on X11, Wayland and without a display. When the Qt thread lags, only the newest
// picture waits for it: older ones are dropped, never queued.
class VideoFrameSink {
public:
    using Deliver = std::function<void(const QImage&)>;

    explicit VideoFrameSink(Deliver deliver);
    // The sink must be out of any running pipeline (its pipeline in the NULL state).
    ~VideoFrameSink();
    VideoFrameSink(const VideoFrameSink&) = delete;
    VideoFrameSink& operator=(const VideoFrameSink&) = delete;

    // nullptr when the appsink element is not installed.
    GstElement* element() const { return sink_; }
    // Forgets a picture not yet delivered (the clip it belongs to has been closed).
    void discardPending();

private:
    static GstFlowReturn onNewPreroll(GstAppSink* sink, gpointer self);
    static GstFlowReturn onNewSample(GstAppSink* sink, gpointer self);
    void offer(GstSample* sample);
    void deliverPending();

    Deliver deliver_;
    GstElement* sink_ = nullptr;
    QObject receiver_;
    std::mutex mutex_;
    GstSample* pending_ = nullptr;  // guarded by mutex_
};

}  // namespace orvo::gst
