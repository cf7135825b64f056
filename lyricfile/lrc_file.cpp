/*
 * Converts between LRC files and the editor's lyric lines. parseLrc walks each line's leading
 * bracket tags. It uses looksLikeStamp to tell time stamps from header tags, parseStamp to read
 * them and readHeaderTag to pick up the offset, then applies the offset and sorts. lrcToLyricLines
 * turns each millisecond time into the most precise seconds text that fits the lyric classifier's
 * window. lyricLinesToLrc converts text lines back, and loadTimedLyrics prefers the .olr file and
 * falls back to the .lrc file.
 */
#include "lyricfile/lrc_file.h"

#include "common/text_file.h"
#include "common/track_path.h"
#include "lyricfile/lyric_file.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvo {

namespace {

// The longest time stamp whose ";" still falls inside the classifier's seven-character window.
constexpr qsizetype kMaxStampChars = 6;
// Caps the minute digits so the millisecond total cannot overflow: 999999 minutes times 60000 ms
// is about 6·10^10, far inside qint64.
constexpr qsizetype kMaxMinuteDigits = 6;
constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerMinute = 60 * kMsPerSecond;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The value of a run of ASCII digits (the caller bounds its length).
qint64 digitsValue(QStringView digits) {
    qint64 value = 0;
    for (QChar c : digits) {
        // Subtracting u'0' gives the digit's value because callers only pass runs found by
        // digitRunLength.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

qsizetype digitRunLength(QStringView text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && isAsciiDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// A tag that is meant as a time stamp (digits, ":" and "." only, starting with a digit), well
// formed or not; anything else in brackets is a header tag or part of the text.
bool looksLikeStamp(QStringView tag) {
    return !tag.isEmpty() && isAsciiDigit(tag.front()) &&
           std::all_of(tag.begin(), tag.end(),
                       [](QChar c) { return isAsciiDigit(c) || c == u':' || c == u'.'; });
}

// "mm:ss", "mm:ss.f", "mm:ss.ff" or "mm:ss.fff" (":" also before the fraction) in milliseconds.
std::optional<qint64> parseStamp(QStringView tag) {
    // Example "01:02.5": a minute run of 2, the seconds at index 3 give 2, the fraction "5"
    // becomes 500, total 60000 + 2000 + 500 = 62500 ms.
    const qsizetype minuteDigits = digitRunLength(tag, 0);
    if (minuteDigits == 0 || minuteDigits > kMaxMinuteDigits || tag.size() == minuteDigits ||
        tag[minuteDigits] != u':') {
        return std::nullopt;
    }
    qsizetype at = minuteDigits + 1;
    const qsizetype secondDigits = digitRunLength(tag, at);
    // One or two second digits are allowed: "1:5" is 5 s, and "1:123" is refused.
    if (secondDigits == 0 || secondDigits > 2) {
        return std::nullopt;
    }
    const qint64 seconds = digitsValue(tag.mid(at, secondDigits));
    if (seconds > 59) {
        return std::nullopt;
    }
    at += secondDigits;
    qint64 fractionMs = 0;
    if (at < tag.size()) {
        if (tag[at] != u'.' && tag[at] != u':') {
            return std::nullopt;
        }
        ++at;
        const qsizetype fractionDigits = digitRunLength(tag, at);
        // The fraction must run to the end of the tag, so "01:02.5.3" is refused.
        if (fractionDigits == 0 || fractionDigits > 3 || at + fractionDigits != tag.size()) {
            return std::nullopt;
        }
        fractionMs = digitsValue(tag.mid(at, fractionDigits));
        for (qsizetype d = fractionDigits; d < 3; ++d) {
            fractionMs *= 10;  // ".3" is 300 ms, ".30" too
        }
    }
    return digitsValue(tag.left(minuteDigits)) * kMsPerMinute + seconds * kMsPerSecond + fractionMs;
}

// Reads "[offset:±ms]"; every other header tag is ignored.
void readHeaderTag(QStringView tag, qint64& offsetMs) {
    const qsizetype colon = tag.indexOf(u':');
    // The key is trimmed and compared without case, so "[ Offset : -200 ]" gives -200; a value
    // that is not an int keeps the previous offset, and a later valid offset tag replaces an
    // earlier one.
    if (colon < 0 || tag.left(colon).trimmed().compare(u"offset", Qt::CaseInsensitive) != 0) {
        return;
    }
    bool ok = false;
    const int value = tag.mid(colon + 1).trimmed().toInt(&ok);
    if (ok) {
        offsetMs = value;
    }
}

QString withoutWordStamps(QStringView text) {
    // The regex is built once and only applied when the text holds a '<': "<00:01.20>Hello"
    // becomes "Hello".
    static const QRegularExpression kWordStamp(QStringLiteral(R"(<\d+:\d{1,2}(?:[.:]\d{1,3})?>)"));
    QString result = text.toString();
    if (result.contains(u'<')) {
        result.remove(kWordStamp);
    }
    return result.trimmed();
}

// The shortest seconds text with at most `decimals` decimals, cut off (not rounded).
QString secondsText(qint64 ms, int decimals) {
    // Example: 12345 ms with 3 decimals gives "12.345"; with 1 decimal the fraction "345" is cut
    // to "3", giving "12.3"; 12000 ms gives "12" because trailing zeros are chopped.
    QString text = QString::number(ms / kMsPerSecond);
    QString fraction = QStringLiteral("%1").arg(ms % kMsPerSecond, 3, 10, QLatin1Char('0'));
    fraction.truncate(decimals);
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += u'.' + fraction;
    }
    return text;
}

std::optional<QString> lyricStampFor(qint64 ms) {
    // The most decimals are tried first: 123456 ms gives "123.456" (7 characters, too long), then
    // "123.45" (6), which is kept.
    for (int decimals = 3; decimals >= 0; --decimals) {
        QString text = secondsText(ms, decimals);
        if (text.size() <= kMaxStampChars) {
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace

QString lrcPathFor(QStringView mediaPath) {
    if (mediaPath.isEmpty()) {
        return {};
    }
    // nameStart is the index just after the last separator, or 0 without one, so a dot in a folder
    // name is never taken as the extension.
    const auto lastSeparator = std::find_if(mediaPath.rbegin(), mediaPath.rend(), isPathSeparator);
    const qsizetype nameStart = mediaPath.rend() - lastSeparator;
    const qsizetype dot = mediaPath.lastIndexOf(u'.');
    if (dot < nameStart) {
        return mediaPath.toString() + QStringLiteral(".lrc");
    }
    return mediaPath.left(dot + 1).toString() + QStringLiteral("lrc");
}

QList<LrcLine> parseLrc(const QStringList& lines) {
    struct Stamped {
        qint64 stampMs;
        QString text;
    };
    QList<Stamped> stamped;
    qint64 offsetMs = 0;
    QList<qint64> stamps;
    for (const QString& line : lines) {
        // Stamps are collected per line: "[00:01.00][00:05.00]Hi" gives two entries with text
        // "Hi". A non-stamp tag before any stamp is read as a header; after a stamp it starts the
        // text.
        QStringView rest = QStringView(line).trimmed();
        stamps.clear();
        while (rest.startsWith(u'[')) {
            const qsizetype close = rest.indexOf(u']');
            // An unclosed bracket ends the tag scan, and what is left becomes the text.
            if (close < 0) {
                break;
            }
            const QStringView tag = rest.mid(1, close - 1);
            if (looksLikeStamp(tag)) {
                if (const std::optional<qint64> ms = parseStamp(tag)) {
                    stamps.append(*ms);
                }
            } else if (stamps.isEmpty()) {
                readHeaderTag(tag, offsetMs);
            } else {
                break;  // the text itself begins with a bracket
            }
            rest = rest.mid(close + 1);
        }
        // Lines without a valid stamp, header-only lines included, add nothing.
        if (stamps.isEmpty()) {
            continue;
        }
        const QString text = withoutWordStamps(rest);
        for (qint64 ms : stamps) {
            stamped.append({ms, text});
        }
    }
    // The offset may stand anywhere, so it is applied once every line has been read.
    QList<LrcLine> result;
    result.reserve(stamped.size());
    for (Stamped& s : stamped) {
        // Example: with [offset:500], a stamp of 300 ms becomes max(0, -200) = 0.
        result.append({std::max<qint64>(0, s.stampMs - offsetMs), std::move(s.text)});
    }
    // stable_sort keeps file order among equal times, so lines stamped at the same moment stay in
    // the order they were read.
    std::stable_sort(result.begin(), result.end(),
                     [](const LrcLine& a, const LrcLine& b) { return a.ms < b.ms; });
    return result;
}

QStringList lrcToLyricLines(const QList<LrcLine>& lines) {
    QStringList result;
    result.reserve(lines.size());
    for (const LrcLine& line : lines) {
        // A time too long for six characters gives no stamp, and its line is dropped.
        if (const std::optional<QString> stamp = lyricStampFor(line.ms)) {
            result.append(*stamp + u';' + line.text);
        }
    }
    return result;
}

QStringList lyricLinesToLrc(const QStringList& lyricLines) {
    QStringList result;
    for (const QString& line : lyricLines) {
        const LyricLine classified = classifyLyricLine(line);
        if (classified.kind != LyricLineKind::Text) {
            continue;
        }
        const std::optional<double> seconds = parseTimeStamp(classified.stamp);
        if (!seconds || *seconds < 0) {
            continue;
        }
        // The 1e-6 stops a value stored just below, such as 12.34, from truncating to 1233
        // hundredths. Example: 75.5 s gives 7550, then minutes 1, seconds 15 and hundredths 50,
        // written as "[01:15.50]".
        const auto hundredths = static_cast<qint64>(*seconds * 100 + 1e-6);
        result.append(QStringLiteral("[%1:%2.%3]")
                          .arg(hundredths / 6000, 2, 10, QLatin1Char('0'))
                          .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
                          .arg(hundredths % 100, 2, 10, QLatin1Char('0')) +
                      classified.rest.trimmed());
    }
    return result;
}

std::optional<QStringList> loadTimedLyrics(const QString& mediaPath) {
    // The media file's own lyric file wins; the LRC file is only read when that fails.
    if (std::optional<QStringList> own = loadLyricFile(lyricPathFor(mediaPath))) {
        return own;
    }
    const QString lrcPath = lrcPathFor(mediaPath);
    if (lrcPath.isEmpty()) {
        return std::nullopt;
    }
    std::optional<QStringList> lrc = readTextLines(lrcPath);
    if (!lrc) {
        // A second try with the extension in capitals finds a file named ".LRC" where file names
        // differ by case.
        lrc = readTextLines(lrcPath.chopped(3) + QStringLiteral("LRC"));
    }
    if (!lrc) {
        return std::nullopt;
    }
    return lrcToLyricLines(parseLrc(*lrc));
}

}  // namespace orvo
