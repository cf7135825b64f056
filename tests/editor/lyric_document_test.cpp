/*
 * Table-driven tests of the line document on its own. Each case loads lines with no head, selects
 * a current line, runs one command, and compares the resulting lines (joined with '|'), the
 * current index and the command's return value. The cases pin down the rules: a stamp replaces any
 * old one and moves on, blank-outs go on either side of the current line, removal reselects at the
 * same index, colour and picture lines sit on top once per kind, and empty lines vanish when the
 * selection reaches them.
 */
#include "lyric_editor/lyric_document.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvo {
namespace {

constexpr int kNone = LyricDocument::kNoLine;

// Loading with no head and then selecting can already drop an empty line at that index, which is
// why runCases first asserts that the requested current line held.
LyricDocument documentWith(const QStringList& lines, int current) {
    LyricDocument doc;
    doc.load(lines, {}, false);
    doc.select(current);
    return doc;
}

// Joining with '|' makes a mismatch show as one readable string in the failure message.
std::string join(const QStringList& lines) {
    return lines.join(u'|').toStdString();
}

// One editing command on a document: the lines and current line before and after.
struct EditCase {
    const char* name;
    QStringList lines;
    int current;
    std::function<bool(LyricDocument&)> command;
    QStringList expectedLines;
    int expectedCurrent;
    // Most commands succeed. Cases that set false are the ones with no current line, where the
    // command must return false and change nothing.
    bool expectedDone = true;
};

void runCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        LyricDocument doc = documentWith(c.lines, c.current);
        ASSERT_EQ(doc.current(), c.current);
        EXPECT_EQ(c.command(doc), c.expectedDone);
        EXPECT_EQ(join(doc.lines()), join(c.expectedLines));
        EXPECT_EQ(doc.current(), c.expectedCurrent);
    }
}

// The lambda keeps the pointer to a string literal, which lives for the whole program, so the
// returned command can outlive this call.
auto stampAt(const char* stamp) {
    return [stamp](LyricDocument& d) { return d.stamp(QString::fromUtf8(stamp)); };
}

// Text before the first ';' is taken as the old stamp ("ab;cd" becomes "3;cd"). A ';' as far into
// the line as in the Japanese case is not a stamp marker, so the whole line stays as text.
// Stamping the last line keeps it current.
TEST(LyricDocument, StampReplacesTheOldStampAndMovesOn) {
    runCases({
        {"restamp", {"12.3;Hello", "b"}, 0, stampAt("15"), {"15;Hello", "b"}, 1},
        {"first stamp", {"Hello", "b"}, 0, stampAt("0"), {"0;Hello", "b"}, 1},
        {"text taken for a stamp", {"ab;cd", "x"}, 0, stampAt("3"), {"3;cd", "x"}, 1},
        {"last line stays current", {"a", "b"}, 1, stampAt("7.5"), {"a", "7.5;b"}, 1},
        {"marker beyond the window is text",
         {"あいうえおかき;x", "b"},
         0,
         stampAt("2"),
         {"2;あいうえおかき;x", "b"},
         1},
        {"blank-out line restamped", {"64.2; ", "b"}, 0, stampAt("70"), {"70; ", "b"}, 1},
        {"empty lines after it vanish", {"a", "", "", "b"}, 0, stampAt("1"), {"1;a", "b"}, 1},
        {"trailing empty lines vanish up to the stamped line",
         {"a", "", ""},
         0,
         stampAt("1"),
         {"1;a"},
         0},
        {"nothing current", {"a"}, kNone, stampAt("1"), {"a"}, kNone, false},
    });
}

// Before inserts at the current index and shifts the current line down ({"a","b"} at 1 gives
// current 2). After inserts below and leaves the current index alone.
TEST(LyricDocument, BlankOutsGoBeforeOrAfterTheCurrentLine) {
    auto before = [](LyricDocument& d) { return d.blankOutBefore(u"64.2"); };
    auto after = [](LyricDocument& d) { return d.blankOutAfter(u"64.2"); };
    runCases({
        {"before", {"a", "b"}, 1, before, {"a", "64.2; ", "b"}, 2},
        {"before the first", {"a"}, 0, before, {"64.2; ", "a"}, 1},
        {"after", {"a", "b"}, 0, after, {"a", "64.2; ", "b"}, 0},
        {"after the last", {"a", "b"}, 1, after, {"a", "b", "64.2; "}, 1},
        {"before, nothing current", {"a"}, kNone, before, {"a"}, kNone, false},
        {"after, nothing current", {"a"}, kNone, after, {"a"}, kNone, false},
    });
}

// After a removal, the line that moves into the removed index becomes current. If that line is
// empty, it is dropped as well, so {"a","b","","c"} at 1 ends on "c" at 1. Removing the last line
// leaves nothing current.
TEST(LyricDocument, RemoveSelectsTheLineNowAtItsPlace) {
    auto remove = [](LyricDocument& d) { return d.removeCurrent(); };
    runCases({
        {"middle", {"a", "b", "c"}, 1, remove, {"a", "c"}, 1},
        {"last leaves nothing current", {"a", "b", "c"}, 2, remove, {"a", "b"}, kNone},
        {"only line", {"a"}, 0, remove, {}, kNone},
        {"landing on an empty line drops it", {"a", "b", "", "c"}, 1, remove, {"a", "c"}, 1},
        {"nothing current", {"a"}, kNone, remove, {"a"}, kNone, false},
    });
}

// Colour lines are "0$<number>" and picture lines are "0:<name>". Every old line of the same kind
// is removed and one new line goes on top, with the picture above the colour. The current index
// follows its line: {"0$1","a","0$2","b"} at 3 loses two lines and gains one, so it lands at 2.
TEST(LyricDocument, ColourAndPictureLinesGoOnTopOncePerKind) {
    auto colour = [](qint32 c) { return [c](LyricDocument& d) { return d.setColour(c); }; };
    auto picture = [](const char* name) {
        return [name](LyricDocument& d) { return d.setPicture(QString::fromUtf8(name)); };
    };
    auto twice = [](LyricDocument& d) { return d.setColour(255) && d.setColour(16711680); };
    auto colourThenPicture = [](LyricDocument& d) {
        return d.setColour(255) && d.setPicture(QStringLiteral("cover.bmp"));
    };
    runCases({
        {"colour", {"1;a", "2;b"}, 1, colour(255), {"0$255", "1;a", "2;b"}, 2},
        {"second colour replaces the first", {"a"}, 0, twice, {"0$16711680", "a"}, 1},
        {"every old colour line goes",
         {"0$1", "a", "0$2", "b"},
         3,
         colour(3),
         {"0$3", "a", "b"},
         2},
        {"current colour line replaced", {"0$1", "a"}, 0, colour(3), {"0$3", "a"}, 0},
        {"picture above colour", {"a"}, 0, colourThenPicture, {"0:cover.bmp", "0$255", "a"}, 2},
        {"picture replaces picture",
         {"0:old.bmp", "a"},
         1,
         picture("new.bmp"),
         {"0:new.bmp", "a"},
         1},
        {"prefix is exact: 0$ and 0: only",
         {"0 $5", "0;x"},
         1,
         colour(7),
         {"0$7", "0 $5", "0;x"},
         2},
        {"nothing current", {"a"}, kNone, colour(1), {"a"}, kNone, false},
    });
}

// Selecting an empty line removes it, and the removal repeats while the line that moves into its
// place is also empty. In {"a","","","","b"}, selecting 2 removes two lines and lands on "b". In
// {"a","",""}, selecting 1 runs past the end, so the new last line becomes current. A line holding
// a space is kept, and an index outside the lines selects nothing.
TEST(LyricDocument, EmptyLinesVanishAsTheSelectionReachesThem) {
    const struct {
        const char* name;
        QStringList lines;
        int select;
        QStringList expectedLines;
        int expectedCurrent;
    } cases[] = {
        {"middle: the next line follows", {"a", "", "b"}, 1, {"a", "b"}, 1},
        {"last: the new last line", {"a", "b", ""}, 2, {"a", "b"}, 1},
        {"a run of them", {"a", "", "", "", "b"}, 2, {"a", "", "b"}, 2},
        {"a run at the end", {"a", "", ""}, 1, {"a"}, 0},
        {"a blank is not empty", {"a", " "}, 1, {"a", " "}, 1},
        {"outside the lines", {"a", ""}, 5, {"a", ""}, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading with nothing current keeps every empty line, as the assert on the next line
        // confirms.
        LyricDocument doc = documentWith(c.lines, kNone);
        ASSERT_EQ(doc.lines().size(), c.lines.size()) << "lines without current line stay";
        doc.select(c.select);
        EXPECT_EQ(join(doc.lines()), join(c.expectedLines));
        EXPECT_EQ(doc.current(), c.expectedCurrent);
    }
}

TEST(LyricDocument, LoadPutsNonEmptyHeadLinesOnTopInTemplateOrder) {
    const QStringList text{"", "verse 1", "", "verse 2"};
    const QStringList head{"Title", "", "Lyricist", "Composer", "Credit", "sixth is never used"};
    const struct {
        const char* name;
        bool addHead;
        QStringList headLines;
        QStringList expected;
        int current;
    } cases[] = {
        {"with head",
         true,
         head,
         {"Title", "Lyricist", "Composer", "Credit", "", "verse 1", "", "verse 2"},
         0},
        // Without a head the first line is empty and is dropped at once.
        {"without head", false, head, {"verse 1", "", "verse 2"}, 0},
        {"empty template", true, {}, {"verse 1", "", "verse 2"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from {"old"} shows that load replaces the whole earlier content.
        LyricDocument doc = documentWith({"old"}, 0);
        doc.load(text, c.headLines, c.addHead);
        EXPECT_EQ(join(doc.lines()), join(c.expected));
        EXPECT_EQ(doc.current(), c.current);
    }
}

}  // namespace
}  // namespace orvo
