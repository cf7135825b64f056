/*
 * Copies a track into the copy folder under a name built from its CD name and file name.
 * copyTargetPath forms the destination, and copyFileReplacing streams the bytes through a
 * QSaveFile, cancelling on any read or write error so that only a complete copy is committed.
 */
#include "player/maintenance/track_copy.h"

#include "common/text_file.h"
#include "common/track_path.h"

#include <QFile>
#include <QSaveFile>

namespace orvo {

QString copyTargetPath(const QString& trackPath, const QString& copyFolder) {
    if (copyFolder.isEmpty()) {
        return {};
    }
    QString target = copyFolder;
    // The empty check above makes back() valid here.
    if (!isPathSeparator(target.back())) {
        target += u'/';
    }
    return target + cdNameOf(trackPath) + QStringLiteral(" - ") + fileNameOf(trackPath);
}

FileCopyResult copyFileReplacing(const QString& sourcePath, const QString& targetPath) {
    FileCopyResult result{false, targetPath, {}};
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot read %1: %2").arg(sourcePath, source.errorString());
        return result;
    }
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        result.error = QStringLiteral("Cannot write %1: %2").arg(targetPath, target.errorString());
        return result;
    }
    // At most 1,048,576 bytes are read at a time, so memory use stays fixed whatever the file
    // size.
    constexpr qint64 kChunkBytes = 1 << 20;
    bool written = true;
    while (written && !source.atEnd()) {
        const QByteArray chunk = source.read(kChunkBytes);
        if (chunk.isEmpty()) {
            // An empty chunk without an error ends the copy just as atEnd would; with an error,
            // the temporary file is discarded so the target stays untouched.
            if (source.error() == QFileDevice::NoError) {
                break;
            }
            target.cancelWriting();
            result.error =
                QStringLiteral("Cannot read %1: %2").arg(sourcePath, source.errorString());
            return result;
        }
        // A short write ends the loop; writeFailureReason takes the reason below, before the write
        // is cancelled.
        written = target.write(chunk) == chunk.size();
    }
    // commit() does not notice when flushing the last buffered piece fails, and would put the
    // short copy in place of the old file: a short write or flush is checked here first.
    if (!written || !target.flush()) {
        const QString reason = writeFailureReason(target);
        target.cancelWriting();
        result.error = QStringLiteral("Cannot write %1: %2").arg(targetPath, reason);
        return result;
    }
    if (!target.commit()) {
        result.error = QStringLiteral("Cannot write %1: %2").arg(targetPath, target.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace orvo
