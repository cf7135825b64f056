/*
 * Takes track paths apart at either "/" or "\": the file name, the holding folder and that
 * folder's own name. Each query scans back from the end with lastSeparator. inSameFolder compares
 * only the text before each path's last separator. droppedPaths collects the local files from drag
 * data.
 */
#include "common/track_path.h"

#include <QMimeData>
#include <QUrl>

namespace orvo {

namespace {

qsizetype lastSeparator(QStringView path, qsizetype before) {
    for (qsizetype i = before - 1; i >= 0; --i) {
        if (isPathSeparator(path[i])) {
            return i;
        }
    }
    return -1;
}

bool sameFolderText(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a[i], y = b[i];
        // A "/" in one path matches a "\" in the other, so "D:\Music/x" and "D:/Music\y" share a
        // folder.
        if (isPathSeparator(x) && isPathSeparator(y)) {
            continue;
        }
        // Case folding is only tried when the characters differ.
        if (x != y && x.toCaseFolded() != y.toCaseFolded()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isPathSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

QString fileNameOf(QStringView path) {
    const qsizetype last = lastSeparator(path, path.size());
    return path.mid(last + 1).toString();
}

QString cdNameOf(QStringView path) {
    const qsizetype last = lastSeparator(path, path.size());
    if (last < 0) {
        return {};
    }
    // For "/a/b/c.mp3", last = 4 and before = 2, giving "b".
    const qsizetype before = lastSeparator(path, last);
    if (before < 0) {
        return {};
    }
    return path.mid(before + 1, last - before - 1).toString();
}

QString folderOf(QStringView path) {
    const qsizetype last = lastSeparator(path, path.size());
    return last < 0 ? QString() : path.left(last).toString();
}

bool inSameFolder(QStringView a, QStringView b) {
    const qsizetype la = lastSeparator(a, a.size());
    const qsizetype lb = lastSeparator(b, b.size());
    if (la < 0 || lb < 0) {
        // Two paths without separators count as one folder; a path with a separator and one
        // without never match.
        return la == lb;
    }
    return sameFolderText(a.left(la), b.left(lb));
}

bool sameCdName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList droppedPaths(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    return paths;
}

}  // namespace orvo
