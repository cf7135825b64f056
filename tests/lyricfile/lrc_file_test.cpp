/*
 * Tests the LRC side of the lyrics: naming an .lrc beside a media file and parsing LRC text into
 * time-sorted millisecond lines. It also covers converting those to the player's stamp;text lines
 * and back. loadTimedLyrics prefers the track's own .olr and otherwise converts an .lrc found
 * beside it, in UTF-8, UTF-16 with BOM or CP932, with CRLF or LF line ends.
 */
#include "lyricfile/lrc_file.h"

#include "lyricfile/lyric_file.h"
#include "support/temp_folder.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace orvo {

// Found by argument-dependent lookup, so failures show the lines readably.
void PrintTo(const LrcLine& line, std::ostream* os) {
    *os << line.ms << " ms \"" << line.text.toStdString() << '"';
}

namespace {

TEST(LrcFile, NamesTheLrcFileByReplacingTheExtension) {
    const struct {
        QString media, lrc;
    } cases[] = {
        {"/m/Album/01 Song.mp3", "/m/Album/01 Song.lrc"},
        {"C:\\Music\\x.mpeg", "C:\\Music\\x.lrc"},
        {"/m/a.b/track", "/m/a.b/track.lrc"},  // the dot is in the folder, not the name
        {"D:\\a.b\\track", "D:\\a.b\\track.lrc"},
        {"/m/v1.2.flac", "/m/v1.2.lrc"},
        {"x.qt", "x.lrc"},
        {"noext", "noext.lrc"},
        {"", ""},
    };
    // Only the part after the last dot of the file name is replaced. A dot in a folder name is
    // ignored, a name without one gains .lrc, and an empty path stays empty.
    for (const auto& c : cases) {
        EXPECT_EQ(lrcPathFor(c.media), c.lrc) << c.media.toStdString();
    }
}

TEST(LrcFile, ParsesStampsTagsAndTextAsSortedLines) {
    // Times are minutes times 60000 plus seconds times 1000 plus the fraction, so [01:02] is 62000
    // and [75:00.00] is 4500000. The offset is subtracted wherever it appears and floored at zero:
    // +500 turns 1000 into 500, -250 into 1250, and 2000 into 0. A bad stamp beside a good one
    // drops only itself, and equal times keep file order.
    const struct {
        const char* name;
        QStringList lrc;
        QList<LrcLine> expected;
    } cases[] = {
        {"hundredths", {"[00:12.34]hello"}, {{12340, "hello"}}},
        {"whole seconds", {"[01:02]x"}, {{62000, "x"}}},
        {"milliseconds", {"[00:12.345]x"}, {{12345, "x"}}},
        {"one decimal is tenths", {"[00:12.3]x"}, {{12300, "x"}}},
        {"colon before the fraction", {"[00:12:50]x"}, {{12500, "x"}}},
        {"minutes past 59",
         {"[75:00.00]late", "[100:00]later"},
         {{4500000, "late"}, {6000000, "later"}}},
        {"several stamps on one line",
         {"[00:10.00][00:30.00]chorus", "[00:20.00]verse"},
         {{10000, "chorus"}, {20000, "verse"}, {30000, "chorus"}}},
        {"out of order",
         {"[00:20.00]b", "[00:10.00]a", "[00:15]m"},
         {{10000, "a"}, {15000, "m"}, {20000, "b"}}},
        {"equal stamps keep file order",
         {"[00:05.00]first", "[00:01.00]x", "[00:05.00]second"},
         {{1000, "x"}, {5000, "first"}, {5000, "second"}}},
        {"positive offset shows earlier", {"[offset:+500]", "[00:01.00]x"}, {{500, "x"}}},
        {"negative offset shows later", {"[00:01.00]x", "[offset:-250]"}, {{1250, "x"}}},
        {"offset never goes below zero", {"[offset:2000]", "[00:01.00]x"}, {{0, "x"}}},
        {"bad offset is ignored", {"[offset:soon]", "[00:01.00]x"}, {{1000, "x"}}},
        {"header tags are not lyrics",
         {"[ti:Title]", "[ar:Artist]", "[al:Album]", "[by:me]", "[length:03:20]", "[re:tool]",
          "[ve:1.0]", "[ti:a][ar:b]", "[00:01.00]x"},
         {{1000, "x"}}},
        {"bad stamps are skipped",
         {"[00:60.00]sixty", "[0a:12.00]letter", "[00:12.3456]long", "[:12]none", "[00:12.]dot",
          "[00:05.00][00:99.00]good", "[1234567:00]huge", "[00:01.00"},
         {{5000, "good"}}},
        {"empty text clears", {"[00:30.00]", "[00:31.00]   "}, {{30000, ""}, {31000, ""}}},
        {"enhanced word stamps removed",
         {"[00:01.00]<00:01.00>Hel<00:01.50>lo <00:02.00>world<00:02.80>"},
         {{1000, "Hello world"}}},
        {"text may begin with a bracket", {"[00:01.00][chorus] la"}, {{1000, "[chorus] la"}}},
        {"untimed lines are left out", {"just text", "", "  ", "<00:01.00>x"}, {}},
        {"blanks around the line", {"  [00:01.00] こんにちは  "}, {{1000, "こんにちは"}}},
        {"text keeps lyric markers", {"[00:01.00]a;b:c$d"}, {{1000, "a;b:c$d"}}},
    };
    // SCOPED_TRACE tags any failure with the case name, so the mismatching row can be told apart
    // inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLrc(c.lrc), c.expected);
    }
}

TEST(LrcFile, ConvertsToTextLinesThePlayerReads) {
    const struct {
        qint64 ms;
        QString line;
    } cases[] = {
        {12340, "12.34;x"},      {12300, "12.3;x"},    {5000, "5;x"},         {0, "0;x"},
        {99999, "99.999;x"},     {123456, "123.45;x"}, {1234567, "1234.5;x"}, {12345678, "12345;x"},
        {999999999, "999999;x"},
    };
    // Milliseconds become seconds cut, never rounded up, to a stamp of at most six characters. For
    // example, 123456 gives 123.45, 1234567 gives 1234.5 and 12345678 gives 12345. The ';'
    // therefore lands within the seven-character window, and the stamp is under a second early at
    // worst.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        const QStringList lines = lrcToLyricLines({{c.ms, "x"}});
        ASSERT_EQ(lines, QStringList{c.line});
        const LyricLine classified = classifyLyricLine(lines[0]);
        EXPECT_EQ(classified.kind, LyricLineKind::Text);
        EXPECT_EQ(classified.rest, "x");
        const std::optional<double> seconds = parseTimeStamp(classified.stamp);
        ASSERT_TRUE(seconds);
        EXPECT_LE(*seconds * 1000, c.ms + 1e-6) << "never later than the LRC stamp";
        EXPECT_GT(*seconds * 1000, c.ms - 1000);
    }
    // 1000000000 ms is dropped while 999999999 still fits as 999999. Empty text still gives a
    // line, and a ';' inside the text is kept.
    EXPECT_EQ(lrcToLyricLines({{1000000000, "too late"}, {1000, ""}, {1000, "a;b"}}),
              (QStringList{"1;", "1;a;b"}));
}

// The encoder writes a BOM first, so the loader can tell the UTF-16 byte order.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

TEST(LrcFile, LoadsTheLrcBesideATrackInEveryEncoding) {
    // In every encoding the title tag is left out and the two lines come out sorted by time.
    const QString text = QStringLiteral("[ti:歌]\r\n[00:02.00]二\r\n[00:01.00]一\r\n");
    const QStringList expected = {"1;一", "2;二"};
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE with BOM", encoded(QStringConverter::Utf16LE, text)},
        {"UTF-16BE with BOM", encoded(QStringConverter::Utf16BE, text)},
        {"CP932", "[ti:\x89\xCC]\r\n[00:02.00]\x93\xF1\r\n[00:01.00]\x88\xEA\r\n"},
        {"LF only", text.toUtf8().replace("\r\n", "\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        dir.write("song.lrc", c.bytes);
        EXPECT_EQ(loadTimedLyrics(dir.file("song.mp3")), expected);
    }
}

TEST(LrcFile, TheTracksOwnLyricFileComesFirst) {
    test::TempFolder dir;
    // With neither file, or with an empty track path, the result is no lyrics at all rather than
    // an empty list.
    EXPECT_FALSE(loadTimedLyrics(dir.file("song.mp3"))) << "neither file";
    EXPECT_FALSE(loadTimedLyrics(QString()));

    // An upper-case extension is found, and once song.lrc also exists it is the one read.
    dir.write("song.LRC", "[00:03.00]upper\r\n");
    EXPECT_EQ(loadTimedLyrics(dir.file("song.mp3")), QStringList{"3;upper"});
    dir.write("song.lrc", "[00:04.00]lower\r\n");
    EXPECT_EQ(loadTimedLyrics(dir.file("song.mp3")), QStringList{"4;lower"});

    // An .olr beside the track is returned line for line, without conversion, and even when empty
    // it hides the .lrc.
    dir.write("song.olr", "0$255\r\n1;own\r\n");
    EXPECT_EQ(loadTimedLyrics(dir.file("song.mp3")), (QStringList{"0$255", "1;own"}));
    dir.write("song.olr", "");
    EXPECT_EQ(loadTimedLyrics(dir.file("song.mp3")), QStringList{})
        << "an empty lyric file is still the track's own";
}

TEST(LrcFile, LyricLinesBecomeLrcLines) {
    const QStringList lyric = {"0$255",       "0:cover.bmp", "Title", "1;one", "65.5;two",
                               "600.25;late", "bad;x",       "12; ",  "5:30;x"};
    // Only text lines with a numeric stamp are written, as [mm:ss.cc]: 65.5 gives [01:05.50] and
    // 600.25 gives [10:00.25]. Colour, picture and plain lines, a bad stamp and a colon stamp are
    // dropped, and blank text is trimmed away.
    EXPECT_EQ(lyricLinesToLrc(lyric),
              (QStringList{"[00:01.00]one", "[01:05.50]two", "[10:00.25]late", "[00:12.00]"}));
    // What is written reads back to the same times.
    const QList<LrcLine> back = parseLrc(lyricLinesToLrc(lyric));
    ASSERT_EQ(back.size(), 4);
    EXPECT_EQ(back[2].ms, 65500);  // sorted by time: 1, 12, 65.5, 600.25
    EXPECT_EQ(back[3].ms, 600250);
}

}  // namespace
}  // namespace orvo
