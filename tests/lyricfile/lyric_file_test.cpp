/*
 * Tests the player's own lyric format. The .olr path comes from cutting the last three characters
 * of the media path, and a line is classified by its markers within the first seven characters.
 * The tests also cover formatting and parsing stamps and colours, saving and loading files, the
 * head template, and the editor helpers that stamp lines or set the single colour and picture
 * line.
 */
#include "lyricfile/lyric_file.h"
#include "support/temp_folder.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using Kind = LyricLineKind;

TEST(LyricFile, NamesTheLyricFileByCuttingThreeCharacters) {
    const struct {
        QString media, lyric;
    } cases[] = {
        {"C:\\Music\\Album\\01 Song.mp3", "C:\\Music\\Album\\01 Song.olr"},
        {"/m/song.wav", "/m/song.olr"},
        {"x.mpeg", "x.molr"},
        {"a.qt", "aolr"},
        {"abc", "olr"},
        {"ab", ""},
        {"", ""},
    };
    // The cut ignores how long the extension is: x.mpeg gives x.molr and a.qt gives aolr. A path
    // under three characters gives an empty result.
    for (const auto& c : cases) {
        EXPECT_EQ(lyricPathFor(c.media), c.lyric) << c.media.toStdString();
    }
}

TEST(LyricFile, ClassifiesByTheFirstMarkerInSevenCharacters) {
    const struct {
        QString line;
        Kind kind;
        int position;
        QString stamp, rest;
    } cases[] = {
        {"10;abc", Kind::Text, 3, "10", "abc"},
        {"10;", Kind::Text, 3, "10", ""},
        {"10; ", Kind::Text, 3, "10", " "},
        {"0:a;b", Kind::Text, 4, "0:a", "b"},
        {"1234.5;", Kind::Text, 7, "1234.5", ""},
        {"12345.6;", Kind::Plain, 0, "", ""},
        {"abcdefg;x", Kind::Plain, 0, "", ""},
        {"ab;cdefgh", Kind::Text, 3, "ab", "cdefgh"},
        {"0$255", Kind::Colour, 2, "0", "255"},
        {"0:pic.bmp", Kind::Picture, 2, "0", "pic.bmp"},
        {"5:30;x", Kind::Text, 5, "5:30", "x"},
        {"Oh: yes", Kind::Picture, 3, "Oh", " yes"},
        {";x", Kind::Text, 1, "", "x"},
        {"title", Kind::Plain, 0, "", ""},
        {"", Kind::Plain, 0, "", ""},
        {"あいうえおかき;x", Kind::Plain, 0, "", ""},  // ";" is the eighth character
        {"あいうえおか;x", Kind::Text, 7, "あいうえおか", "x"},
        {"😀😀😀😀😀😀;x", Kind::Text, 7, "😀😀😀😀😀😀", "x"},  // characters, not UTF-16 units
        {"12.3$1;x", Kind::Text, 7, "12.3$1", "x"},
    };
    // Positions are one-based and count characters, not UTF-16 units, so a ';' as the eighth
    // character leaves the line plain. A ';' in the window takes priority over an earlier ':' or
    // '$', as 0:a;b and 12.3$1;x show. Without one, '$' makes a colour line and ':' a picture
    // line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const LyricLine l = classifyLyricLine(c.line);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.markerPosition, c.position);
        EXPECT_EQ(l.stamp, c.stamp);
        EXPECT_EQ(l.rest, c.rest);
    }
}

TEST(LyricFile, FormatsTimeStampsTruncatedToTenths) {
    QLocale::setDefault(QLocale(QLocale::German));  // a comma locale must not leak in
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{12.37, "12.3"}, {5.0, "5"},        {0.04, "0"}, {2.3, "2.3"},      {0.3, "0.3"},
                 {64.29, "64.2"}, {599.99, "599.9"}, {-1, "0"},   {3725.5, "3725.5"}};
    // Seconds are cut, not rounded, to tenths, and a zero tenth is dropped: 12.37 gives 12.3 and
    // 599.99 gives 599.9. Negative values give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(formatTimeStamp(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
    // Puts the C locale back as the default so the German setting does not reach later tests.
    QLocale::setDefault(QLocale::c());
}

TEST(LyricFile, ParsesTimeStampsWithEitherSeparator) {
    EXPECT_EQ(parseTimeStamp(u"12.3"), 12.3);
    EXPECT_EQ(parseTimeStamp(u"12,3"), 12.3);
    EXPECT_EQ(parseTimeStamp(u" 10 "), 10.0);
    // Either '.' or ',' is accepted and blanks around the number are ignored. A colon, overflow,
    // nan, inf and full-width digits are refused.
    for (const char16_t* bad : {u"", u"5:30", u"abc", u"0:a", u"1e400", u"nan", u"inf", u"１２"}) {
        EXPECT_FALSE(parseTimeStamp(bad)) << QString::fromUtf16(bad).toStdString();
    }
    EXPECT_EQ(parseColourValue(u"255"), 255);
    EXPECT_EQ(parseColourValue(u"-16777216"), -16777216);
    EXPECT_FALSE(parseColourValue(u"red"));
    // A colour must be a plain integer in range: -16777216 passes, while a word or 99999999999
    // does not.
    EXPECT_FALSE(parseColourValue(u"99999999999"));
}

TEST(LyricFile, SavesAndLoadsEveryLineInOrder) {
    test::TempFolder dir;
    const QStringList lines = {"0$255", "0:a.bmp", "title", "1;one", "64.2; ", "5;二"};
    ASSERT_TRUE(saveLyricFile(dir.file("x.olr"), lines));
    // Each line is written as UTF-8 with CRLF after it, the last one included.
    EXPECT_TRUE(dir.read("x.olr").endsWith("5;\xE4\xBA\x8C\r\n"));
    EXPECT_EQ(loadLyricFile(dir.file("x.olr")), lines);
    EXPECT_FALSE(loadLyricFile(dir.file("missing.olr")));
    // Bytes that are not UTF-8 are still read, decoded as CP932.
    dir.write("old.olr", "1.5;\x82\xA0\r\n");  // written by the Windows editor in CP932
    EXPECT_EQ(loadLyricFile(dir.file("old.olr")), QStringList{QStringLiteral("1.5;あ")});
}

TEST(LyricFile, HeadTemplateRoundTrips) {
    test::TempFolder dir;
    // A missing head.ini gives an empty list, not a failure. Saved lines, blank ones included,
    // read back in order.
    EXPECT_EQ(loadHeadTemplate(dir.path()), QStringList{});
    const QStringList head = {"Title", "Artist", "", "Composer", "by me", "sixth"};
    ASSERT_TRUE(saveHeadTemplate(dir.path(), head));
    EXPECT_EQ(loadHeadTemplate(dir.path()), head);
    EXPECT_TRUE(QFile::exists(dir.file("head.ini")));
}

TEST(LyricFile, EditorBuildsLinesAsThePlayerReadsThem) {
    // stampTextLine replaces the stamp before a ';' in the window, or prefixes one when there is
    // none. blankOutLine makes a text line whose text is a single space.
    EXPECT_EQ(stampTextLine(u"hello", u"12.3"), "12.3;hello");
    EXPECT_EQ(stampTextLine(u"12.3;hello", u"14"), "14;hello");
    EXPECT_EQ(stampTextLine(u"abcdefgh;x", u"1"), "1;abcdefgh;x");  // ";" outside the window
    EXPECT_EQ(blankOutLine(u"64.2"), "64.2; ");

    QStringList lines = {"0$1", "a", "0:old.bmp", "0$2"};
    // setColourLine rewrites the first colour line in place and drops any later ones.
    // setPictureLine removes the old picture line and puts the new one first, and neither result
    // counts as text.
    setColourLine(lines, 255);
    EXPECT_EQ(lines, (QStringList{"0$255", "a", "0:old.bmp"}));
    setPictureLine(lines, "new.bmp");
    EXPECT_EQ(lines, (QStringList{"0:new.bmp", "0$255", "a"}));
    for (const QString& line : lines) {
        EXPECT_NE(classifyLyricLine(line).kind, Kind::Text);
    }
}

}  // namespace
}  // namespace orvo
