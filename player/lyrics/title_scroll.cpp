/*
 * Maps title modes to and from their stored words and runs the caption ticker. The constructor
 * starts `TSTimer` to match the initial ScrollOn mode, and each timeout calls step, which
 * republishes the counter from the track list and rotates whatever caption is current, whether
 * that caption came from setTrackCaption or from a lyric line through setCaption. setCaption is
 * the single place that emits captionChanged, and it emits only on a real change.
 */
#include "player/lyrics/title_scroll.h"

#include "player/library/track_list.h"
#include "player/library/track_selection.h"

#include <QTimer>

namespace orvo {

QString titleModeWord(TitleMode mode) {
    switch (mode) {
        case TitleMode::ScrollOff:
            return QStringLiteral("Title Scroll OFF");
        case TitleMode::Lyric:
            return QStringLiteral("Title Lyric");
        case TitleMode::ScrollOn:
            // Breaking out to the shared return below means any value other than the two named
            // cases also yields the ScrollOn word.
            break;
    }
    return QStringLiteral("Title Scroll ON");
}

TitleMode titleModeFromWord(QStringView word) {
    if (word.endsWith(u"OFF", Qt::CaseInsensitive)) {
        return TitleMode::ScrollOff;
    }
    if (word.endsWith(u"Lyric", Qt::CaseInsensitive)) {
        return TitleMode::Lyric;
    }
    return TitleMode::ScrollOn;
}

QString rotatedLeft(QStringView caption) {
    // The leading character's length in UTF-16 units, so a surrogate pair is moved whole: "abc"
    // gives first 1 and "bc" + "a" = "bca".
    const qsizetype first =
        caption.size() > 1 && caption[0].isHighSurrogate() && caption[1].isLowSurrogate() ? 2 : 1;
    if (caption.size() <= first) {
        return caption.toString();
    }
    return caption.mid(first).toString() + caption.left(first).toString();
}

TitleScroll::TitleScroll(const TrackList& tracks, QObject* parent)
    : QObject(parent),
      tracks_(tracks),
      timer_(new QTimer(this)),
      caption_(kNoTrackCaption),
      trackCaption_(kNoTrackCaption) {
    timer_->setObjectName(QStringLiteral("TSTimer"));
    timer_->setInterval(kStepMs);
    connect(timer_, &QTimer::timeout, this, &TitleScroll::step);
    timer_->start();
}

void TitleScroll::setMode(TitleMode mode) {
    // Read before mode_ changes, so titleLyricChanged fires only on entering or leaving Lyric;
    // ScrollOn to ScrollOff emits nothing.
    const bool wasLyric = titleLyric();
    mode_ = mode;
    if (mode == TitleMode::ScrollOn) {
        timer_->start();
    } else {
        timer_->stop();
    }
    if (titleLyric() != wasLyric) {
        emit titleLyricChanged(titleLyric());
    }
    if (mode == TitleMode::ScrollOff) {
        setCaption(trackCaption_);
    }
}

void TitleScroll::setTrackCaption(const QString& caption) {
    trackCaption_ = caption;
    setCaption(caption);
}

void TitleScroll::setCaption(const QString& caption) {
    // A one-character caption rotates to itself, so ticks then emit no captionChanged.
    if (caption != caption_) {
        caption_ = caption;
        emit captionChanged(caption);
    }
}

QString TitleScroll::counterText() const {
    return orvo::counterText(tracks_.currentIndex(), tracks_.count());
}

void TitleScroll::step() {
    emit counterTextChanged(counterText());
    setCaption(rotatedLeft(caption_));
}

}  // namespace orvo
