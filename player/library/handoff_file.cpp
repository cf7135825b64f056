#include "player/library/handoff_file.h"

#include "common/text_file.h"
#include "player/library/list_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace orvo {

namespace {

const QByteArray kEmptyLine = QByteArrayLiteral("\r\n");
constexpr int kLockWaitMs = 2000;
constexpr int kRetryMs = 20;
// A pending line this old, with no player running, was left behind by a player that ended
// without taking it; it does not hold up a new start.
constexpr qint64 kFreshLineMs = 5000;

}  // namespace

HandoffFile::HandoffFile(const QString& programFolder)
    : folder_(programFolder),
      path_(QDir(programFolder).filePath(kHandoffFile)),
      lockPath_(QDir(programFolder).filePath(kHandoffFile + QStringLiteral(".lock"))) {}

QString HandoffFile::pendingLine() const {
    const std::optional<QStringList> lines = readTextLines(path_);
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

bool HandoffFile::playerMayTakeIt() const {
    QLockFile instance(QDir(folder_).filePath(kInstanceLockFile));
    instance.setStaleLockTime(0);
    if (!instance.tryLock(0)) {
        return true;  // a player runs
    }
    instance.unlock();
    // No player yet: one may be starting right now (several files opened at once).
    const QDateTime modified = QFileInfo(path_).lastModified();
    return modified.isValid() && modified.msecsTo(QDateTime::currentDateTime()) < kFreshLineMs;
}

bool HandoffFile::post(const QString& line, std::chrono::milliseconds maxWait) {
    QLockFile lock(lockPath_);
    lock.setStaleLockTime(0);
    // The waits run out `maxWait` after the file last changed: while a player keeps taking
    // lines, a burst of starts queues up behind it instead of overwriting lines not yet taken.
    qint64 deadline = QDateTime::currentMSecsSinceEpoch() + maxWait.count();
    QDateTime lastChange = QFileInfo(path_).lastModified();
    QString lastLine = pendingLine();
    while (true) {
        const QDateTime changed = QFileInfo(path_).lastModified();
        const QString pending = pendingLine();
        if (changed != lastChange || pending != lastLine) {
            lastChange = changed;
            lastLine = pending;
            deadline = QDateTime::currentMSecsSinceEpoch() + maxWait.count();
        }
        const qint64 lockDeadline = deadline + kLockWaitMs;
        if (!lock.tryLock(kRetryMs)) {
            if (QDateTime::currentMSecsSinceEpoch() > lockDeadline) {
                return false;
            }
            continue;
        }
        const bool waiting = !pendingLine().isEmpty() && playerMayTakeIt() &&
                             QDateTime::currentMSecsSinceEpoch() < deadline;
        if (!waiting) {
            const bool written = bool(writeTextLines(path_, QStringList{line}));
            lock.unlock();
            return written;
        }
        lock.unlock();
        QThread::msleep(kRetryMs);
    }
}

std::optional<QString> HandoffFile::take() {
    QLockFile lock(lockPath_);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(50)) {
        // A folder where the lock cannot even be made (read-only) never hands anything over;
        // only a lock held by someone else is worth trying again.
        if (lock.error() == QLockFile::PermissionError) {
            return QString();
        }
        return std::nullopt;
    }
    QFile file(path_);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
    }
    if (bytes == kEmptyLine) {
        return QString();
    }
    const QStringList lines = splitLines(decodeText(bytes));
    writeFileAtomically(path_, kEmptyLine);
    return lines.isEmpty() ? QString() : lines.first();
}

bool HandoffFile::isEmptyLine() const {
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) && file.size() == kEmptyLine.size() &&
           file.readAll() == kEmptyLine;
}

void HandoffFile::markTaken() {
    take();
}

}  // namespace orvo
