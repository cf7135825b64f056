#pragma once

#include "common/text_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

// The lyric file of a media file lies beside it: the media path with its last three
// characters replaced by "olr" ("x.mp3" → "x.olr", "x.mpeg" → "x.molr"). Paths shorter than
// three characters have no lyric file (empty result).
QString lyricPathFor(QStringView mediaPath);

enum class LyricLineKind { Text, Picture, Colour, Plain };

struct LyricLine {
    LyricLineKind kind = LyricLineKind::Plain;
    int markerPosition = 0;  // 1..7, 0 for a plain line
    QString stamp;           // the text before the marker
    QString rest;            // the text after the marker
};

// Classifies a line by the first ";" (text), else ":" (picture), else "$" (colour) among its
// first seven characters (characters, not bytes or UTF-16 units). Anything else is plain.
LyricLine classifyLyricLine(QStringView line);

// A playing position as a time stamp: truncated to tenths, shortest form, "." as the decimal
// separator whatever the locale (12.37 → "12.3", 5.0 → "5", 0.04 → "0").
QString formatTimeStamp(double seconds);

// Reads a time stamp; "." and "," both count as the decimal separator. nullopt for anything
// that is not a finite number ("5:30", "", "abc").
std::optional<double> parseTimeStamp(QStringView stamp);

// Reads a colour value (signed 32-bit decimal, red in the low byte).
std::optional<qint32> parseColourValue(QStringView text);

// Lines of a lyric file in file order; nullopt when it cannot be read.
std::optional<QStringList> loadLyricFile(const QString& path);

// Writes every line followed by CR LF, replacing the file atomically.
WriteResult saveLyricFile(const QString& path, const QStringList& lines);

// The editor's head template "head.ini" in the given folder; a missing file gives no lines.
QString headTemplatePath(const QString& programFolder);
QStringList loadHeadTemplate(const QString& programFolder);
WriteResult saveHeadTemplate(const QString& programFolder, const QStringList& lines);

// Editor line building. A stamped text line is stamp + ";" + the text, after removing an old
// stamp and ";" found in the marker window.
QString stampTextLine(QStringView line, QStringView stamp);
// The line for a blank moment: stamp + "; ".
QString blankOutLine(QStringView stamp);
// Puts "0$" + colour as line 1 after removing every line that begins with "0$".
void setColourLine(QStringList& lines, qint32 colour);
// Puts "0:" + picture name as line 1 after removing every line that begins with "0:".
void setPictureLine(QStringList& lines, const QString& pictureName);

}  // namespace orvo
