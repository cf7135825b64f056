#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

class QTimer;

namespace orvo {

class TrackList;

// The title bar modes, stored in the settings as their mode words (`MnuTitle`).
enum class TitleMode { ScrollOn, ScrollOff, Lyric };

// "Title Scroll ON", "Title Scroll OFF" or "Title Lyric".
QString titleModeWord(TitleMode mode);
// A stored mode word: one ending in "OFF" is ScrollOff, one ending in "Lyric" is Lyric (case
// ignored); anything else, the empty word included, is ScrollOn.
TitleMode titleModeFromWord(QStringView word);
// The ticker step: the first character moved to the end ("abc" → "bca"). A caption of one
// character or none is returned unchanged; a surrogate pair counts as one character.
QString rotatedLeft(QStringView caption);

// The window caption and the track counter `Label1`. In "Title Scroll ON" the `TSTimer`
// (300 ms) rotates the caption by one character per tick and refreshes the counter; in the
// other modes the caption stays still, and in "Title Lyric" the lyric display sets it.
class TitleScroll : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepMs = 300;

    // Reads the current index and the count of `tracks` for the counter on every step.
    explicit TitleScroll(const TrackList& tracks, QObject* parent = nullptr);

    TitleMode mode() const { return mode_; }
    QString modeWord() const { return titleModeWord(mode_); }
    // `TitleLyric`: true only in "Title Lyric"; the lyric display reads it.
    bool titleLyric() const { return mode_ == TitleMode::Lyric; }
    // Start-up and the configuration dialog. "Title Scroll ON" runs `TSTimer`, the other modes
    // stop it; "Title Scroll OFF" also puts the unscrolled track caption back at once.
    void setMode(TitleMode mode);

    // What the window caption shows now.
    const QString& caption() const { return caption_; }
    // The track selection and the reset to no track: the track's unscrolled caption, shown at
    // once; scrolling goes on from its first character.
    void setTrackCaption(const QString& caption);
    const QString& trackCaption() const { return trackCaption_; }
    // Any other caption, e.g. a lyric line; scrolled from here on while scrolling is on.
    void setCaption(const QString& caption);

    // "5 / 12": the current track's 1-based position over the count (0 with none selected).
    QString counterText() const;

    // One `TSTimer` tick: refreshes the counter and rotates the caption.
    void step();

signals:
    void captionChanged(const QString& caption);
    void counterTextChanged(const QString& text);
    void titleLyricChanged(bool on);

private:
    const TrackList& tracks_;
    QTimer* timer_;
    TitleMode mode_ = TitleMode::ScrollOn;
    QString caption_;
    QString trackCaption_;
};

}  // namespace orvo
