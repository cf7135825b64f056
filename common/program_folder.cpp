#include "common/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvo {

QString programFolder(const QString& executableFolder) {
    const QString fromEnv = qEnvironmentVariable("ORVO_HOME");
    if (!fromEnv.isEmpty()) {
        QDir().mkpath(fromEnv);
        return QDir(fromEnv).absolutePath();
    }
    const QFileInfo exe(executableFolder);
    // An installed program (/usr/bin) keeps its files in the user's data folder even when the
    // system folder happens to be writable (as for root).
    const bool installed = exe.absoluteFilePath().startsWith(QStringLiteral("/usr/"));
    if (!executableFolder.isEmpty() && exe.isDir() && exe.isWritable() && !installed) {
        return exe.absoluteFilePath();
    }
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) {
        data = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString folder = data + QStringLiteral("/orvo");
    QDir().mkpath(folder);
    return folder;
}

QString programFolder() {
    return programFolder(QCoreApplication::applicationDirPath());
}

QString programFile(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

}  // namespace orvo
