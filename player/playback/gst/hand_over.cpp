/*
 * Coordinates the file that follows the current clip between the window thread and playbin's
 * streaming threads. One mutex guards the shared fields, and a condition variable lets
 * about-to-finish wait for a choice. clip_ rises with each new current clip and decidedClip_
 * records the clip a choice was made for, while queueSerial_ lets a hand-over notice that the
 * queue changed while it ran without the lock. A hand-over cancelled too late is enforced on the
 * output pad, where two atomics drop the next stream's data without taking the mutex.
 */
#include "player/playback/gst/hand_over.h"

#include "player/playback/gst/gstreamer_setup.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <glib/gstdio.h>

#include <chrono>

namespace orvo::gst {

namespace {

// A bound for a stalled window thread; normally the choice is there long before.
constexpr auto kChoiceWait = std::chrono::seconds(2);

bool isUriDecodeBin(GstObject* object) {
    return GST_IS_ELEMENT(object) && factoryName(GST_ELEMENT(object)) == "uridecodebin";
}

}  // namespace

QByteArray uriOfPath(const QString& path) {
    // The path is made absolute first so that the URI does not depend on the working directory;
    // fromHandedOver() compares these encoded bytes exactly.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

void HandOver::reset(const QString& currentPath) {
    const QByteArray uri = currentPath.isEmpty() ? QByteArray() : uriOfPath(currentPath);
    const std::lock_guard<std::mutex> lock(mutex_);
    ++queueSerial_;
    clearQueued();
    handedPath_.clear();
    handedUri_.clear();
    handedCancelled_ = false;
    currentUri_ = uri;
    // This leaves decidedClip_ one behind, so once the hand-over is in use, about-to-finish waits
    // for a choice about this clip.
    ++clip_;
    dropNextStream_ = false;
    dropping_ = false;
    changed_.notify_all();
}

void HandOver::queue(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::lock_guard<std::mutex> lock(mutex_);
    markDecided();
    if (!handedPath_.isEmpty()) {
        // Queuing the handed file again while it is still wanted changes nothing.
        if (handedPath_ == path && !handedCancelled_) {
            return;  // on its way already
        }
        cancelHanded();
    }
    // The bump makes an about-to-finish that copied the old queue cancel whatever it then hands
    // over.
    ++queueSerial_;
    queuedPath_ = path;
    queuedUri_ = uriOfPath(absolute);
    queuedLocalPath_ = QFile::encodeName(absolute);
}

void HandOver::cancel() {
    const std::lock_guard<std::mutex> lock(mutex_);
    markDecided();
    ++queueSerial_;
    clearQueued();
    if (!handedPath_.isEmpty()) {
        cancelHanded();
    }
}

void HandOver::clearQueued() {
    queuedPath_.clear();
    queuedUri_.clear();
    queuedLocalPath_.clear();
}

void HandOver::cancelHanded() {
    handedCancelled_ = true;
    dropNextStream_ = true;
}

void HandOver::markDecided() {
    inUse_ = true;
    decidedClip_ = clip_;
    changed_.notify_all();
}

QString HandOver::handedPath() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return handedPath_;
}

bool HandOver::handedCancelled() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return handedCancelled_;
}

QString HandOver::takeOver() {
    const std::lock_guard<std::mutex> lock(mutex_);
    const QString path = handedPath_;
    currentUri_ = handedUri_;
    handedPath_.clear();
    handedUri_.clear();
    handedCancelled_ = false;
    ++clip_;
    changed_.notify_all();
    return path;
}

void HandOver::wake() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++wake_;
    changed_.notify_all();
}

void HandOver::aboutToFinish(GstElement* playbin) {
    QString path;
    QByteArray uri;
    QByteArray localPath;
    quint64 serial = 0;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const quint64 wake = wake_;
        changed_.wait_for(lock, kChoiceWait, [this, wake] {
            // The wait ends when the hand-over is unused, on wake(), or when nothing is handed
            // over and the current clip's follower has been chosen. For example, with clip_ 3 and
            // decidedClip_ 2 it waits until queue() or cancel() sets decidedClip_ to 3. After two
            // seconds it goes on regardless.
            return !inUse_ || wake_ != wake || (handedPath_.isEmpty() && decidedClip_ == clip_);
        });
        // A file handed over and not yet taken over means the clip being read is not the current
        // one yet. A wake means a state change or seek is coming, so nothing is handed over.
        if (queuedUri_.isEmpty() || !handedPath_.isEmpty() || wake_ != wake) {
            return;
        }
        path = queuedPath_;
        uri = queuedUri_;
        localPath = queuedLocalPath_;
        serial = queueSerial_;
    }
    // GStreamer is called without the lock, which its own threads may need.
    const bool readable = g_file_test(localPath.constData(), G_FILE_TEST_IS_REGULAR) &&
                          g_access(localPath.constData(), R_OK) == 0;
    if (hasVideo(playbin) || !readable) {
        return;
    }
    g_object_set(playbin, "uri", uri.constData(), nullptr);
    const std::lock_guard<std::mutex> lock(mutex_);
    handedPath_ = path;
    handedUri_ = uri;
    if (queueSerial_ != serial) {
        // Cancelled or replaced while it was being handed over.
        cancelHanded();
        return;
    }
    // The file was handed over as queued, so the queue is emptied and the same file is not handed
    // over twice.
    clearQueued();
}

bool HandOver::fromHandedOver(GstMessage* message) const {
    QByteArray handed;
    QByteArray current;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        handed = handedUri_;
        current = currentUri_;
    }
    // When a file follows itself, both URIs match and the bins cannot tell the two apart, so the
    // message counts as the current clip's.
    if (handed.isEmpty() || handed == current) {
        return false;
    }
    // playbin reads each file in a bin of its own, which names the file it reads.
    for (GstObject* object = GST_OBJECT(gst_object_ref(GST_MESSAGE_SRC(message))); object;) {
        if (isUriDecodeBin(object)) {
            gchar* uri = nullptr;
            g_object_get(object, "uri", &uri, nullptr);
            const bool fromHanded = uri && handed == uri;
            g_free(uri);
            gst_object_unref(object);
            return fromHanded;
        }
        GstObject* parent = gst_object_get_parent(object);
        gst_object_unref(object);
        object = parent;
    }
    return false;
}

void HandOver::watchOutput(GstElement* sink) {
    if (GstPad* pad = gst_element_get_static_pad(sink, "sink")) {
        const auto types = static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                        GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                                        GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM);
        gst_pad_add_probe(pad, types, &HandOver::filterOutput, this, nullptr);
        gst_object_unref(pad);
    }
}

GstPadProbeReturn HandOver::filterOutput(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* self = static_cast<HandOver*>(data);
    // Events always pass, so the sink still sees stream-start and the events after it; only
    // buffers and buffer lists are withheld.
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_STREAM_START &&
            self->dropNextStream_.load()) {
            self->dropping_ = true;
        }
        return GST_PAD_PROBE_OK;
    }
    // dropping_ stays set until reset(), so all data after the late stream's start is dropped.
    return self->dropping_.load() ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
}

}  // namespace orvo::gst
