/*
 * Tests how PlaybackController chooses the next track in each play mode, using the PlayerFixture's
 * track list, program list and fake engine. Shuffle modes draw from a pool the controller builds
 * from the whole list, one folder, or the tracks in or out of the program. Several tests check
 * pool contents directly through pool(). Program modes walk the program entries, and repeat modes
 * walk the list by index or within a folder. The tests also cover falling back to shuffle on an
 * empty program and how pools are rebuilt.
 */
#include "playback/player_fixture.h"
#include "player/library/play_mode.h"

#include <gtest/gtest.h>

#include <set>

namespace orvo {
namespace {

using test::numberedTracks;
using test::PlayerFixture;

TEST(PlayModes, ShuffleOnePlaysEveryTrackOncePerRoundOverManyRounds) {
    PlayerFixture p(numberedTracks(5));
    p.play(0);
    p.controller.setPlayMode(kShuffleOne);
    // Two hundred rounds of five draws: each round must cover all five tracks, and the emptied
    // pool must be refilled to five.
    for (int round = 0; round < 200; ++round) {
        std::set<int> played;
        for (int i = 0; i < 5; ++i) {
            p.controller.next();
            played.insert(p.current());
        }
        ASSERT_EQ(played.size(), 5u) << "round " << round;
        ASSERT_EQ(p.controller.pool().size(), 5) << "rebuilt for the next round";
    }
}

TEST(PlayModes, ShuffleInCdPoolIsExactlyTheFolder) {
    // The pool holds only A's own tracks. The folder match ignores case, so c:\m\a\5.mp3 counts,
    // but the subfolder A\B and the sibling AB do not.
    PlayerFixture p({"C:\\M\\A\\1.mp3", "C:\\M\\A\\2.mp3", "C:\\M\\A\\B\\3.mp3", "C:\\M\\AB\\4.mp3",
                     "c:\\m\\a\\5.mp3"});
    p.play(1);
    p.controller.setPlayMode(kShuffleOneInCd);
    EXPECT_EQ(p.controller.pool(),
              (QStringList{"C:\\M\\A\\1.mp3", "C:\\M\\A\\2.mp3", "c:\\m\\a\\5.mp3"}));

    PlayerFixture brackets({"/m/[Disc 1]/a.mp3", "/m/[Disc 1]/b.mp3", "/m/D/c.mp3"});
    brackets.play(0);
    brackets.controller.setPlayMode(kShuffleOneInCd);
    // The brackets in [Disc 1] match literally, so both of its tracks are pooled.
    EXPECT_EQ(brackets.controller.pool().size(), 2) << "folder names are not patterns";
}

TEST(PlayModes, ShuffleInCdRebuildsOnlyWhenTheFolderChanges) {
    PlayerFixture p({"/m/A/1.mp3", "/m/A/2.mp3", "/m/B/1.mp3", "/m/B/2.mp3", "/m/B/3.mp3"});
    p.play(0);
    p.controller.setPlayMode(kShuffleOneInCd);
    p.controller.next();  // draws from A
    const QStringList afterDraw = p.controller.pool();
    EXPECT_EQ(afterDraw.size(), 1);
    // Replaying a track from the same folder keeps the shrunken pool.
    p.play(p.current());  // the same track again: no rebuild
    EXPECT_EQ(p.controller.pool(), afterDraw);
    p.play(3);  // another folder
    EXPECT_EQ(p.controller.pool(), (QStringList{"/m/B/1.mp3", "/m/B/2.mp3", "/m/B/3.mp3"}));
    // Nine draws, far more than B's three tracks, so the refilled pools must also stay within B,
    // at indices 2 to 4.
    for (int i = 0; i < 9; ++i) {
        p.controller.next();
        EXPECT_GE(p.current(), 2) << "stays in B";
    }
}

TEST(PlayModes, ProgramModesFallBackToShuffleWhenTheProgramIsEmpty) {
    // Every program mode, with no program entries, switches to kShuffleOne with all three tracks
    // pooled.
    for (int mode = kProgram; mode <= kRepeatAllOutOfProgram; ++mode) {
        PlayerFixture p(numberedTracks(3));
        p.play(0);
        p.controller.setPlayMode(mode);
        EXPECT_EQ(p.controller.playMode(), kShuffleOne) << mode;
        EXPECT_EQ(p.controller.pool().size(), 3);
    }
    PlayerFixture none(numberedTracks(3));
    none.controller.setPlayMode(kProgram);
    // Without a selected track the mode is stored as given, with no fallback.
    EXPECT_EQ(none.controller.playMode(), kProgram) << "no track: nothing is done";
    // setPlayMode reports false for 11.
    EXPECT_FALSE(none.controller.setPlayMode(11));
}

TEST(PlayModes, ProgramPlaysInOrderAndWraps) {
    PlayerFixture p(numberedTracks(5));
    p.program.insert(QStringList{"00003", "00001"});
    p.play(4);
    p.controller.setPlayMode(kProgram);
    QList<int> order;
    for (int i = 0; i < 3; ++i) {
        p.controller.next();
        order << p.current();
    }
    // The entries are kept sorted, so 00001 (index 0) plays before 00003 (index 2), and then the
    // program wraps back to 00001.
    EXPECT_EQ(order, (QList<int>{0, 2, 0}));
}

TEST(PlayModes, ProgramPassesOverEntriesNamingNoTrack) {
    PlayerFixture p(numberedTracks(3));
    p.program.insert(QStringList{"00002", "00009"});
    p.play(0);
    p.controller.setPlayMode(kProgram);
    p.controller.next();
    EXPECT_EQ(p.current(), 1);
    p.controller.next();
    // After 00002 comes 00009, which names no track in a list of three, so the program wraps back
    // to 00002 and stays on index 1.
    EXPECT_EQ(p.current(), 1) << "00009 skipped, wrapped to 00002";
}

TEST(PlayModes, PoolsForProgramModes) {
    PlayerFixture p(numberedTracks(5));
    p.program.insert(QStringList{"00002", "00004", "00009"});
    p.play(0);
    p.controller.setPlayMode(kShuffleOneOutOfProgram);
    // Entries 00002 and 00004 are left out. 00009 names no track, so it removes nothing.
    EXPECT_EQ(p.controller.pool(), (QStringList{"/m/A/1.mp3", "/m/A/3.mp3", "/m/A/5.mp3"}));
    p.controller.setPlayMode(kShuffleOneInProgram);
    // The in-program pool holds only the entries that name existing tracks.
    EXPECT_EQ(p.controller.pool(), (QStringList{"/m/A/2.mp3", "/m/A/4.mp3"}));
}

TEST(PlayModes, RepeatModesWalkTheList) {
    const QStringList albums = {"/m/A/1.mp3", "/m/A/2.mp3", "/m/B/1.mp3", "/m/B/2.mp3"};
    const struct {
        int mode;
        int from;
        int expected;
    } cases[] = {
        {kRepeatAll, 3, 0}, {kRepeatAll, 1, 2}, {kNoPlayMode, 3, 0}, {kRepeatOne, 2, 2},
        {kRepeatCd, 1, 0},  {kRepeatCd, 0, 1},  {kRepeatCd, 3, 2},
    };
    for (const auto& c : cases) {
        PlayerFixture p(albums);
        p.play(c.from);
        p.controller.setPlayMode(c.mode);
        const int opensBefore = static_cast<int>(p.engine.opened().size());
        p.controller.next();
        EXPECT_EQ(p.current(), c.expected) << "mode " << c.mode << " from " << c.from;
        // Even repeat-one reopens its track on next.
        EXPECT_EQ(p.engine.opened().size(), opensBefore + 1) << "the track is (re)opened";
    }
}

TEST(PlayModes, RepeatOutOfProgramSkipsProgramTracksAndStopsWhenAllAreIn) {
    PlayerFixture p(numberedTracks(4));
    p.program.insert(QStringList{"00002", "00003"});
    p.play(0);
    p.controller.setPlayMode(kRepeatAllOutOfProgram);
    p.controller.next();
    // Entries 00002 and 00003 are indices 1 and 2, so from 0 the next track is 3.
    EXPECT_EQ(p.current(), 3);

    PlayerFixture cd({"/m/A/1.mp3", "/m/A/2.mp3", "/m/A/3.mp3", "/m/B/1.mp3"});
    cd.program.insert(QStringList{"00002"});
    cd.play(0);
    cd.controller.setPlayMode(kRepeatCdOutOfProgram);
    cd.controller.next();
    EXPECT_EQ(cd.current(), 2);
    cd.controller.next();
    // Index 1 is skipped, and index 2 is A's last track, so the next one folds back to A's start.
    EXPECT_EQ(cd.current(), 0) << "back to the folder start";

    PlayerFixture all(numberedTracks(3));
    all.program.insert(QStringList{"00001", "00002", "00003"});
    all.play(0);
    all.controller.setPlayMode(kRepeatAllOutOfProgram);
    const auto opens = all.engine.opened().size();
    all.controller.next();  // must return
    // With all three tracks in the program there is nothing to choose, and next returns without
    // opening.
    EXPECT_EQ(all.engine.opened().size(), opens) << "nothing to play";
}

TEST(PlayModes, NextWithAnEmptyPoolRebuildsIt) {
    PlayerFixture p(numberedTracks(3));
    p.controller.setPlayMode(kShuffleOne);  // no track: no pool built
    p.play(0);
    ASSERT_TRUE(p.controller.pool().isEmpty());
    p.controller.next();
    // The pool is built on the first next, and that draw leaves two of the three tracks.
    EXPECT_EQ(p.controller.pool().size(), 2);
}

TEST(PlayModes, PoolEntryNamingNoTrackStays) {
    PlayerFixture p(numberedTracks(3));
    p.play(0);
    p.controller.setPlayMode(kShuffleOne);
    p.tracks.removeAt(2);
    // Pool entry 2 now names a removed track: nothing is played and the entry is not consumed.
    p.controller.drawFromPool(2);
    EXPECT_EQ(p.controller.pool().size(), 3);
    EXPECT_EQ(p.current(), 0);
}

}  // namespace
}  // namespace orvo
