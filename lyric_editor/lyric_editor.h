#pragma once

#include "common/text_file.h"
#include "lyric_editor/lyric_document.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo {

class MediaEngine;

// The lyric editor without its windows: the media file being timed in the engine, the lyric
// lines with their current line, the head template (`List3`) and the unsaved-changes flag.
//
// The editing commands (stamp, blank-outs, delete, colour, picture) act only while a media file
// is loaded and a line is current (canEdit()); otherwise they do nothing and return false. Their
// time stamp is the engine's playing position, truncated to tenths.
class LyricEditor : public QObject {
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("OLR EDITOR 0.6");

    // `programFolder` holds head.ini.
    LyricEditor(MediaEngine& engine, QString programFolder, QObject* parent = nullptr);

    // The head template: read from head.ini at start (a missing file gives no lines), written
    // back at the end, all lines, one each.
    void loadHeadTemplate();
    WriteResult saveHeadTemplate() const;
    const QStringList& headLines() const { return head_; }
    // Replaces the template (the head editor's OK).
    void setHeadLines(const QStringList& lines);
    // "ADD HEAD": put the head lines on top of the next loaded lyric text.
    bool addHead() const { return addHead_; }
    void setAddHead(bool on) { addHead_ = on; }

    // A media file dropped or chosen: the first name is opened in the engine, paused at its
    // start. False (nothing changes) when no name is given.
    bool openMedia(const QStringList& files);
    QString mediaPath() const { return mediaPath_; }
    // A media file is open in the engine and it has reported no error for it.
    bool isMediaLoaded() const;
    // The engine's error for the open media file, empty when none.
    QString mediaError() const { return mediaError_; }

    // A lyric text dropped or chosen: the first file's lines (UTF-8 or CP932) replace the
    // lines, headed by the template when "ADD HEAD" is on. An .lrc file comes in timed: its
    // stamps become the lines' stamps. Returns the reason when the file
    // cannot be read, and then nothing changes.
    std::optional<QString> openLyricText(const QStringList& files);

    void play();
    void pause();

    const QStringList& lines() const { return document_.lines(); }
    int currentLine() const { return document_.current(); }
    void selectLine(int row);

    bool canEdit() const { return isMediaLoaded() && document_.hasCurrent(); }
    bool stampCurrentLine();
    bool blankOutBeforeCurrentLine();
    bool blankOutAfterCurrentLine();
    bool deleteCurrentLine();
    bool setColour(qint32 colour);
    // Takes the picture's file name without its folder (the player looks for it beside the
    // media file). A name holding a line end is refused.
    bool setPicture(const QString& picturePath);
    // The value of the first colour line, if any (to preset the colour dialog).
    std::optional<qint32> colour() const;

    // Pressing a button by ear lands late: this many milliseconds are taken off every stamp
    // made by a button (0 to 2000). Kept in reaction_delay.ini beside head.ini.
    int reactionDelayMs() const { return reactionDelayMs_; }
    void setReactionDelayMs(int ms);
    void loadReactionDelay();
    WriteResult saveReactionDelay() const;

    // "LRCでも保存": save() also writes an .lrc file beside the media file.
    bool alsoSaveLrc() const { return alsoSaveLrc_; }
    void setAlsoSaveLrc(bool on) { alsoSaveLrc_ = on; }

    // The lyric file beside the media file ("a.mp3" → "a.olr"); empty without a media file.
    QString lyricPath() const;
    // Writes every line to lyricPath(), replacing the file atomically, and with "LRCでも保存"
    // the timed text lines to the .lrc file beside the media file. Fails without a media
    // file, without lines, and when a lyric path would be the media file itself.
    WriteResult save();
    // Edits (stamps, blank-outs, deletes, colour, picture) made since the last load or save.
    bool hasUnsavedChanges() const { return unsaved_; }

    // "OLR EDITOR 0.6" + " - ①を実行してね" while the engine has no file, + " - ②を実行してね"
    // while there are no lines.
    QString windowTitle() const;
    // "12.3sec / 245.6sec": position and length truncated to tenths.
    QString positionText() const;

signals:
    // The lines, the current line, the media file or the unsaved flag changed.
    void changed();

private:
    QString reactionDelayPath() const;
    bool edit(bool done);

    MediaEngine& engine_;
    QString stamp() const;

    QString programFolder_;
    int reactionDelayMs_ = 0;
    bool alsoSaveLrc_ = false;
    QStringList head_;
    bool addHead_ = false;
    QString mediaPath_;
    QString mediaError_;
    LyricDocument document_;
    bool unsaved_ = false;
};

// The lyric colour number of a colour: red in the low byte, then green, then blue.
qint32 lyricColourValue(int red, int green, int blue);
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};
Rgb lyricColourRgb(qint32 value);

}  // namespace orvo
