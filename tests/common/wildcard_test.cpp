/*
 * Checks wildcardMatch and wildcardEscape. A "*" matches any run and "?" matches one character;
 * "#" matches one digit; "[set]" matches one character, with ranges and "!" for negation. Letters
 * match without regard to case, also inside sets. A "]" right after "[" belongs to the set, and an
 * unclosed "[" is literal. wildcardEscape turns a folder name containing "[", "#", "*" or "?" into
 * a pattern that matches only that folder.
 */
#include "common/wildcard.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

TEST(Wildcard, MatchesLikeThePlayersPatternTests) {
    const struct {
        const char16_t* text;
        const char16_t* pattern;
        bool match;
    } cases[] = {
        {u"Always Top ON", u"*ON", true},
        {u"Always Top OFF", u"*ON", false},
        {u"scan on", u"*ON", true},
        {u"list.OVL2", u"*ovl2", true},
        {u"list.ovl2", u"*.ovl", false},
        {u"cool.skn", u"*SKIN", false},
        {u"my SKIN", u"*SKIN", true},
        {u"", u"*", true},
        {u"", u"", true},
        {u"a", u"", false},
        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},
        {u"track07", u"track##", true},
        {u"track0x", u"track##", false},
        {u"b", u"[abc]", true},
        {u"B", u"[abc]", true},
        {u"d", u"[abc]", false},
        {u"Q", u"[a-z]", true},
        {u"5", u"[a-z]", false},
        {u"d", u"[!abc]", true},
        {u"a", u"[!abc]", false},
        {u"x", u"[]x", true},
        {u"[abc", u"[abc", true},  // unclosed "[" is a literal
        {u"a[", u"*[", true},
        {u"C:\\M\\A\\1.mp3", u"C:\\M\\A\\*", true},
        {u"c:\\m\\a\\b\\3.mp3", u"C:\\M\\A\\*\\*", true},
        {u"東京.mp3", u"*.MP3", true},
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*a*c", false},
    };
    // The last case needs every "a" and then a "c" that never comes, so the matcher must give up
    // without trying each way to split the forty characters among the stars.
    for (const auto& c : cases) {
        EXPECT_EQ(wildcardMatch(QStringView(c.text), QStringView(c.pattern)), c.match)
            << QString::fromUtf16(c.text).toStdString() << " ~ "
            << QString::fromUtf16(c.pattern).toStdString();
    }
}

TEST(Wildcard, EscapedTextMatchesOnlyItself) {
    for (const QString& folder : {QStringLiteral("C:\\M\\[Disc 1]"), QStringLiteral("/m/#1 *hits?"),
                                  QStringLiteral("/m/[!x]")}) {
        const QString pattern = wildcardEscape(folder) + QStringLiteral("\\*");
        EXPECT_TRUE(wildcardMatch(QString(folder + QStringLiteral("\\a.mp3")), pattern))
            << folder.toStdString();
        EXPECT_FALSE(wildcardMatch(QStringLiteral("C:\\M\\D\\a.mp3"), pattern));
    }
}

// Bounds the running time: 200000 characters against four stars must still end, with no match,
// while a single star followed by "a" matches.
TEST(Wildcard, LongInputsStayLinearEnough) {
    const QString text(200000, u'a');
    EXPECT_FALSE(wildcardMatch(text, QStringLiteral("*a*a*a*b")));
    EXPECT_TRUE(wildcardMatch(text, QStringLiteral("*a")));
}

}  // namespace
}  // namespace orvo
