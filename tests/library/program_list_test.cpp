/*
 * Checks the program list, which holds five-digit zero-filled entries that map back to zero-based
 * track indexes. It checks that entries stay in ascending order with duplicates side by side, and
 * that the current position follows its entry through insertions but falls to -1 on any removal or
 * on clear.
 */
#include "player/library/program_list.h"
#include "player/library/program_entry.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

TEST(ProgramList, EntriesAreZeroFilledToFiveDigits) {
    EXPECT_EQ(programEntryFor(7), "00007");
    EXPECT_EQ(programEntryFor(12), "00012");
    EXPECT_EQ(programEntryFor(12345), "12345");
    // Values above 99999 no longer fit five digits, and 0 names no track, so neither gets an
    // entry.
    EXPECT_FALSE(programEntryFor(100000));
    EXPECT_FALSE(programEntryFor(0));
    // Entries are one-based: "00003" in a three-track list is index 2, while "00004" lies past the
    // end and "00000" before the first, so both give nothing.
    EXPECT_EQ(programEntryTrackIndex(u"00003", 3), 2);
    EXPECT_FALSE(programEntryTrackIndex(u"00004", 3));
    EXPECT_FALSE(programEntryTrackIndex(u"00000", 3));
    EXPECT_FALSE(programEntryTrackIndex(u"abc", 3));
}

TEST(ProgramList, KeepsAscendingOrderWithEqualEntriesSideBySide) {
    ProgramList program;
    program.insert("00012");
    program.insert("00003");
    program.insert("00003");
    program.insert(QStringList{"00001", "00002", "00010"});
    EXPECT_EQ(program.entries(),
              (QStringList{"00001", "00002", "00003", "00003", "00010", "00012"}));
    EXPECT_TRUE(program.containsTrack(2));
    EXPECT_FALSE(program.containsTrack(3));
}

TEST(ProgramList, CurrentPositionFollowsItsEntryAndResetsOnRemoval) {
    ProgramList program;
    program.insert(QStringList{"00005", "00009"});
    ASSERT_TRUE(program.setCurrentIndex(1));
    // Inserting "00001" ahead of "00009" moves that entry from position 1 to 2, and the current
    // index moves with it.
    program.insert("00001");
    EXPECT_EQ(program.at(program.currentIndex()), "00009");
    program.insert(QStringList{"00002"});
    EXPECT_EQ(program.at(program.currentIndex()), "00009");
    EXPECT_FALSE(program.setCurrentIndex(4));
    // Removing any entry, even one before the current one, resets the current position to -1.
    program.removeAt(0);
    EXPECT_EQ(program.currentIndex(), -1);
    program.setCurrentIndex(0);
    program.clear();
    EXPECT_EQ(program.currentIndex(), -1);
    EXPECT_TRUE(program.isEmpty());
}

}  // namespace
}  // namespace orvo
