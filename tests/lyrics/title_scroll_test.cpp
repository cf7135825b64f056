/*
 * Tests pin down how a title mode is read from and written as its stored word, how a caption
 * rotates one character left, and how TitleScroll ties its timer, the mode and a track list
 * together. The fixture builds TitleScroll over a TrackList and finds its timer by object name, so
 * the tests can call step() directly instead of waiting for ticks. Each step rotates the caption
 * and also publishes a track counter built from the list's current index and size. setMode starts
 * or stops the timer and switches the title-lyric flag.
 */
#include "player/lyrics/title_scroll.h"

#include "player/library/track_list.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvo {
namespace {

// Only the ending decides the mode, with case ignored: "OFF" and "title scroll off" give ScrollOff
// and "LYRIC" gives Lyric. A trailing space, the empty word, or a word that ends in neither, such
// as "Lyrics" or "OFF Lyric ON", falls back to ScrollOn.
TEST(TitleMode, ReadsTheStoredWordByItsEnding) {
    const struct {
        QString word;
        TitleMode mode;
    } cases[] = {
        {"Title Scroll ON", TitleMode::ScrollOn},
        {"Title Scroll OFF", TitleMode::ScrollOff},
        {"Title Lyric", TitleMode::Lyric},
        {"title scroll off", TitleMode::ScrollOff},
        {"OFF", TitleMode::ScrollOff},
        {"LYRIC", TitleMode::Lyric},
        {"Lyrics", TitleMode::ScrollOn},
        {"Title Scroll OFF ", TitleMode::ScrollOn},
        {"OFF Lyric ON", TitleMode::ScrollOn},
        {"", TitleMode::ScrollOn},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titleModeFromWord(c.word), c.mode) << c.word.toStdString();
    }
    // Every mode survives a round trip through its word, so any word written out reads back as the
    // same mode.
    for (TitleMode mode : {TitleMode::ScrollOn, TitleMode::ScrollOff, TitleMode::Lyric}) {
        EXPECT_EQ(titleModeFromWord(titleModeWord(mode)), mode);
    }
    EXPECT_EQ(titleModeWord(TitleMode::ScrollOn), "Title Scroll ON");
    EXPECT_EQ(titleModeWord(TitleMode::ScrollOff), "Title Scroll OFF");
    EXPECT_EQ(titleModeWord(TitleMode::Lyric), "Title Lyric");
}

// The first whole character moves to the end, and a surrogate pair such as the emoji counts as one
// character. So the empty caption and any one-character caption, the lone emoji included, come
// back unchanged.
TEST(TitleMode, RotatesOneCharacterLeft) {
    const struct {
        QString caption, rotated;
    } cases[] = {
        {"", ""},
        {"x", "x"},
        {"ab", "ba"},
        {"<a.mp3> - Album - Orvo Player Kalo   ", "a.mp3> - Album - Orvo Player Kalo   <"},
        {"曲名です", "名です曲"},
        {"😀", "😀"},
        {"😀ab", "ab😀"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rotatedLeft(c.caption), c.rotated) << c.caption.toStdString();
    }
}

class TitleScrollTest : public ::testing::Test {
protected:
    // The timer is looked up by its object name "TSTimer". If that name changes this returns null,
    // which the first test asserts against before using it.
    QTimer* timer() { return scroll.findChild<QTimer*>(QStringLiteral("TSTimer")); }

    TrackList tracks;
    // Declared after tracks because members are built in declaration order, so the list exists
    // before TitleScroll is constructed over it.
    TitleScroll scroll{tracks};
    const QString albumCaption = QStringLiteral("<a.mp3> - Album - Orvo Player Kalo   ");
};

// Before any track is set, the timer already runs at 300 ms over the padded player caption. The
// spy is attached after setTrackCaption, so it counts only the steps. A caption of N characters
// returns to itself after N steps, giving exactly N captionChanged signals.
TEST_F(TitleScrollTest, ScrollsTheCaptionAndReturnsAfterAFullTurn) {
    ASSERT_NE(timer(), nullptr);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 300);
    EXPECT_EQ(scroll.caption(), "Orvo Player Kalo   ");

    scroll.setTrackCaption(albumCaption);
    QSignalSpy captions(&scroll, &TitleScroll::captionChanged);
    scroll.step();
    EXPECT_EQ(scroll.caption(), "a.mp3> - Album - Orvo Player Kalo   <");
    for (qsizetype i = 1; i < albumCaption.size(); ++i) {
        scroll.step();
    }
    EXPECT_EQ(scroll.caption(), albumCaption);
    EXPECT_EQ(captions.size(), albumCaption.size());

    // A new track replaces the caption at once and scrolling starts from its first character.
    scroll.setTrackCaption("<b.mp3> - X - Orvo Player Kalo   ");
    EXPECT_EQ(scroll.caption(), "<b.mp3> - X - Orvo Player Kalo   ");
    scroll.step();
    EXPECT_EQ(scroll.caption(), "b.mp3> - X - Orvo Player Kalo   <");
}

// Two steps leave the caption scrolled, which shows that Lyric and ScrollOn keep the scrolled text
// while ScrollOff restores the unscrolled one. titleLyricChanged fires only when the flag flips,
// into Lyric (true) and back out (false), so the ScrollOff and ScrollOn switches add no signals.
TEST_F(TitleScrollTest, ModesSetTimerTitleLyricAndCaption) {
    scroll.setTrackCaption(albumCaption);
    scroll.step();
    scroll.step();
    const QString scrolled = scroll.caption();
    QSignalSpy titleLyric(&scroll, &TitleScroll::titleLyricChanged);

    const struct {
        TitleMode mode;
        bool timerActive, titleLyric;
        QString caption;
    } steps[] = {
        {TitleMode::Lyric, false, true, scrolled},  // unchanged until a lyric line comes
        {TitleMode::ScrollOn, true, false, scrolled},
        {TitleMode::ScrollOff, false, false, albumCaption},  // the unscrolled caption back
        {TitleMode::ScrollOn, true, false, albumCaption},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(titleModeWord(s.mode).toStdString());
        scroll.setMode(s.mode);
        EXPECT_EQ(scroll.modeWord(), titleModeWord(s.mode));
        EXPECT_EQ(timer()->isActive(), s.timerActive);
        EXPECT_EQ(scroll.titleLyric(), s.titleLyric);
        EXPECT_EQ(scroll.caption(), s.caption);
    }
    ASSERT_EQ(titleLyric.size(), 2);
    EXPECT_TRUE(titleLyric[0][0].toBool());
    EXPECT_FALSE(titleLyric[1][0].toBool());
}

// Twelve tracks with none selected give "0 / 12". After index 4 is selected the counter reads "5 /
// 12", so it shows the index plus one and the list size, and is published on every step.
TEST_F(TitleScrollTest, StepRefreshesTheTrackCounter) {
    for (int i = 0; i < 12; ++i) {
        tracks.append(QStringLiteral("/m/a/%1.mp3").arg(i));
    }
    QSignalSpy counter(&scroll, &TitleScroll::counterTextChanged);
    scroll.step();
    tracks.select(4);
    scroll.step();
    ASSERT_EQ(counter.size(), 2);
    EXPECT_EQ(counter[0][0].toString(), "0 / 12");
    EXPECT_EQ(counter[1][0].toString(), "5 / 12");
}

}  // namespace
}  // namespace orvo
