/*
 * Implements LyricEditor, which sits between the media engine, the LyricDocument holding the lines
 * and the lyric file functions. Every editing command first checks canEdit() and then passes the
 * document's result to edit(). edit() sets the unsaved flag and emits changed() only when the
 * document reports a change. Media errors arrive from the engine's errorOccurred signal and are
 * kept in mediaError_, which isMediaLoaded and so every edit depend on. Stamps are the engine
 * position minus the reaction delay. save() writes the .olr file and, optionally, an .lrc file
 * beside the media file.
 */
#include "lyric_editor/lyric_editor.h"

#include "common/list_number.h"
#include "common/wildcard.h"
#include "lyricfile/lrc_file.h"

#include <QDir>

#include <algorithm>

#include "lyricfile/lyric_file.h"
#include "player/playback/media_engine.h"

#include <QFileInfo>

namespace orvo {

LyricEditor::LyricEditor(MediaEngine& engine, QString programFolder, QObject* parent)
    : QObject(parent), engine_(engine), programFolder_(std::move(programFolder)) {
    // An empty engine message is replaced by a fixed word so mediaError_ never stays empty after
    // an error; isMediaLoaded treats any non-empty text as an error, so an empty report would
    // otherwise leave editing enabled.
    connect(&engine_, &MediaEngine::errorOccurred, this, [this](const QString& message) {
        mediaError_ = message.isEmpty() ? QStringLiteral("error") : message;
        emit changed();
    });
}

void LyricEditor::loadHeadTemplate() {
    head_ = orvo::loadHeadTemplate(programFolder_);
}

WriteResult LyricEditor::saveHeadTemplate() const {
    return orvo::saveHeadTemplate(programFolder_, head_);
}

void LyricEditor::setHeadLines(const QStringList& lines) {
    head_ = lines;
}

bool LyricEditor::openMedia(const QStringList& files) {
    if (files.isEmpty() || files.first().isEmpty()) {
        return false;
    }
    mediaPath_ = files.first();
    // Clearing the old error before opening stops an earlier file's error from blocking edits on
    // this one; any error the engine reports for the new file sets it again through the signal
    // connected in the constructor.
    mediaError_.clear();
    engine_.open(mediaPath_);
    emit changed();
    return true;
}

bool LyricEditor::isMediaLoaded() const {
    return !engine_.fileName().isEmpty() && mediaError_.isEmpty();
}

std::optional<QString> LyricEditor::openLyricText(const QStringList& files) {
    if (files.isEmpty() || files.first().isEmpty()) {
        return QStringLiteral("no file");
    }
    // Only the first file counts; on a read failure the method returns before document_ or
    // unsaved_ are touched, so the current lines stay.
    std::optional<QStringList> text = readTextLines(files.first());
    if (!text) {
        return QStringLiteral("cannot read %1").arg(files.first());
    }
    // An .lrc name is converted to lines in the editor's own format, such as "12.34;text", before
    // loading, so the document only ever receives that format.
    if (wildcardMatch(files.first(), u"*.lrc")) {
        text = lrcToLyricLines(parseLrc(*text));
    }
    // Loading replaces all lines, and the freshly loaded text counts as saved even when the head
    // template was put on top.
    document_.load(*text, head_, addHead_);
    unsaved_ = false;
    emit changed();
    return std::nullopt;
}

void LyricEditor::play() {
    engine_.play();
}

void LyricEditor::pause() {
    engine_.pause();
}

void LyricEditor::selectLine(int row) {
    // The lines are compared as well as the current row, so a change that select makes to either
    // one emits changed(); reselecting the same row with nothing changed stays silent.
    const QStringList before = document_.lines();
    const int was = document_.current();
    document_.select(row);
    if (document_.current() != was || document_.lines() != before) {
        emit changed();
    }
}

// Shared tail of every edit command: it passes the document's result through and only marks
// unsaved and signals when that result is true, so a refused edit leaves the flag alone.
bool LyricEditor::edit(bool done) {
    if (done) {
        unsaved_ = true;
        emit changed();
    }
    return done;
}

bool LyricEditor::stampCurrentLine() {
    // The && short-circuits: when canEdit() is false the document is not touched and stamp() is
    // not even computed.
    return canEdit() && edit(document_.stamp(stamp()));
}

bool LyricEditor::blankOutBeforeCurrentLine() {
    return canEdit() && edit(document_.blankOutBefore(stamp()));
}

bool LyricEditor::blankOutAfterCurrentLine() {
    return canEdit() && edit(document_.blankOutAfter(stamp()));
}

bool LyricEditor::deleteCurrentLine() {
    return canEdit() && edit(document_.removeCurrent());
}

bool LyricEditor::setColour(qint32 colour) {
    return canEdit() && edit(document_.setColour(colour));
}

bool LyricEditor::setPicture(const QString& picturePath) {
    const QString name = QFileInfo(picturePath).fileName();
    // One line of the lyric file cannot hold a line end: it would split the picture line.
    if (name.contains(u'\n') || name.contains(u'\r')) {
        return false;
    }
    // The name check runs before canEdit(), so a name holding a line end returns false whatever
    // the editor's state.
    return canEdit() && edit(document_.setPicture(name));
}

std::optional<qint32> LyricEditor::colour() const {
    // Every line is scanned, not just the first, because a loaded file may hold the colour line
    // anywhere; "0$255" gives 255 (red), and an unreadable value after "0$" gives nullopt without
    // looking further.
    for (const QString& line : lines()) {
        if (line.startsWith(QStringLiteral("0$"))) {
            return parseColourValue(QStringView(line).mid(2));
        }
    }
    return std::nullopt;
}

QString LyricEditor::stamp() const {
    // The delay is subtracted, floored at zero and then cut to tenths: at 12.37 s with a 300 ms
    // delay, 12.07 gives "12"; at 0.2 s it gives "0".
    return formatTimeStamp(std::max(0.0, engine_.positionSeconds() - reactionDelayMs_ / 1000.0));
}

void LyricEditor::setReactionDelayMs(int ms) {
    // Values from the ini file or the window are kept in range: 5000 becomes 2000, -10 becomes 0.
    reactionDelayMs_ = std::clamp(ms, 0, 2000);
}

QString LyricEditor::reactionDelayPath() const {
    return QDir(programFolder_).filePath(QStringLiteral("reaction_delay.ini"));
}

void LyricEditor::loadReactionDelay() {
    const std::optional<QStringList> lines = readTextLines(reactionDelayPath());
    // A missing or empty file leaves the current delay; a first line that is not a number gives 0.
    if (lines && !lines->isEmpty()) {
        setReactionDelayMs(parseListNumber(lines->first()).value_or(0));
    }
}

WriteResult LyricEditor::saveReactionDelay() const {
    return writeTextLines(reactionDelayPath(), {QString::number(reactionDelayMs_)});
}

QString LyricEditor::lyricPath() const {
    return lyricPathFor(mediaPath_);
}

WriteResult LyricEditor::save() {
    // Checks run in order: no media, no lines, then a lyric path equal to the media path
    // (lyricPathFor replaces the last three characters, so a media name ending in "olr" maps to
    // itself).
    const QString path = lyricPath();
    if (path.isEmpty()) {
        return {false, QStringLiteral("No media file has been opened.")};
    }
    if (lines().isEmpty()) {
        return {false, QStringLiteral("There are no lyric lines to save.")};
    }
    if (path == mediaPath_) {
        return {false, QStringLiteral("%1 would replace the media file itself.").arg(path)};
    }
    WriteResult result = saveLyricFile(path, lines());
    // The .lrc file is only written after the .olr write succeeded, and its result replaces the
    // .olr result; a failed .lrc write makes save() fail and keeps unsaved_ set even though the
    // .olr file was written.
    if (result && alsoSaveLrc_) {
        const QString lrc = lrcPathFor(mediaPath_);
        result =
            lrc == mediaPath_
                ? WriteResult{false,
                              QStringLiteral("%1 would replace the media file itself.").arg(lrc)}
                : writeTextLines(lrc, lyricLinesToLrc(lines()));
    }
    if (result) {
        unsaved_ = false;
        emit changed();
    }
    return result;
}

QString LyricEditor::windowTitle() const {
    if (engine_.fileName().isEmpty()) {
        return kCaption + QStringLiteral(" - ①を実行してね");
    }
    if (lines().isEmpty()) {
        return kCaption + QStringLiteral(" - ②を実行してね");
    }
    return kCaption;
}

QString LyricEditor::positionText() const {
    // Without a file the engine is not asked, and the text reads "0sec / 0sec".
    const bool open = !engine_.fileName().isEmpty();
    const double position = open ? engine_.positionSeconds() : 0;
    const double length = open ? engine_.durationSeconds() : 0;
    return formatTimeStamp(position) + QStringLiteral("sec / ") + formatTimeStamp(length) +
           QStringLiteral("sec");
}

qint32 lyricColourValue(int red, int green, int blue) {
    // Each component is masked to one byte before shifting: (255, 128, 0) gives 255 + 128·256 =
    // 33023, and an input of 256 wraps to 0.
    return static_cast<qint32>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

Rgb lyricColourRgb(qint32 value) {
    // The value is treated as unsigned so that the shifts work on the bit pattern of negative
    // values; bits above the third byte are dropped.
    const auto v = static_cast<quint32>(value);
    return {int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)};
}

}  // namespace orvo
