/*
 * Steps through a track's timed lyric lines against the engine's play position. It publishes the
 * current line, the coming line, the colour and any pictures the lines call for; with no lyrics it
 * cycles notice texts instead. cursor_ is the first line not yet consumed, or -1 when there are no
 * lines. process() consumes every due line and then calls updateTimers(), which rearms a periodic
 * tick and a one-shot timer set for the next due line.
 */
#include "player/lyrics/lyric_display.h"

#include "common/track_path.h"
#include "lyricfile/lrc_file.h"
#include "lyricfile/lyric_file.h"
#include "player/library/track_selection.h"
#include "player/playback/media_engine.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvo {

namespace {

const QString kNoLyricsNotice = QStringLiteral("/*- No Lyrics -*/");
// Absorbs rounding in "position >= stamp - lead": 0.7 s against the stamp 1 counts as due, and
// a line 4 s ahead is armed as 4000 ms rather than 4001.
constexpr double kDueToleranceSeconds = 1e-6;
// When the due timer finds its line not yet due (the engine's clock lags the wall clock or has
// stalled), it checks again after at least this long instead of spinning.
constexpr int kMinRecheckMs = 5;

}  // namespace

LyricDisplay::LyricDisplay(const MediaEngine& engine, PictureLoader loadPicture, QObject* parent)
    : QObject(parent),
      engine_(engine),
      loadPicture_(std::move(loadPicture)),
      tickTimer_(new QTimer(this)),
      dueTimer_(new QTimer(this)) {
    // Without a loader every picture counts as shown, so Picture lines never block.
    if (!loadPicture_) {
        loadPicture_ = [](const QString&) { return true; };  // no picture area to show in
    }
    tickTimer_->setObjectName(QStringLiteral("LyricTimer"));
    tickTimer_->setInterval(kTickMs);
    connect(tickTimer_, &QTimer::timeout, this, &LyricDisplay::tick);

    dueTimer_->setObjectName(QStringLiteral("LyricDueTimer"));
    dueTimer_->setSingleShot(true);
    dueTimer_->setTimerType(Qt::PreciseTimer);
    // The engine's position may not have reached the stamp when the timer fires. process() then
    // rearms the timer through updateTimers(); if the cursor did not move and that delay is under
    // kMinRecheckMs, it is stretched to kMinRecheckMs.
    connect(dueTimer_, &QTimer::timeout, this, [this] {
        const int waitingAt = cursor_;
        process();
        if (cursor_ == waitingAt && dueTimer_->isActive() &&
            dueTimer_->remainingTime() < kMinRecheckMs) {
            dueTimer_->start(kMinRecheckMs);
        }
    });

    connect(&engine_, &MediaEngine::playStateChanged, this, &LyricDisplay::updateTimers);
    connect(&engine_, &MediaEngine::positionChanged, this, &LyricDisplay::updateTimers);
    updateTimers();
}

void LyricDisplay::setDefaultColour(qint32 rgb) {
    defaultColour_ = rgb;
    setColour(rgb);
}

void LyricDisplay::loadForTrack(const QString& trackPath) {
    clearLabels();
    setColour(defaultColour_);
    showSkinPicture();
    trackPath_ = trackPath;
    lines_ = loadTimedLyrics(trackPath).value_or(QStringList{});
    // Setting -1 first means a track without lyrics stays in the no-lyrics state, because
    // setCursorToStart then does nothing. With lines, it consumes at once every line already due.
    cursor_ = -1;
    setCursorToStart();
    updateTimers();
}

// Only a track without lyrics runs the notice cycle. The extra updateTimers() lets the tick stop
// once a notice is up while nothing plays.
void LyricDisplay::tick() {
    process();
    if (cursor_ < 0) {
        advanceNoticeCycle();
        updateTimers();
    }
}

void LyricDisplay::resetAtTrackEnd() {
    // With no lines the restart fails and the skin picture is left as it is.
    if (!lines_.isEmpty()) {
        setCursorToStart();
        showSkinPicture();
    }
    // Labels and colour are cleared after the restart, so anything the restart's processing showed
    // is wiped again.
    clearLabels();
    setColour(defaultColour_);
}

void LyricDisplay::resetOnSeek() {
    clearLabels();
    setColour(defaultColour_);
    showSkinPicture();
    setCursorToStart();
    updateTimers();
}

std::optional<int> LyricDisplay::msUntilNextDue() const {
    if (cursor_ < 0 || finished_ || blocked_ || engine_.playState() != MediaEngine::Playing) {
        return std::nullopt;
    }
    const LyricLine line = classifyLyricLine(lines_.at(cursor_));
    // A plain line has no stamp and is due at once; an unparsable stamp arms no timer.
    if (line.kind == LyricLineKind::Plain) {
        return 0;
    }
    const std::optional<double> stamp = parseTimeStamp(line.stamp);
    if (!stamp) {
        return std::nullopt;
    }
    const double ms =
        (*stamp - kLeadSeconds - engine_.positionSeconds() - kDueToleranceSeconds) * 1000.0;
    if (ms <= 0) {
        return 0;
    }
    // Rounding up keeps the timer from being armed short of the due moment; the result is clamped
    // to int's range for stamps far ahead.
    const double whole = std::ceil(ms);
    return whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(whole);
}

void LyricDisplay::setCursorToStart() {
    if (lines_.isEmpty()) {
        return;  // the move fails: the cursor stays where it is (-1)
    }
    cursor_ = 0;
    finished_ = false;
    blocked_ = false;
    process();
}

void LyricDisplay::process() {
    if (cursor_ >= 0 && !finished_) {
        std::optional<QString> shownText;
        std::optional<qint32> colour;
        const StepEnd end = consumeDueLines(shownText, colour);
        // A blocked line stays at the cursor. The due timer stops arming for it, but each tick's
        // process() tries it again.
        finished_ = end == StepEnd::Finished;
        blocked_ = end == StepEnd::Blocked;
        if (colour) {
            setColour(*colour);
        }
        if (shownText) {
            setCurrentText(*shownText);
            if (titleLyric_) {
                emit captionChanged(*shownText + QStringLiteral("   ") + kProductName);
            }
        }
    }
    updateTimers();
}

LyricDisplay::StepEnd LyricDisplay::consumeDueLines(std::optional<QString>& shownText,
                                                    std::optional<qint32>& colour) {
    for (;;) {
        // One pass consumes every due line in order, so after a seek several text lines may pass
        // at once and only the last one, and the last colour, is applied. Plain lines are passed
        // over.
        const LyricLine line = classifyLyricLine(lines_.at(cursor_));
        if (line.kind != LyricLineKind::Plain) {
            const std::optional<double> stamp = parseTimeStamp(line.stamp);
            if (!stamp) {
                return StepEnd::Blocked;
            }
            const bool due =
                engine_.positionSeconds() + kDueToleranceSeconds >= *stamp - kLeadSeconds;
            if (!due) {
                if (line.kind == LyricLineKind::Text) {
                    // A waiting text line is previewed as the next text, except the file's last
                    // line, which clears the preview.
                    setNextText(cursor_ == lines_.size() - 1 ? QString() : line.rest);
                }
                return StepEnd::Waiting;
            }
            switch (line.kind) {
                case LyricLineKind::Text:
                    shownText = line.rest;
                    break;
                case LyricLineKind::Picture:
                    if (!loadPicture_(picturePath(line.rest))) {
                        return StepEnd::Blocked;
                    }
                    break;
                case LyricLineKind::Colour:
                    colour = parseColourValue(line.rest);
                    if (!colour) {
                        return StepEnd::Blocked;
                    }
                    break;
                case LyricLineKind::Plain:
                    break;
            }
        }
        // Finished leaves the cursor on the last line; only setCursorToStart clears finished_
        // again.
        if (cursor_ + 1 >= lines_.size()) {
            return StepEnd::Finished;
        }
        ++cursor_;
    }
}

QString LyricDisplay::picturePath(const QString& name) const {
    // A track path with no separator has no folder, so the name is used as written; otherwise the
    // picture is looked up beside the track.
    if (std::none_of(trackPath_.begin(), trackPath_.end(), isPathSeparator)) {
        return name;
    }
    return folderOf(trackPath_) + u'/' + name;
}

void LyricDisplay::showSkinPicture() {
    loadPicture_(skinPicture_);  // a skin that cannot be loaded leaves the area as it is
}

void LyricDisplay::clearLabels() {
    setCurrentText(QString());
    setNextText(QString());
}

void LyricDisplay::setCurrentText(const QString& text) {
    if (text != currentText_) {
        currentText_ = text;
        emit currentTextChanged(text);
    }
}

void LyricDisplay::setNextText(const QString& text) {
    if (text != nextText_) {
        nextText_ = text;
        emit nextTextChanged(text);
    }
}

void LyricDisplay::setColour(qint32 rgb) {
    if (rgb != colour_) {
        colour_ = rgb;
        emit colourChanged(rgb);
    }
}

void LyricDisplay::advanceNoticeCycle() {
    // The label goes to the product name at kNoticeStepTicks ticks, the clip title at twice that,
    // the author at three times, and back to the notice at four times. An empty title or author
    // empties the label, so the next tick restarts at the notice.
    if (currentText_.isEmpty()) {
        noLyricCount_ = 0;
        setCurrentText(kNoLyricsNotice);
        return;
    }
    ++noLyricCount_;
    if (noLyricCount_ == kNoticeStepTicks) {
        setCurrentText(kProductName);
    } else if (noLyricCount_ == 2 * kNoticeStepTicks) {
        setCurrentText(engine_.clipTitle());
    } else if (noLyricCount_ == 3 * kNoticeStepTicks) {
        setCurrentText(engine_.clipAuthor());
    } else if (noLyricCount_ >= 4 * kNoticeStepTicks) {
        noLyricCount_ = 0;
        setCurrentText(kNoLyricsNotice);
    }
}

void LyricDisplay::updateTimers() {
    // While nothing plays, the notice cycle stands still once its notice is up, so that nothing
    // wakes the CPU then; it goes on when playback does.
    const bool tickNeeded = engine_.playState() == MediaEngine::Playing ||
                            (cursor_ < 0 && currentText_.isEmpty());
    if (!tickNeeded) {
        tickTimer_->stop();
    } else if (!tickTimer_->isActive()) {
        tickTimer_->start();
    }
    // nullopt (no lyrics, finished, blocked, not playing, or a bad stamp) stops the due timer.
    // Otherwise the timer restarts with the new delay, replacing any earlier arming.
    if (const std::optional<int> ms = msUntilNextDue()) {
        dueTimer_->start(*ms);
    } else {
        dueTimer_->stop();
    }
}

}  // namespace orvo
