/*
 * Drives LyricDisplay with a fake media engine and a picture loader that records each path and
 * fails for paths in unloadable. The display loads the track's .olr and shows each text line once
 * the position reaches its stamp less 0.3 s, previewing the next text line. It applies colour and
 * picture lines as they come due, and cycles notice texts when there are no lyrics. Tests move the
 * position with playTo and a tick, or with seekTo and resetOnSeek, as the window does.
 */
#include "player/lyrics/lyric_display.h"

#include "fakes/fake_media_engine.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace orvo {
namespace {

const QString kNotice = QStringLiteral("/*- No Lyrics -*/");
const QString kProduct = QStringLiteral("Orvo Player Kalo");
constexpr qint32 kWhite = 16777215;

class LyricDisplayTest : public ::testing::Test {
protected:
    // Each test starts with a skin picture and white as the default colour, so resets have
    // something to restore.
    LyricDisplayTest() {
        display.setSkinPicture(QStringLiteral("/skins/blue.skn"));
        display.setDefaultColour(kWhite);
    }

    // Writes the lyric file of the track `name` (removes it for nullopt); returns the track path.
    QString writeTrack(const std::optional<QStringList>& lines,
                       const QString& name = QStringLiteral("song.mp3")) {
        // Cuts the last three characters the same way the lyric path is named, so song.mp3 gets
        // song.olr.
        const QString lyricName = name.chopped(3) + QStringLiteral("olr");
        if (lines) {
            QByteArray bytes;
            for (const QString& line : *lines) {
                bytes += line.toUtf8() + "\r\n";
            }
            folder.write(lyricName, bytes);
        } else {
            QFile::remove(folder.file(lyricName));
        }
        return folder.file(name);
    }

    // The track selection: the engine opens the track, the display loads its lyrics; playing
    // from `position` when `play` is set.
    void start(const std::optional<QStringList>& lines, double position = 0, bool play = true) {
        // The engine is opened, started and positioned before loadForTrack, because loading
        // already applies every line due at that position.
        track = writeTrack(lines);
        engine.open(track);
        if (play) {
            engine.play();
        }
        engine.setPosition(position);
        display.loadForTrack(track);
    }

    // Playing has moved the position without an event; the next tick catches up.
    void playTo(double position) {
        engine.setPosition(position);
        display.tick();
    }

    // What the window does on a seek.
    void seekTo(double position) {
        engine.seek(position);
        display.resetOnSeek();
    }

    QTimer* timer(const char* name) {
        return display.findChild<QTimer*>(QString::fromLatin1(name));
    }

    test::TempFolder folder;
    test::FakeMediaEngine engine;
    QStringList pictures;  // every path given to the picture loader, in order
    QSet<QString> unloadable;
    // A false return is what makes the display treat a picture line as unusable.
    LyricDisplay display{engine, [this](const QString& path) {
                             pictures << path;
                             return !unloadable.contains(path);
                         }};
    QString track;
};

// Colour 255, picture a.bmp, then text lines at 1, 5 and 9 s, the last of them a single blank.
const QStringList kSample = {"0$255", "0:a.bmp", "1;one", "5;two", "9; "};

TEST_F(LyricDisplayTest, ShowsEachLineWhenPlayingReachesItsStampLessTheLead) {
    start(kSample);
    // The skin picture loads first, then the file's picture resolved against the track's folder.
    EXPECT_EQ(display.colour(), 255);
    EXPECT_EQ(pictures, (QStringList{"/skins/blue.skn", folder.file("a.bmp")}));

    const struct {
        double position;
        QString current, next;
        std::optional<int> msUntilDue;
    } steps[] = {
        {0.0, "", "one", 700},        {0.69, "", "one", 10},         {0.7, "one", "two", 4000},
        {4.7, "two", "", 4000},  // the blank is the last line: no preview
        {8.7, " ", "", std::nullopt}, {20.0, " ", "", std::nullopt},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.position);
        playTo(s.position);
        EXPECT_EQ(display.currentText(), s.current);
        EXPECT_EQ(display.nextText(), s.next);
        EXPECT_EQ(display.msUntilNextDue(), s.msUntilDue);
    }
    // The cursor rests on the last line, index 4, and a.bmp is not requested again.
    EXPECT_EQ(display.cursor(), 4);
    EXPECT_EQ(display.colour(), 255);
    EXPECT_EQ(pictures.size(), 2);  // the picture line is not loaded again
}

TEST_F(LyricDisplayTest, SeekBackReplaysFromTheFirstLineAndCatchesUp) {
    start(kSample);
    playTo(60);
    ASSERT_EQ(display.currentText(), " ");
    pictures.clear();
    QSignalSpy current(&display, &LyricDisplay::currentTextChanged);
    QSignalSpy colour(&display, &LyricDisplay::colourChanged);

    // A seek back clears the text, restores the default colour and skin picture, then replays
    // every line up to 2 s. That applies colour 255 and a.bmp again and ends on one.
    seekTo(2);

    EXPECT_EQ(display.currentText(), "one");
    EXPECT_EQ(display.nextText(), "two");
    EXPECT_EQ(display.colour(), 255);
    ASSERT_EQ(current.size(), 2);
    EXPECT_EQ(current[0][0].toString(), "");
    EXPECT_EQ(current[1][0].toString(), "one");
    ASSERT_EQ(colour.size(), 2);  // the default first, then the file's colour again
    EXPECT_EQ(colour[0][0].toInt(), kWhite);
    EXPECT_EQ(colour[1][0].toInt(), 255);
    EXPECT_EQ(pictures, (QStringList{"/skins/blue.skn", folder.file("a.bmp")}));
}

TEST_F(LyricDisplayTest, SeekForwardPastSeveralLinesShowsOnlyTheLastDueOne) {
    start(QStringList{"1;a", "2;b", "3;c", "10;d", "20;e"});
    QSignalSpy current(&display, &LyricDisplay::currentTextChanged);

    // Lines a, b and c are all due before 5 s, but only c is emitted. Line d is due at 9.7 s, 4700
    // ms away.
    seekTo(5);

    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(current[0][0].toString(), "c");
    EXPECT_EQ(display.nextText(), "d");
    EXPECT_EQ(display.msUntilNextDue(), 4700);
}

TEST_F(LyricDisplayTest, PlainLinesArePassedOverWithoutTimeTest) {
    // Plain lines are passed without a time check, so at 1.0 s the cursor already rests on 2;sung.
    // That line shows at 1.7 s and the cursor moves on to the trailing plain line.
    start(QStringList{"Title", "Artist", "2;sung", "untimed"}, 1.0);
    EXPECT_EQ(display.cursor(), 2);
    EXPECT_EQ(display.nextText(), "sung");
    playTo(1.7);
    EXPECT_EQ(display.currentText(), "sung");
    EXPECT_EQ(display.cursor(), 3);
}

TEST_F(LyricDisplayTest, FileOfPlainLinesOnlyShowsNothingAndRunsNoNotice) {
    start(QStringList{"Title", "Artist"});
    for (int i = 0; i < 30; ++i) {
        display.tick();
    }
    // The file was found, so no notice runs, and the cursor stops at the last plain line.
    EXPECT_EQ(display.cursor(), 1);
    EXPECT_EQ(display.currentText(), "");
    EXPECT_EQ(display.nextText(), "");
    EXPECT_EQ(display.msUntilNextDue(), std::nullopt);
}

TEST_F(LyricDisplayTest, NoLyricsCyclesNoticeProductTitleAndAuthor) {
    const struct {
        const char* name;
        std::optional<QStringList> file;
        QString title;
        std::vector<std::pair<int, QString>> shownAfterTick;
    } cases[] = {
        {"missing file",
         std::nullopt,
         "Song",
         {{1, kNotice},
          {7, kNotice},
          {8, kProduct},
          {14, kProduct},
          {15, "Song"},
          {22, "Singer"},
          {28, "Singer"},
          {29, kNotice},
          {36, kProduct}}},
        {"empty file", QStringList{}, "Song", {{1, kNotice}, {8, kProduct}, {15, "Song"}}},
        // An empty title empties the label, which restarts the cycle on the next tick.
        {"no clip title",
         std::nullopt,
         "",
         {{14, kProduct}, {15, ""}, {16, kNotice}, {22, kNotice}, {23, kProduct}}},
    };
    // The fixture is reused across cases, so each start overwrites or removes song.olr before
    // loading again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.setClipInfo(c.title, QStringLiteral("Singer"));
        start(c.file);
        EXPECT_EQ(display.cursor(), -1);
        EXPECT_EQ(display.currentText(), "");
        int ticks = 0;
        for (const auto& [tick, text] : c.shownAfterTick) {
            // Ticks are counted cumulatively across expectations, and each text is checked right
            // after its tick number. The texts change every seven ticks: notice from 1, product
            // from 8, title from 15, author from 22, notice again from 29.
            while (ticks < tick) {
                display.tick();
                ++ticks;
            }
            EXPECT_EQ(display.currentText(), text) << "after tick " << tick;
        }
        EXPECT_EQ(display.nextText(), "");
    }
}

TEST_F(LyricDisplayTest, AnUnusableLineStopsTheDisplayThere) {
    const struct {
        const char* name;
        QString line;
    } cases[] = {
        {"stamp not a number", "abc;two"},      {"empty stamp", ";two"},
        {"stamp with a colon", "5:30;two"},     {"colour not a number", "2$red"},
        {"picture not loadable", "2:gone.bmp"},
    };
    // A bad second line halts the cursor at 1 with one still shown, even though 3;three is due by
    // 5 s. No due time is scheduled, and the colour stays at the default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unloadable = {folder.file("gone.bmp")};
        start(QStringList{"1;one", c.line, "3;three"}, 5);
        display.tick();
        display.tick();
        EXPECT_EQ(display.currentText(), "one");
        EXPECT_EQ(display.cursor(), 1);
        EXPECT_EQ(display.colour(), kWhite);
        EXPECT_EQ(display.msUntilNextDue(), std::nullopt);
        seekTo(6);  // a seek replays from the first line and stops at the same place
        EXPECT_EQ(display.currentText(), "one");
        EXPECT_EQ(display.cursor(), 1);
    }
}

// A picture line that fails is retried on each tick. Once the loader succeeds the display runs on
// to three, so late.bmp has been asked for twice.
TEST_F(LyricDisplayTest, APictureThatBecomesLoadableIsShownOnTheNextTick) {
    unloadable = {folder.file("late.bmp")};
    start(QStringList{"1;one", "2:late.bmp", "3;three"}, 5);
    ASSERT_EQ(display.cursor(), 1);
    unloadable.clear();
    display.tick();
    EXPECT_EQ(display.currentText(), "three");
    EXPECT_EQ(pictures.count(folder.file("late.bmp")), 2);
}

TEST_F(LyricDisplayTest, PicturesOfATrackWithoutFolderAreFoundByName) {
    // Tracks named relative to the working folder: a bare name, and one whose backslash counts
    // as a folder separator (a list written on Windows).
    const QString previous = QDir::currentPath();
    // The working folder is switched so relative track paths resolve there, and restored
    // afterwards. The picture keeps the track's relative folder, with the backslash turned into
    // '/'.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const struct {
        QString track, picture;
    } cases[] = {
        {"x.mp3", "a.bmp"},
        {"sub\\x.mp3", "sub/a.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track.toStdString());
        writeTrack(QStringList{"0:a.bmp"}, c.track);
        engine.open(c.track);
        display.loadForTrack(c.track);
        EXPECT_EQ(pictures.last(), c.picture);
    }
    QDir::setCurrent(previous);
}

TEST_F(LyricDisplayTest, TitleLyricSendsTheShownLineAsCaption) {
    QSignalSpy captions(&display, &LyricDisplay::captionChanged);
    start(QStringList{"1;one", "2;two", "3;three"});
    playTo(1.5);
    playTo(10);  // catches up over "two": only the last shown line becomes the caption
    // Without the title-lyric setting no caption is sent.
    EXPECT_EQ(captions.size(), 0);

    // With the setting on, each shown line sends its text, three spaces and the product name.
    // Catching up from 1.5 s to 10 s sends only three, and 11 s shows nothing new, so it sends
    // nothing.
    display.setTitleLyric(true);
    seekTo(0);
    playTo(1.5);
    playTo(10);
    playTo(11);
    ASSERT_EQ(captions.size(), 2);
    EXPECT_EQ(captions[0][0].toString(), "one   Orvo Player Kalo");
    EXPECT_EQ(captions[1][0].toString(), "three   Orvo Player Kalo");
}

TEST_F(LyricDisplayTest, TrackEndReplaysThenRestoresSkinTextsAndColour) {
    // endOfStream is connected here, so advancing the fake engine to its 30 s duration calls
    // resetAtTrackEnd.
    QObject::connect(&engine, &MediaEngine::endOfStream, &display, &LyricDisplay::resetAtTrackEnd);
    engine.setDuration(30);
    start(kSample);
    pictures.clear();

    engine.advance(30);

    // The end replays up to the last line, which loads a.bmp again. It then restores the skin
    // picture, empty texts and the default colour, leaving the cursor at 4.
    EXPECT_EQ(display.currentText(), "");
    EXPECT_EQ(display.nextText(), "");
    EXPECT_EQ(display.colour(), kWhite);
    EXPECT_EQ(display.cursor(), 4);
    EXPECT_EQ(pictures, (QStringList{folder.file("a.bmp"), "/skins/blue.skn"}));
}

TEST_F(LyricDisplayTest, TrackEndWithoutLyricsLeavesThePictureAlone) {
    start(std::nullopt);
    display.tick();
    pictures.clear();
    // Without lyrics no picture was ever changed, so the end of the track loads none.
    display.resetAtTrackEnd();
    EXPECT_TRUE(pictures.isEmpty());
    EXPECT_EQ(display.currentText(), "");
}

TEST_F(LyricDisplayTest, DefaultColourAppliesAtOnceAndOnEveryReset) {
    start(kSample);
    ASSERT_EQ(display.colour(), 255);
    // A new default colour replaces the file's 255 at once, and the next track, which has no
    // colour line, starts from it.
    display.setDefaultColour(16711680);
    EXPECT_EQ(display.colour(), 16711680);
    start(QStringList{"1;one"});
    EXPECT_EQ(display.colour(), 16711680);
}

TEST_F(LyricDisplayTest, TimersRunOnlyWhenSomethingCanChange) {
    QTimer* tick = timer("LyricTimer");
    QTimer* due = timer("LyricDueTimer");
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(due, nullptr);
    // The 200 ms tick is the fallback, and LyricDueTimer is armed with the time until the next
    // line.
    EXPECT_EQ(tick->interval(), 200);
    EXPECT_TRUE(tick->isActive());  // no lyrics yet: the notice cycle runs

    // Paused with lyrics loaded, nothing can change, so neither timer runs and no due time is
    // given.
    start(kSample, 0, /*play=*/false);
    EXPECT_FALSE(tick->isActive());
    EXPECT_FALSE(due->isActive());
    EXPECT_EQ(display.msUntilNextDue(), std::nullopt);

    // Playing from 0 starts both timers, and the due timer waits 700 ms for line one at 0.7 s.
    engine.play();
    EXPECT_TRUE(tick->isActive());
    ASSERT_TRUE(due->isActive());
    EXPECT_EQ(due->interval(), 700);

    seekTo(3);
    ASSERT_TRUE(due->isActive());
    // After a seek to 3 s, two is due at 4.7 s, 1700 ms away.
    EXPECT_EQ(due->interval(), 1700);

    engine.setPosition(4);
    display.tick();
    // At 4 s the tick shows nothing new but rearms the due timer to 700 ms.
    EXPECT_EQ(due->interval(), 700);

    engine.pause();
    EXPECT_FALSE(tick->isActive());
    EXPECT_FALSE(due->isActive());

    engine.play();
    playTo(9);  // all lines shown: only the fallback tick while playing
    EXPECT_TRUE(tick->isActive());
    EXPECT_FALSE(due->isActive());

    // Without lyrics the tick keeps running for the notice cycle even when not playing, while the
    // due timer stays off.
    start(std::nullopt, 0, /*play=*/false);
    EXPECT_TRUE(tick->isActive());
    EXPECT_FALSE(due->isActive());
}

}  // namespace
}  // namespace orvo
