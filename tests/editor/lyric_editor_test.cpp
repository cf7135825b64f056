/*
 * Tests the editor layer that sits between the window and the line document. Editing needs an
 * opened media file with no error and a current line. Stamps come from the engine position in cut
 * tenths, less a reaction delay. Saving writes an .olr file (and optionally an .lrc file) beside
 * the media file. Lyric texts are read as UTF-8, CP932 or LRC. head.ini and reaction_delay.ini
 * live in a home folder given at construction. openLyricText returns an optional error that is
 * empty on success, which is why success is asserted with ASSERT_FALSE.
 */
#include "lyric_editor/lyric_editor.h"
#include "fakes/fake_media_engine.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace orvo {
namespace {

class LyricEditorTest : public ::testing::Test {
protected:
    // Opens a media file and a lyric text with the given lines.
    void openBoth(const QByteArray& text = "one\r\ntwo\r\nthree\r\n") {
        ASSERT_TRUE(editor.openMedia({media}));
        ASSERT_FALSE(editor.openLyricText({folder.write("lyrics.txt", text)}));
    }

    test::TempFolder folder;
    test::TempFolder home;  // the program folder with head.ini
    test::FakeMediaEngine engine;
    LyricEditor editor{engine, home.path()};
    QString media = folder.file("song.mp3");
};

// Every command is tried in every state that forbids editing, and each try must return false,
// leave the lines as loaded, and set no unsaved flag.
TEST_F(LyricEditorTest, EditingCommandsDoNothingWithoutAMediaFileOrACurrentLine) {
    const std::pair<const char*, std::function<bool()>> commands[] = {
        {"stamp", [&] { return editor.stampCurrentLine(); }},
        {"blank before", [&] { return editor.blankOutBeforeCurrentLine(); }},
        {"blank after", [&] { return editor.blankOutAfterCurrentLine(); }},
        {"delete", [&] { return editor.deleteCurrentLine(); }},
        {"colour", [&] { return editor.setColour(255); }},
        {"picture", [&] { return editor.setPicture(QStringLiteral("/p/a.bmp")); }},
    };
    const QStringList text{"one", "two"};
    const std::pair<const char*, std::function<void()>> states[] = {
        {"no media file", [] {}},
        {"media file failed",
         [&] {
             // The fake fails files listed in failingFiles, but it reports the error only after an
             // event turn, so events are processed before the error is checked.
             engine.failingFiles.insert(media);
             editor.openMedia({media});
             QCoreApplication::processEvents();  // the fake reports the error after the event
             ASSERT_FALSE(editor.mediaError().isEmpty());
         }},
        {"no current line",
         [&] {
             editor.openMedia({media});
             editor.selectLine(-1);
         }},
    };
    for (const auto& [stateName, enter] : states) {
        for (const auto& [commandName, command] : commands) {
            SCOPED_TRACE(std::string(stateName) + " / " + commandName);
            // Each pass resets to a known state: failures are cleared, an empty name closes any
            // media, and the lines are reloaded, which leaves no unsaved changes.
            engine.failingFiles.clear();
            engine.open(QString());
            ASSERT_FALSE(editor.openLyricText({folder.write("t.txt", "one\r\ntwo\r\n")}));
            enter();
            EXPECT_FALSE(editor.canEdit());
            EXPECT_FALSE(command());
            EXPECT_EQ(editor.lines(), text);
            EXPECT_FALSE(editor.hasUnsavedChanges());
        }
    }
}

TEST_F(LyricEditorTest, StampsWithThePlayingPositionInTenths) {
    openBoth();
    engine.play();
    const struct {
        double position;
        const char* stamped;
    } cases[] = {{15.08, "15;one"}, {0.05, "0;two"}, {12.37, "12.3;three"}};
    for (int row = 0; row < 3; ++row) {
        engine.setPosition(cases[row].position);
        EXPECT_TRUE(editor.stampCurrentLine());
        EXPECT_EQ(editor.lines().at(row), QString::fromUtf8(cases[row].stamped));
    }
    EXPECT_EQ(editor.currentLine(), 2);  // the last line stays current
    // The blank-out uses the same conversion, so 64.25 gives "64.2; ".
    engine.setPosition(64.25);
    EXPECT_TRUE(editor.blankOutAfterCurrentLine());
    EXPECT_EQ(editor.lines().last(), "64.2; ");
    EXPECT_TRUE(editor.hasUnsavedChanges());
}

TEST_F(LyricEditorTest, SavesEveryLineBesideTheMediaFileReplacingAnOldFile) {
    openBoth("Title\r\n\r\nline\r\n");
    engine.play();
    engine.setPosition(3.3);
    // Stamping at 3.3 writes "3.3;Title", and the empty line after it is dropped as the selection
    // moves on.
    editor.stampCurrentLine();  // "Title" is stamped; the empty line vanishes
    editor.setColour(255);
    editor.setPicture(QStringLiteral("/elsewhere/cover.bmp"));
    ASSERT_TRUE(editor.hasUnsavedChanges());

    WriteResult result = editor.save();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(editor.lyricPath(), folder.file("song.olr"));
    // The picture is written by file name only, without its folder. The file order is picture,
    // colour, then the lines, each ending in CRLF.
    EXPECT_EQ(folder.read("song.olr"), "0:cover.bmp\r\n0$255\r\n3.3;Title\r\nline\r\n");
    EXPECT_FALSE(editor.hasUnsavedChanges());

    editor.selectLine(0);
    editor.deleteCurrentLine();
    result = editor.save();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(folder.read("song.olr"), "0$255\r\n3.3;Title\r\nline\r\n");
}

TEST_F(LyricEditorTest, SaveFailuresAreReportedAndKeepTheUnsavedFlag) {
    // The failure cases are a missing folder, no media file, no lines, and a media file whose .olr
    // path is itself. The unsaved flag is only expected when a stamp could be made, which needs
    // both a media file and a line.
    const struct {
        const char* name;
        QString media;
        bool withLines;
    } cases[] = {
        {"folder missing", folder.file("gone/song.mp3"), true},
        {"no media file", QString(), true},
        {"no lines", folder.file("song.mp3"), false},
        {"lyric path is the media file", folder.file("song.olr"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeMediaEngine localEngine;
        LyricEditor local(localEngine, home.path());
        local.openMedia({c.media});
        local.openLyricText({folder.write("t.txt", c.withLines ? "a\r\n" : "")});
        if (c.withLines && !c.media.isEmpty()) {
            ASSERT_TRUE(local.stampCurrentLine());
        }
        const WriteResult result = local.save();
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(local.hasUnsavedChanges(), c.withLines && !c.media.isEmpty());
    }
    // A failed save creates nothing in the missing folder.
    EXPECT_FALSE(QFile::exists(folder.file("gone/song.olr")));
}

TEST_F(LyricEditorTest, WindowTitleNamesTheMissingStep) {
    // The title names step ① until a media file is open, even if lyrics are loaded. An empty lyric
    // text counts as no lyrics, so step ② is shown until real lines arrive.
    EXPECT_EQ(editor.windowTitle(), "OLR EDITOR 0.6 - ①を実行してね");
    editor.openLyricText({folder.write("t.txt", "a\r\n")});
    EXPECT_EQ(editor.windowTitle(), "OLR EDITOR 0.6 - ①を実行してね");
    editor.openLyricText({folder.write("t.txt", "")});
    editor.openMedia({media});
    EXPECT_EQ(editor.windowTitle(), "OLR EDITOR 0.6 - ②を実行してね");
    editor.openLyricText({folder.write("t.txt", "a\r\n")});
    EXPECT_EQ(editor.windowTitle(), "OLR EDITOR 0.6");
}

TEST_F(LyricEditorTest, PositionTextShowsPositionAndLengthInTenths) {
    EXPECT_EQ(editor.positionText(), "0sec / 0sec");
    editor.openMedia({media});
    const struct {
        double position, length;
        const char* text;
    } cases[] = {{12.37, 245.68, "12.3sec / 245.6sec"}, {5.0, 60.0, "5sec / 60sec"}};
    for (const auto& c : cases) {
        engine.setPosition(c.position);
        engine.setDuration(c.length);
        EXPECT_EQ(editor.positionText(), QString::fromUtf8(c.text));
    }
}

TEST_F(LyricEditorTest, ReadsLyricTextsAsUtf8OrCp932AndKeepsLinesWhenUnreadable) {
    editor.openMedia({media});
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cp932", QByteArray::fromHex("89cc8e8c82c582b7") + "\r\n"},
        {"utf-8", "歌詞です\n"},
        {"utf-8 with BOM", "\xEF\xBB\xBF歌詞です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(editor.openLyricText({folder.write("t.txt", c.bytes)}));
        EXPECT_EQ(editor.lines(), QStringList{"歌詞です"});
    }
    editor.stampCurrentLine();
    // A missing file and an empty list both return an error and keep the stamped lines and the
    // unsaved flag.
    EXPECT_TRUE(editor.openLyricText({folder.file("missing.txt")}).has_value());
    EXPECT_TRUE(editor.openLyricText({}).has_value());
    EXPECT_EQ(editor.lines(), QStringList{"0;歌詞です"});
    EXPECT_TRUE(editor.hasUnsavedChanges());
}

TEST_F(LyricEditorTest, HeadTemplateComesFromHeadIniAndGoesBackWithFiveLines) {
    // head.ini holds one template line per CRLF-terminated line.
    home.write("head.ini", "Title\r\nArtist\r\n");
    editor.loadHeadTemplate();
    EXPECT_EQ(editor.headLines(), (QStringList{"Title", "Artist"}));

    editor.setAddHead(true);
    openBoth("verse\r\n");
    EXPECT_EQ(editor.lines(), (QStringList{"Title", "Artist", "verse"}));

    // Saving always writes the five lines, empty ones included, so three empty CRLF lines follow
    // Artist.
    editor.setHeadLines({"Title", "Artist", "", "", ""});
    ASSERT_TRUE(editor.saveHeadTemplate().ok);
    EXPECT_EQ(home.read("head.ini"), "Title\r\nArtist\r\n\r\n\r\n\r\n");

    test::TempFolder empty;
    LyricEditor fresh(engine, empty.path());
    fresh.loadHeadTemplate();
    // A home folder without head.ini gives an empty template, not an error.
    EXPECT_TRUE(fresh.headLines().isEmpty());
}

TEST_F(LyricEditorTest, ColourRoundTripsThroughTheLyricColourNumber) {
    // The colour number is red + green×256 + blue×65536: pure red is 255, pure blue is 16711680,
    // and white is 16777215. lyricColourRgb splits the number back into its parts.
    EXPECT_EQ(lyricColourValue(255, 0, 0), 255);
    EXPECT_EQ(lyricColourValue(0, 0, 255), 16711680);
    EXPECT_EQ(lyricColourValue(255, 255, 255), 16777215);
    const Rgb rgb = lyricColourRgb(lyricColourValue(1, 2, 3));
    EXPECT_EQ((std::tuple{rgb.red, rgb.green, rgb.blue}), (std::tuple{1, 2, 3}));

    openBoth();
    // No colour line means no colour, as opposed to colour 0.
    EXPECT_FALSE(editor.colour().has_value());
    editor.setColour(16711680);
    EXPECT_EQ(editor.colour(), 16711680);
}

TEST_F(LyricEditorTest, SelectingAnEmptyLineRemovesItAndSaysSo) {
    openBoth("a\r\n\r\nb\r\n");
    QSignalSpy changed(&editor, &LyricEditor::changed);
    editor.selectLine(1);
    EXPECT_EQ(editor.lines(), (QStringList{"a", "b"}));
    EXPECT_EQ(editor.currentLine(), 1);
    // Dropping an empty line changes the shown lines, so changed fires once, but it is not an edit
    // that needs saving.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(editor.hasUnsavedChanges());
}

TEST_F(LyricEditorTest, ReactionDelayIsTakenOffButtonStampsAndRemembered) {
    openBoth("one\r\ntwo\r\n");
    engine.play();
    // The delay is taken off each stamp: 3.3 − 0.15 = 3.15, which is cut to "3.1". 0.1 − 0.15 is
    // negative, so it is held at 0.
    editor.setReactionDelayMs(150);
    engine.setPosition(3.3);
    editor.stampCurrentLine();
    engine.setPosition(0.1);
    editor.stampCurrentLine();  // never below 0
    EXPECT_EQ(editor.lines(), (QStringList{"3.1;one", "0;two"}));
    ASSERT_TRUE(editor.saveReactionDelay());

    test::FakeMediaEngine otherEngine;
    // A second editor on the same home folder reads the saved delay back. Setting a delay beyond
    // 2000 ms is clamped to 2000.
    LyricEditor again{otherEngine, home.path()};
    again.loadReactionDelay();
    EXPECT_EQ(again.reactionDelayMs(), 150);
    again.setReactionDelayMs(99999);
    EXPECT_EQ(again.reactionDelayMs(), 2000);
}

TEST_F(LyricEditorTest, LrcIsReadTimedAndWrittenBesideTheLyricFile) {
    ASSERT_TRUE(editor.openMedia({folder.write("song.mp3", "x")}));
    const QString lrc =
        folder.write("words.lrc", "[ti:Song]\r\n[00:05.50]second\r\n[00:01.00]first\r\n");
    ASSERT_FALSE(editor.openLyricText({lrc}));
    // The [ti:] tag line is dropped, and the timed lines are sorted by time, so 00:01.00 becomes
    // "1;first" ahead of "5.5;second".
    EXPECT_EQ(editor.lines(), (QStringList{"1;first", "5.5;second"}));

    editor.setAlsoSaveLrc(true);
    // The LRC file gets only the text lines, while the .olr file still starts with the colour
    // line.
    editor.setColour(255);  // not a text line: no LRC form
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(folder.read("song.lrc"), "[00:01.00]first\r\n[00:05.50]second\r\n");
    EXPECT_TRUE(folder.read("song.olr").startsWith("0$255\r\n"));
}

}  // namespace
}  // namespace orvo
