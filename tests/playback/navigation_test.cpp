/*
 * Tests the pure index functions in navigation against fixed path lists. They cover wrapping
 * forward and back, folder jumps keyed on the folder segment of each path, and repeat and shuffle
 * within folders driven by a FixedRandom. The bounded skip over program tracks is tested too. An
 * index of -1 means no track: it goes to 0 when there are tracks and stays -1 when there are none.
 */
#include "player/playback/navigation.h"
#include "fakes/fixed_random.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

using namespace navigation;

// Folders A (3 tracks), B (2), C (1), D (2): indices 0-2, 3-4, 5, 6-7.
const QStringList kAlbums = {"/m/A/1.mp3", "/m/A/2.mp3", "/m/A/3.mp3", "/m/B/1.mp3",
                             "/m/B/2.mp3", "/m/C/1.mp3", "/m/D/1.mp3", "/m/D/2.mp3"};

// Unlike numberedTracks in the fixture, this numbers files from 0.
QStringList folderOf(int tracks, const QString& name) {
    QStringList paths;
    for (int i = 0; i < tracks; ++i) {
        paths << QStringLiteral("/m/%1/%2.mp3").arg(name).arg(i);
    }
    return paths;
}

TEST(Navigation, ForwardAndBackWrap) {
    // Index 7 of 8 wraps to 0, and back from 0 wraps to 7; with a count of 0 both return -1.
    EXPECT_EQ(forward(7, 8), 0);
    EXPECT_EQ(forward(3, 8), 4);
    EXPECT_EQ(forward(-1, 8), 0);
    EXPECT_EQ(forward(-1, 0), -1);
    EXPECT_EQ(back(0, 8), 7);
    EXPECT_EQ(back(4, 8), 3);
    EXPECT_EQ(back(-1, 8), 0);
    EXPECT_EQ(back(0, 0), -1);
}

TEST(Navigation, NextFolderFindsTheNextFolderStart) {
    const struct {
        int current;
        int expected;
    } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 5}, {4, 5}, {5, 6}, {6, 0}, {7, 0}, {-1, 3}};
    for (const auto& c : cases) {
        const QString leaving =
            c.current >= 0 ? kAlbums[c.current].section('/', 2, 2) : QStringLiteral("A");
        EXPECT_EQ(nextFolder(kAlbums, c.current, leaving), c.expected) << c.current;
    }
}

TEST(Navigation, NextFolderInAHugeFolderMoves81On) {
    const QStringList paths = folderOf(200, "Big") + folderOf(2, "Next");
    // From 10 the jump lands 81 past the next track, at 92, instead of at the folder end. From 150
    // the folder end at 200 comes first. A folder that fills the whole list wraps to 0.
    EXPECT_EQ(nextFolder(paths, 10, "Big"), 11 + 81);
    EXPECT_EQ(nextFolder(paths, 150, "Big"), 200);
    EXPECT_EQ(nextFolder(folderOf(100, "Only"), 50, "Only"), 0);
}

TEST(Navigation, FolderStartGoesToTheFolderOrThePreviousOne) {
    const struct {
        int current;
        int expected;
    } cases[] = {{1, 0}, {2, 0}, {0, 6}, {3, 0}, {4, 3}, {5, 3}, {6, 5}, {7, 6}, {-1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(folderStart(kAlbums, c.current), c.expected) << c.current;
    }
    const QStringList big = folderOf(2, "Prev") + folderOf(100, "Big");
    // Big spans 2 to 101, and from 95 the jump stops at 94 - 80 = 14 instead of the folder start.
    EXPECT_EQ(folderStart(big, 95), 94 - 80);
}

TEST(Navigation, RepeatCdFoldsBackAtTheFolderEnd) {
    EXPECT_EQ(repeatCd(kAlbums, 0, "A"), 1);
    EXPECT_EQ(repeatCd(kAlbums, 2, "A"), 0);  // last of A, followed by B
    EXPECT_EQ(repeatCd(kAlbums, 5, "C"), 5);  // a one-track folder repeats itself
    EXPECT_EQ(repeatCd(kAlbums, 7, "D"), 6);  // wraps to entry 0, then back into D
}

TEST(Navigation, ShuffleCdJumpsFoldersOnlyWhenEnteringOne) {
    test::FixedRandom first({0.0});   // one pass
    test::FixedRandom third({0.12});  // int(20 * 0.12) + 1 = 3 passes
    test::FixedRandom many({0.99});   // 20 passes: runs off the end to entry 0
    EXPECT_EQ(shuffleCd(kAlbums, 0, "A", first), 1) << "inside a folder: the next track";
    EXPECT_EQ(shuffleCd(kAlbums, 2, "A", first), 5) << "entered B, skipped to C";
    EXPECT_EQ(shuffleCd(kAlbums, 2, "A", third), 0) << "B entered, C, D, then the end";
    EXPECT_EQ(shuffleCd(kAlbums, 2, "A", many), 0);
    const QStringList six = folderOf(1, "A") + folderOf(1, "B") + folderOf(1, "C") +
                            folderOf(1, "D") + folderOf(1, "E") + folderOf(1, "F");
    test::FixedRandom two({0.05});  // 2 passes
    // Six one-track folders: leaving A enters B at 1, and two passes lead on through C to D at 3.
    EXPECT_EQ(shuffleCd(six, 0, "A", two), 3);
}

TEST(Navigation, SkippingProgramTracksIsBounded) {
    const auto step = [](int i) { return forward(i, 5); };
    // With five tracks: from 0 the step reaches 1, which is skipped, giving 2. From 4 both 0 and 1
    // are skipped. When every index is a program track the search gives up with -1 instead of
    // looping.
    EXPECT_EQ(skipProgramTracks(5, 0, step, [](int i) { return i == 1; }), 2);
    EXPECT_EQ(skipProgramTracks(5, 4, step, [](int i) { return i == 0 || i == 1; }), 2);
    EXPECT_EQ(skipProgramTracks(5, 0, step, [](int) { return true; }), -1);
}

}  // namespace
}  // namespace orvo
