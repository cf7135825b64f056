#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

namespace orvo {

class MediaEngine;

// The timed lyric display of the main window: which lyric line is being sung (`LyricLabel`),
// which text comes next (`LyricLabel2`), the lyric colour, the picture of the lyric area and,
// with `TitleLyric` on, the window caption. The window shows what the signals and getters say.
//
// The lines of the current track's lyric file are worked through from a cursor (-1 = no lyrics).
// Processing the line at the cursor consumes every line that is due — a timed line is due when
// the engine's position >= its time stamp - 0.3 s — and stops at the first one that is not.
// A line with a time stamp or colour that is not a number, or a picture that cannot be loaded,
// stops the processing there until the next track, seek, play/pause or stop.
//
// Timing: a precise single-shot timer is armed for the moment the line at the cursor falls due
// and re-armed after every processing and on every play-state or position change of the
// engine. The periodic `LyricTimer` (200 ms) runs the no-lyrics notice cycle and serves as a
// fallback; it is stopped while the engine is not playing (once the no-lyrics notice is up),
// so nothing wakes the CPU then.
class LyricDisplay : public QObject {
    Q_OBJECT

public:
    // Shows a picture in the lyric area; returns false when it cannot be loaded. An empty path
    // clears the picture.
    using PictureLoader = std::function<bool(const QString& path)>;

    static constexpr double kLeadSeconds = 0.3;
    static constexpr int kTickMs = 200;
    static constexpr int kNoticeStepTicks = 7;

    LyricDisplay(const MediaEngine& engine, PictureLoader loadPicture, QObject* parent = nullptr);

    // `DefCol`: the default lyric colour (red in the low byte). Setting it also colours the
    // labels at once, as start-up and the configuration dialog do.
    qint32 defaultColour() const { return defaultColour_; }
    void setDefaultColour(qint32 rgb);
    // `PicFT`: the skin picture, shown again by every track load and reset. Setting it only
    // stores the path.
    const QString& skinPicture() const { return skinPicture_; }
    void setSkinPicture(const QString& path) { skinPicture_ = path; }
    // `TitleLyric`: every shown text line also becomes the window caption (captionChanged).
    bool titleLyric() const { return titleLyric_; }
    void setTitleLyric(bool on) { titleLyric_ = on; }

    const QStringList& lines() const { return lines_; }
    // The next line to process; -1 when no lyrics are loaded.
    int cursor() const { return cursor_; }
    const QString& currentText() const { return currentText_; }
    const QString& nextText() const { return nextText_; }
    qint32 colour() const { return colour_; }
    int noLyricCount() const { return noLyricCount_; }

    // The track selection: empties both texts, restores the default colour and the skin
    // picture, loads the lyric file of `trackPath` (or, when it has none, a .lrc file of the
    // same base name) and processes from its first line. Call it
    // after the engine has been given the track, so that the position read is the new one. A
    // missing, unreadable or empty lyric file leaves no lyrics (cursor -1).
    void loadForTrack(const QString& trackPath);
    // One `LyricTimer` tick: processes the line at the cursor and, with no lyrics, advances the
    // notice cycle "/*- No Lyrics -*/" → product name → clip title → clip author, 7 ticks each.
    void tick();
    // End of stream: processes from the first line, then shows the skin picture, empties both
    // texts and restores the default colour.
    void resetAtTrackEnd();
    // Seek, play/pause and stop: empties both texts, restores the default colour and the skin
    // picture, then processes from the first line, catching up to the current position.
    void resetOnSeek();

    // Milliseconds until the line at the cursor falls due at the engine's current position;
    // nullopt when nothing will fall due by playing (no lyrics, not playing, all lines shown,
    // or stopped at a line that cannot be used).
    std::optional<int> msUntilNextDue() const;

signals:
    void currentTextChanged(const QString& text);
    void nextTextChanged(const QString& text);
    void colourChanged(qint32 rgb);
    // Only with `TitleLyric` on: the caption for the last text line shown by one processing.
    void captionChanged(const QString& caption);

private:
    enum class StepEnd { Waiting, Blocked, Finished };

    void setCursorToStart();
    void process();
    StepEnd consumeDueLines(std::optional<QString>& shownText, std::optional<qint32>& colour);
    QString picturePath(const QString& name) const;
    void showSkinPicture();
    void clearLabels();
    void setCurrentText(const QString& text);
    void setNextText(const QString& text);
    void setColour(qint32 rgb);
    void advanceNoticeCycle();
    void updateTimers();

    const MediaEngine& engine_;
    PictureLoader loadPicture_;
    QTimer* tickTimer_;
    QTimer* dueTimer_;

    qint32 defaultColour_ = 16777215;
    QString skinPicture_;
    bool titleLyric_ = false;

    QString trackPath_;
    QStringList lines_;
    int cursor_ = -1;
    // The last line has been consumed: nothing more falls due until the cursor is reset.
    bool finished_ = false;
    // Stopped at a line that cannot be used; retried by the periodic tick only.
    bool blocked_ = false;
    QString currentText_;
    QString nextText_;
    qint32 colour_ = 16777215;
    int noLyricCount_ = 0;
};

}  // namespace orvo
