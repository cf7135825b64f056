#include "player/playback/gst/bus_bridge.h"

#include <QMetaObject>

namespace orvo::gst {

BusBridge::BusBridge(GstElement* pipeline, GstMessageType types, Handler handler,
                     Classifier classify)
    : bus_(gst_element_get_bus(pipeline)),
      types_(types),
      handler_(std::move(handler)),
      classify_(std::move(classify)) {
    gst_bus_set_sync_handler(bus_, &BusBridge::onMessage, this, nullptr);
}

BusBridge::~BusBridge() {
    gst_bus_set_sync_handler(bus_, nullptr, nullptr, nullptr);
    gst_object_unref(bus_);
}

void BusBridge::beginGeneration() {
    ++generation_;
}

void BusBridge::postToCurrentGeneration(std::function<void()> work) {
    const quint64 generation = generation_.load();
    QMetaObject::invokeMethod(
        &receiver_,
        [this, generation, work = std::move(work)] {
            if (generation == generation_.load()) {
                work();
            }
        },
        Qt::QueuedConnection);
}

// Runs on the thread that posted the message. A sync handler that drops a message owns it: the
// bus does not unref a dropped message (which holds its source element alive).
GstBusSyncReply BusBridge::onMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* self = static_cast<BusBridge*>(data);
    if ((GST_MESSAGE_TYPE(message) & self->types_) == 0) {
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
    const quint64 generation = self->generation_.load();
    const int kind = self->classify_ ? self->classify_(message) : 0;
    // The shared pointer keeps the message until the Qt thread has handled it, and frees it
    // also when the queued call is discarded with the receiver.
    std::shared_ptr<GstMessage> held(message, &gst_message_unref);
    QMetaObject::invokeMethod(
        &self->receiver_,
        [self, generation, held, kind] { self->deliver(generation, held.get(), kind); },
        Qt::QueuedConnection);
    return GST_BUS_DROP;
}

void BusBridge::deliver(quint64 generation, GstMessage* message, int kind) {
    if (generation == generation_.load()) {
        handler_(message, kind);
    }
}

}  // namespace orvo::gst
