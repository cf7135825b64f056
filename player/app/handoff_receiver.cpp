#include "player/app/handoff_receiver.h"

#include "player/app/player_session.h"

#include <QDateTime>

#include <cstdio>

namespace orvo {

namespace {

constexpr int kPollMs = 500;
constexpr int kRetryMs = 20;

}  // namespace

HandoffReceiver::HandoffReceiver(PlayerSession& session, QObject* parent)
    : QObject(parent),
      session_(session),
      file_(session.programFolder()),
      probe_(qEnvironmentVariableIsSet("ORVO_HANDOFF_PROBE")) {
    poll_.setObjectName(QStringLiteral("Timer4"));
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &HandoffReceiver::check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &HandoffReceiver::check);
    // One retry at a time: checks started by the watch and the poll while the lock is busy
    // must not each start a retry chain of their own.
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &HandoffReceiver::check);
}

void HandoffReceiver::start() {
    check();
}

void HandoffReceiver::watch() {
    // Every write replaces the file, so the watch is renewed each time to follow the file now
    // at the path. When the file cannot be watched, a 500 ms poll stands in.
    watcher_.removePath(file_.path());
    if (!watcher_.addPath(file_.path())) {
        if (!poll_.isActive()) {
            poll_.start();
        }
    }
}

void HandoffReceiver::check() {
    // The watch is renewed before the file is read, so a line written after this read still
    // raises a change. Reading is cheap; only a file that is not in its reset form is taken
    // under the lock.
    while (true) {
        watch();
        if (file_.isEmptyLine()) {
            return;
        }
        const std::optional<QString> line = file_.take();
        if (!line) {
            retry_.start();  // lock busy
            return;
        }
        if (line->isEmpty()) {
            return;  // nothing was pending, or nothing can be taken here
        }
        session_.applyHandoff(*line);
        if (probe_) {  // for the hand-off benchmark
            std::fprintf(stderr, "handoff applied_epoch_ms=%lld current=%d\n",
                         QDateTime::currentMSecsSinceEpoch(), session_.tracks.currentIndex());
        }
    }
}

}  // namespace orvo
