/*
 * Hands the current track's folder, its first text file or its lyric file to the desktop opener
 * through the injected ProcessStarter, and reports every failure through the Notify callback.
 * openFolder, openText and openLyricFile each derive one path from the track and then call open(),
 * which makes that path absolute and starts kDesktopOpener with it.
 */
#include "player/maintenance/outside_tools.h"

#include "common/track_path.h"
#include "lyricfile/lyric_file.h"
#include "player/maintenance/path_order.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace orvo {

bool startDetachedProcess(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

QString folderToOpen(const QString& track) {
    const QString folder = folderOf(track);
    // The root case is recognised by the separator at the front: «/x.mp3» has an empty folder part
    // yet starts with "/".
    if (folder.isEmpty() && !track.isEmpty() && isPathSeparator(track.front())) {
        return QStringLiteral("/");
    }
    return folder;
}

QString firstByPath(const QStringList& paths) {
    // The empty check comes first because constFirst needs an element.
    return paths.isEmpty() ? QString() : sortedIgnoringCase(paths).constFirst();
}

OutsideTools::OutsideTools(Notify notify, ProcessStarter start)
    : notify_(std::move(notify)), start_(std::move(start)) {}

void OutsideTools::setScanProgress(std::function<void(const QString&)> progress) {
    progress_ = std::move(progress);
}

bool OutsideTools::open(const QString& path) {
    const QString target = QDir::isRelativePath(path) ? QFileInfo(path).absoluteFilePath() : path;
    if (start_(kDesktopOpener, {target})) {
        return true;
    }
    notify_(QStringLiteral("Cannot open %1: the program %2, which opens files and folders with "
                           "the desktop's default application, could not be started.")
                .arg(target, kDesktopOpener));
    return false;
}

bool OutsideTools::openFolder(const QString& track) {
    if (track.isEmpty()) {
        return false;
    }
    const QString folder = folderToOpen(track);
    // The folder must exist as a directory before anything is started, so the user gets
    // kNotFoundMessage instead of an opener started on a missing path.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        notify_(kNotFoundMessage);
        return false;
    }
    return open(folder);
}

bool OutsideTools::openText(const QString& track) {
    if (track.isEmpty()) {
        return false;
    }
    FolderScanOptions options;
    options.recursive = true;
    options.limit = scanLimit_;
    options.progress = progress_;
    options.report = notify_;
    // The options carry the limit set through setScanLimit, and the scan reports its own messages
    // straight through notify_.
    const FolderScanResult scan = scanFolder(folderToOpen(track), QStringLiteral("*.txt"), options);
    if (!scan.completed) {
        notify_(kSearchErrorMessage);
        return false;
    }
    const QString first = firstByPath(scan.paths);
    if (first.isEmpty()) {
        notify_(kNotFoundMessage);
        return false;
    }
    return open(first);
}

bool OutsideTools::openLyricFile(const QString& track) {
    if (track.isEmpty()) {
        return false;
    }
    const QString lyricPath = lyricPathFor(track);
    QFile file(lyricPath);
    // The file is opened only to prove it is readable and is closed before the opener starts; an
    // empty lyricPath counts as not found.
    if (lyricPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        notify_(kNotFoundMessage);
        return false;
    }
    file.close();
    return open(lyricPath);
}

}  // namespace orvo
