#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

// The LRC file of a media file lies beside it: the media path with its extension (what follows
// the last dot of the file name) replaced by "lrc" ("/m/01 Song.mp3" → "/m/01 Song.lrc",
// "x.mpeg" → "x.lrc"); a file name without a dot gets ".lrc" added. Both "/" and "\" separate
// folders. An empty path has no LRC file (empty result).
QString lrcPathFor(QStringView mediaPath);

// One sung line of an LRC file: its text and when it starts, the file's offset applied.
struct LrcLine {
    qint64 ms = 0;
    QString text;
    bool operator==(const LrcLine&) const = default;
};

// Reads the lines of an LRC file. A line starts with one or more time stamps "[mm:ss]",
// "[mm:ss.x]", "[mm:ss.xx]" or "[mm:ss.xxx]" (minutes may pass 59; ":" is also taken before
// the fraction); each stamp gives the line's text at that time. "[offset:±ms]" anywhere in the
// file moves every line, a positive offset showing the lyrics earlier (time = stamp - offset,
// never below 0). Header tags ([ti:], [ar:], [al:], [by:], [length:], [re:], [ve:], …) and lines
// without a stamp are not lyrics. A stamp that is not well formed is skipped; the line's other
// stamps still count. Enhanced word stamps "<mm:ss.xx>" are removed from the text, which is
// then trimmed. The result is sorted by time; equal times keep their order in the file.
QList<LrcLine> parseLrc(const QStringList& lines);

// Timed LRC lines as text lines of the lyric file format ("12.34;text"), in the given order.
// The stamp is the time in seconds, as exact as fits in the six characters the line classifier
// allows (milliseconds below 100 s, hundredths below 1000 s, tenths below 10000 s, then whole
// seconds, cut off rather than rounded); a line later than 999999 s is left out.
QStringList lrcToLyricLines(const QList<LrcLine>& lines);

// The other way: the text lines of a lyric file as LRC lines "[mm:ss.xx]text", in file order.
// Picture, colour and plain lines, and text lines whose stamp is not a number, have no LRC
// form and are left out.
QStringList lyricLinesToLrc(const QStringList& lyricLines);

// The lyric lines the player shows for a media file: its lyric file (lyricPathFor) when that
// can be read, else its LRC file (lrcPathFor, or the same name ending in "LRC") converted by
// parseLrc and lrcToLyricLines. Files are decoded as UTF-8 with or without BOM, UTF-16 with
// BOM, or else CP932. nullopt when neither file can be read.
std::optional<QStringList> loadTimedLyrics(const QString& mediaPath);

}  // namespace orvo
