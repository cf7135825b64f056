#pragma once

#include <QObject>

#include <gst/gst.h>

#include <atomic>
#include <functional>
#include <memory>

namespace orvo::gst {

// Carries a pipeline's bus messages from GStreamer's threads to the Qt thread that creates the
// bridge, event-driven (nothing runs while the pipeline is idle). Only the message types in `types`
// are carried; the others are dropped where they are posted.
//
// Messages belong to the generation current when they were posted; beginGeneration() starts a
// new one, and messages of an older generation still on their way are dropped on arrival. Call
// it once the old generation's streaming has stopped (after a state change down to READY or NULL,
// which joins the streaming threads), so that nothing of the old clip can be posted afterwards.
//
// A classifier, when given, looks at each carried message on the thread that posts it (while
// the element that posted it is still where it was in the pipeline) and returns a small number
// that is handed to the handler with the message.
class BusBridge {
public:
    using Handler = std::function<void(GstMessage*, int kind)>;
    using Classifier = std::function<int(GstMessage*)>;

    BusBridge(GstElement* pipeline, GstMessageType types, Handler handler,
              Classifier classify = nullptr);
    // The pipeline must be in the NULL state (no streaming threads left). Messages still on their
    // way are dropped.
    ~BusBridge();
    BusBridge(const BusBridge&) = delete;
    BusBridge& operator=(const BusBridge&) = delete;

    void beginGeneration();
    // Runs `work` on the Qt thread after the current event, unless a new generation has begun
    // by then.
    void postToCurrentGeneration(std::function<void()> work);

private:
    static GstBusSyncReply onMessage(GstBus* bus, GstMessage* message, gpointer self);
    void deliver(quint64 generation, GstMessage* message, int kind);

    GstBus* bus_;
    QObject receiver_;  // queued deliveries go through it and die with it
    GstMessageType types_;
    Handler handler_;
    Classifier classify_;
    std::atomic<quint64> generation_{0};
};

}  // namespace orvo::gst
