#include "initializer/settings_reset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace orvo {

ResetResult resetPlayerSettings(const QString& programFolder) {
    ResetResult result;
    const QDir folder(programFolder);
    for (const QString& name : kResetFiles) {
        // A file that is not there is already reset (the player itself never writes
        // default.ovl); only a file that stays is a failure.
        const QString path = folder.filePath(name);
        if (!QFileInfo::exists(path)) {
            continue;
        }
        if (!QFile::remove(path)) {
            result.failedFile = name;
            return result;
        }
        result.deleted.append(name);
    }
    result.ok = true;
    return result;
}

bool startPlayer(const QString& playerFolder, const QString& workingFolder) {
    return QProcess::startDetached(QDir(playerFolder).filePath(QStringLiteral("orvo_p")), {},
                                   workingFolder);
}

}  // namespace orvo
