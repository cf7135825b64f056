/*
 * Turns playlist files of other players into lists of local track paths, and writes the player's
 * list as an extended M3U. readTrackListFile chooses between a playlist and a plain list by the
 * file name. readPlaylist reads the text lines and hands them, with the playlist's own folder, to
 * parsePls or parseM3u. Both parsers pass each entry through playlistEntryPath, which decodes file
 * URLs, drops other URLs, keeps absolute paths and resolves relative ones. writeM3u8Playlist
 * writes paths in a form that readPlaylist reads back whole.
 */
#include "player/library/playlist_file.h"

#include "common/wildcard.h"
#include "player/library/list_files.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <map>

namespace orvo {

namespace {

// Nine digits keep the index below 10^9, so toLongLong on the digits cannot overflow; a longer
// number means the line is not an entry.
constexpr qsizetype kMaxPlsIndexDigits = 9;

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// "scheme://" with a scheme of two or more characters, so that "C://x" stays a drive path.
bool isUrl(QStringView entry) {
    const qsizetype colon = entry.indexOf(u"://");
    if (colon < 2 || !isAsciiLetter(entry.front())) {
        return false;
    }
    for (QChar c : entry.left(colon)) {
        if (!(isAsciiLetter(c) || isAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.')) {
            return false;
        }
    }
    return true;
}

bool hasDriveLetter(QStringView path) {
    return path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == u':';
}

QString percentDecoded(QStringView text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// "file:/path", "file:///path", "file://localhost/path" or "file://host/path".
std::optional<QString> fileUrlPath(QStringView url) {
    // The caller has already matched "file:/" with case ignored, so the first five characters are
    // the scheme and its colon; a "//" after them opens a host that runs to the next "/" or to the
    // end.
    QStringView rest = url.mid(5);  // after "file:"
    QString host;
    if (rest.startsWith(u"//")) {
        rest = rest.mid(2);
        qsizetype slash = rest.indexOf(u'/');
        if (slash < 0) {
            slash = rest.size();
        }
        host = percentDecoded(rest.left(slash));
        rest = rest.mid(slash);
    }
    QString path = percentDecoded(rest);
    // A decoded line end ("%0A", "%0D") cannot stand in a list line: saved, the track would
    // split in two and shift every track after it.
    const auto hasLineEnd = [](const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); };
    if (path.isEmpty() || hasLineEnd(path) || hasLineEnd(host)) {
        return std::nullopt;
    }
    if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0) {
        return QStringLiteral("//") + host + path;
    }
    // A Windows drive: "file:///C:/Music/x.mp3" names "C:/Music/x.mp3".
    if (path.startsWith(u'/') && hasDriveLetter(QStringView(path).mid(1))) {
        path.remove(0, 1);
    }
    return path;
}

// "FileN=" (key case ignored, blanks around the key allowed): N, or nullopt for other lines.
std::optional<qint64> plsFileIndex(QStringView key) {
    key = key.trimmed();
    if (!key.startsWith(u"file", Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const QStringView digits = key.mid(4);
    if (digits.isEmpty() || digits.size() > kMaxPlsIndexDigits ||
        !std::all_of(digits.begin(), digits.end(), isAsciiDigit)) {
        return std::nullopt;
    }
    return digits.toLongLong();
}

}  // namespace

bool isPlaylistName(const QString& path) {
    return wildcardMatch(path, u"*.m3u") || isM3u8Name(path) || wildcardMatch(path, u"*.pls");
}

bool isM3u8Name(const QString& path) {
    return wildcardMatch(path, u"*.m3u8");
}

std::optional<QString> playlistEntryPath(QStringView entry, const QString& folder) {
    entry = entry.trimmed();
    if (entry.isEmpty()) {
        return std::nullopt;
    }
    if (entry.startsWith(u"file:/", Qt::CaseInsensitive)) {
        return fileUrlPath(entry);
    }
    if (isUrl(entry)) {
        return std::nullopt;
    }
    if (entry.front() == u'/' || entry.front() == u'\\' || hasDriveLetter(entry) ||
        folder.isEmpty()) {
        return entry.toString();
    }
    QString relative = entry.toString();
    relative.replace(u'\\', u'/');
    // Example: folder "/m/lists" and entry "..\rock\a.mp3" give "/m/lists/../rock/a.mp3", which
    // cleanPath reduces to "/m/rock/a.mp3".
    return QDir::cleanPath(folder + u'/' + relative);
}

QStringList parseM3u(const QStringList& lines, const QString& folder) {
    QStringList tracks;
    for (const QString& line : lines) {
        // Leading blanks are trimmed before the "#" test, so "  #EXTINF:…" is skipped as well;
        // blank lines and URL lines drop out because playlistEntryPath returns nullopt for them.
        if (QStringView(line).trimmed().startsWith(u'#')) {
            continue;
        }
        if (std::optional<QString> path = playlistEntryPath(line, folder)) {
            tracks.append(std::move(*path));
        }
    }
    return tracks;
}

QStringList parsePls(const QStringList& lines, const QString& folder) {
    // Keys are the numeric N, so the map orders entries by number ("File2" before "File10") and a
    // repeated N overwrites the earlier value. Example: "File2=b", "File10=c", "File1=a",
    // "File2=d" give a, d, c.
    std::map<qint64, QString> entries;
    for (const QString& line : lines) {
        // The key ends at the first "=", so a value may itself contain "=". The value is trimmed
        // later, in playlistEntryPath.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            continue;
        }
        if (const std::optional<qint64> index = plsFileIndex(QStringView(line).left(equals))) {
            entries[*index] = line.mid(equals + 1);
        }
    }
    QStringList tracks;
    for (const auto& [index, entry] : entries) {
        if (std::optional<QString> path = playlistEntryPath(entry, folder)) {
            tracks.append(std::move(*path));
        }
    }
    return tracks;
}

std::optional<QStringList> readPlaylist(const QString& path) {
    const std::optional<QStringList> lines = readTextLines(path);
    if (!lines) {
        return std::nullopt;
    }
    const QString folder = QFileInfo(path).absolutePath();
    return wildcardMatch(path, u"*.pls") ? parsePls(*lines, folder) : parseM3u(*lines, folder);
}

std::optional<QStringList> readTrackListFile(const QString& path) {
    return isPlaylistName(path) ? readPlaylist(path) : readPlainList(path);
}

WriteResult writeM3u8Playlist(const QString& path, const QStringList& tracks) {
    QString text = QStringLiteral("#EXTM3U\n");
    for (const QString& track : tracks) {
        // Only entries with no visible characters are dropped; the written line is still the
        // untrimmed track.
        if (track.trimmed().isEmpty()) {
            continue;
        }
        // Blanks at either end of a path line are not read back; such an absolute path goes
        // out as a file URL, which keeps them ("file:///C:/…" for a drive path).
        const bool absolute = track.startsWith(u'/') || hasDriveLetter(track);
        if (track.trimmed().size() != track.size() && absolute) {
            const QString scheme =
                track.startsWith(u'/') ? QStringLiteral("file://") : QStringLiteral("file:///");
            text += scheme + QUrl::toPercentEncoding(track, "/") + u'\n';
        } else {
            text += track + u'\n';
        }
    }
    return writeFileAtomically(path, text.toUtf8());
}

}  // namespace orvo
