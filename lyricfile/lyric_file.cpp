/*
 * Reads and builds lines of the editor's lyric format, in which the first ';', ':' or '$' within a
 * line's first seven characters marks it as text, picture or colour. markerPosition and
 * offsetAfterCharacters count characters with a surrogate pair as one. classifyLyricLine and
 * stampTextLine both use them to split a line at its marker. The remaining functions format and
 * parse time stamps and colour values, and wrap text-file reading and writing for lyric files and
 * the head template.
 */
#include "lyricfile/lyric_file.h"

#include <QDir>

#include <cmath>

namespace orvo {

namespace {

constexpr int kMarkerWindow = 7;

// UTF-16 offset just past the first `count` characters of `line` (surrogate pairs are one).
qsizetype offsetAfterCharacters(QStringView line, int count) {
    qsizetype i = 0;
    for (int n = 0; n < count && i < line.size(); ++n) {
        // A valid surrogate pair advances two UTF-16 units; an unpaired surrogate counts as one
        // character.
        i += (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) ? 2
                                                                                                : 1;
    }
    return i;
}

// 1-based character position of the first `marker` within the window, or 0.
int markerPosition(QStringView line, QChar marker) {
    qsizetype i = 0;
    // pos is the 1-based character number of line[i]; after each check, i moves past the first pos
    // characters. A marker in the eighth character is not found.
    for (int pos = 1; pos <= kMarkerWindow && i < line.size(); ++pos) {
        if (line[i] == marker) {
            return pos;
        }
        i = offsetAfterCharacters(line, pos);
    }
    return 0;
}

}  // namespace

QString lyricPathFor(QStringView mediaPath) {
    if (mediaPath.size() < 3) {
        return {};
    }
    // Example: "a.mp3" keeps "a." and becomes "a.olr".
    return mediaPath.chopped(3).toString() + QStringLiteral("olr");
}

LyricLine classifyLyricLine(QStringView line) {
    static constexpr struct {
        QChar marker;
        LyricLineKind kind;
    } kMarkers[] = {
        {u';', LyricLineKind::Text}, {u':', LyricLineKind::Picture}, {u'$', LyricLineKind::Colour}};
    // The order of kMarkers decides: ';' is tried over the whole window before ':', so "1:2;x" is
    // a text line with stamp "1:2".
    for (const auto& m : kMarkers) {
        const int pos = markerPosition(line, m.marker);
        if (pos > 0) {
            const qsizetype at = offsetAfterCharacters(line, pos - 1);
            // at is the UTF-16 offset of the marker; the stamp is everything before it and the
            // rest everything after it, with the marker itself left out.
            return {m.kind, pos, line.left(at).toString(), line.mid(at + 1).toString()};
        }
    }
    return {};
}

QString formatTimeStamp(double seconds) {
    // NaN, infinity and negative values all give "0".
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
    }
    // The small allowance keeps 2.3 (stored as 2.2999…) from truncating to 2.2.
    const auto tenths = static_cast<long long>(std::floor(seconds * 10 + 1e-6));
    // Whole seconds print without a decimal: 50 tenths give "5", and 123 give "12.3".
    if (tenths % 10 == 0) {
        return QString::number(tenths / 10);
    }
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

std::optional<double> parseTimeStamp(QStringView stamp) {
    QString text = stamp.trimmed().toString();
    text.replace(u',', u'.');
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (QChar c : text) {
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+') || c.unicode() > 127) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<qint32> parseColourValue(QStringView text) {
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

std::optional<QStringList> loadLyricFile(const QString& path) {
    return readTextLines(path);
}

WriteResult saveLyricFile(const QString& path, const QStringList& lines) {
    return writeTextLines(path, lines);
}

QString headTemplatePath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("head.ini"));
}

QStringList loadHeadTemplate(const QString& programFolder) {
    return readTextLines(headTemplatePath(programFolder)).value_or(QStringList{});
}

WriteResult saveHeadTemplate(const QString& programFolder, const QStringList& lines) {
    return writeTextLines(headTemplatePath(programFolder), lines);
}

QString stampTextLine(QStringView line, QStringView stamp) {
    QStringView text = line;
    const int pos = markerPosition(line, u';');
    if (pos > 0) {
        // Example: stamping "12.3;Hello" with "15" drops the old stamp and gives "15;Hello"; a
        // line with no ';' in its first seven characters is kept whole after the new stamp.
        text = line.mid(offsetAfterCharacters(line, pos));
    }
    return stamp.toString() + u';' + text.toString();
}

QString blankOutLine(QStringView stamp) {
    return stamp.toString() + QStringLiteral("; ");
}

void setColourLine(QStringList& lines, qint32 colour) {
    // Every old colour line is removed first, so the list ends with exactly one, at the top.
    lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("0$")); });
    lines.prepend(QStringLiteral("0$") + QString::number(colour));
}

void setPictureLine(QStringList& lines, const QString& pictureName) {
    lines.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("0:")); });
    lines.prepend(QStringLiteral("0:") + pictureName);
}

}  // namespace orvo
