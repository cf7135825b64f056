/*
 * Implements the fake engine as bookkeeping. Every engine-interface call appends its record to
 * calls_ and updates the fields the getters return, and setState() emits playStateChanged only
 * when the state really changes. Time moves only through advance(), which either hands over to the
 * queued file or stops at the clip's end. ended_ keeps endOfStream to a single emission until
 * open() or seek() clears it.
 */
#include "fakes/fake_media_engine.h"

#include <QTimer>

#include <algorithm>

namespace orvo::test {

// An empty or failing path leaves the engine Stopped, and any other path leaves it Paused. The
// failure is posted with a zero-delay timer so it arrives after open() returns. The file_ check
// drops it if another open() has replaced the file meanwhile.
void FakeMediaEngine::open(const QString& path) {
    calls_ << QStringLiteral("open:") + path;
    file_ = path;
    queued_.clear();
    position_ = 0;
    ended_ = false;
    setState(path.isEmpty() || failingFiles.contains(path) ? Stopped : Paused);
    if (failingFiles.contains(path)) {
        QTimer::singleShot(0, this, [this, path] {
            if (file_ == path) {
                emit errorOccurred(QStringLiteral("cannot play ") + path);
            }
        });
    } else if (!path.isEmpty()) {
        emit newStream();
    }
}

void FakeMediaEngine::play() {
    calls_ << QStringLiteral("play");
    // Without a file, or with a failing one, play() is recorded but the state does not change.
    if (!file_.isEmpty() && !failingFiles.contains(file_)) {
        setState(Playing);
    }
}

void FakeMediaEngine::pause() {
    calls_ << QStringLiteral("pause");
    if (state_ == Playing) {
        setState(Paused);
    }
}

// Emits the old and new positions even when they are equal, without clamping to the duration.
// Clearing ended_ lets the clip end again after seeking back.
void FakeMediaEngine::seek(double seconds) {
    calls_ << QStringLiteral("seek:%1").arg(seconds);
    const double old = position_;
    position_ = seconds;
    ended_ = false;
    emit positionChanged(old, seconds);
}

void FakeMediaEngine::setVolume(int v) {
    calls_ << QStringLiteral("volume:%1").arg(v);
    volume_ = v;
}

void FakeMediaEngine::setDisplaySize(int size) {
    calls_ << QStringLiteral("display:%1").arg(size);
    displaySize_ = size;
}

void FakeMediaEngine::queueNext(const QString& path) {
    calls_ << QStringLiteral("queue:") + path;
    queued_ = path;
}

void FakeMediaEngine::cancelQueued() {
    calls_ << QStringLiteral("cancel-queue");
    queued_.clear();
}

// The overshoot past the end carries into the queued file, capped at one duration_, which both
// files share. For example, with duration 200, position 190 and a step of 30, the queued file
// starts at 20.
void FakeMediaEngine::advance(double seconds) {
    if (state_ != Playing) {
        return;
    }
    position_ += seconds;
    if (position_ >= duration_ && queueSupported && !queued_.isEmpty() &&
        !failingFiles.contains(queued_)) {
        file_ = queued_;
        queued_.clear();
        position_ = std::min(position_ - duration_, duration_);
        ended_ = false;
        emit queuedStarted();
        emit newStream();
        return;
    }
    // With no hand-over, the queue is dropped and the position is pinned to the end.
    if (position_ >= duration_) {
        queued_.clear();
        position_ = duration_;
        setState(Stopped);
        if (!ended_) {
            ended_ = true;
            emit endOfStream();
        }
    }
}

void FakeMediaEngine::setClipInfo(const QString& title, const QString& author) {
    title_ = title;
    author_ = author;
}

void FakeMediaEngine::setState(PlayState state) {
    if (state_ != state) {
        state_ = state;
        emit playStateChanged(state);
    }
}

// Recovers the arguments of open() by stripping the five-character open: prefix, so an empty path
// shows up as an empty string.
QStringList FakeMediaEngine::opened() const {
    QStringList files;
    for (const QString& call : calls_) {
        if (call.startsWith(QStringLiteral("open:"))) {
            files << call.mid(5);
        }
    }
    return files;
}

}  // namespace orvo::test
