#pragma once

#include <QByteArray>
#include <QString>

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace orvo::gst {

// The gapless hand-over of one playbin: the file queued on the window thread to follow the
// current clip, and its hand-over to playbin inside about-to-finish, which runs on a streaming
// thread once the current clip has been read to its end (playbin plays on without a gap only
// what it is given within that call). Thread-safe.
//
// Short clips are read to their end at once, before the window thread could choose what
// follows. So once the hand-over has been used (queue() or cancel()), every clip is expected to
// get a choice: about-to-finish waits until the clip being read is the current one and its
// follower has been chosen, at most two seconds, or until wake(). An unused hand-over never
// waits. A waiting streaming thread holds up state changes and seeks, so the engine wakes it
// before each.
class HandOver {
public:
    // --- window thread ---

    // A new current clip (opened, or prepared afresh): forgets what was queued or handed over.
    // Only while no streaming thread runs.
    void reset(const QString& currentPath);
    // Queues the file to follow the current clip. When another file has already been handed
    // over, that one is cancelled (see cancel()) and `path` waits for a later about-to-finish.
    void queue(const QString& path);
    // Nothing follows the current clip. A file already handed over cannot be taken back from
    // playbin: it is marked cancelled, and its data is kept from the output.
    void cancel();
    // The file handed to playbin and not started yet; empty when none.
    QString handedPath() const;
    bool handedCancelled() const;
    // The handed-over file has started and is the current clip now; returns its path.
    QString takeOver();
    void wake();

    // --- streaming threads ---

    // playbin's about-to-finish: hands over the queued file, unless the current clip has
    // pictures (it ends, and the next one is opened afresh for the playback window) or the
    // file is missing (its open reports it).
    void aboutToFinish(GstElement* playbin);
    // Whether an error message comes from the handed-over file, told by the bin that reads it.
    // A file handed over after itself counts as the current clip.
    bool fromHandedOver(GstMessage* message) const;
    // Filters the input of the audio output `sink`: once a hand-over has been cancelled too
    // late, the data of the stream that follows is dropped until the next reset().
    void watchOutput(GstElement* sink);

private:
    // These three are called with mutex_ held.
    void clearQueued();
    // The handed-over file is no longer wanted: its stream is dropped when it starts.
    void cancelHanded();
    // A choice about the next file has been made for the current clip.
    void markDecided();

    static GstPadProbeReturn filterOutput(GstPad* pad, GstPadProbeInfo* info, gpointer self);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool inUse_ = false;
    quint64 clip_ = 0;         // counts the current clips
    quint64 decidedClip_ = 0;  // the clip whose follower has been chosen
    quint64 wake_ = 0;
    quint64 queueSerial_ = 0;  // counts the changes of the queued file
    QString queuedPath_;
    QByteArray queuedUri_;
    QByteArray queuedLocalPath_;
    QString handedPath_;
    QByteArray handedUri_;
    bool handedCancelled_ = false;
    QByteArray currentUri_;
    std::atomic<bool> dropNextStream_{false};
    std::atomic<bool> dropping_{false};
};

// The URI playbin is given for a local path.
QByteArray uriOfPath(const QString& path);

}  // namespace orvo::gst
