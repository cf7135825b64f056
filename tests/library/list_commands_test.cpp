/*
 * Tests the library's list commands against a real TrackList and temporary files. It covers saving
 * and loading plain (.ovl) and extended (.ovl2) lists, what a load reports in ListLoadOutcome, and
 * when the list-change flag is cleared. The fixture records the path of every trackSelected signal
 * in selected, so tests can check which track a load selects.
 */
#include "player/library/list_commands.h"
#include "player/library/track_list.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::TempFolder;

class ListCommandsTest : public ::testing::Test {
protected:
    ListCommandsTest() {
        // Connected in the constructor, before any test body runs, so every selection made by a
        // load is recorded.
        QObject::connect(&list, &TrackList::trackSelected,
                         [this](const TrackSelection& s) { selected.append(s.path); });
    }
    TempFolder dir;
    TrackList list;
    QStringList selected;
};

// Index 1 and mode 5 go into the header and come back. The file has five CR LF lines: two header
// numbers plus three tracks. Both the save and the complete load clear the change flag.
TEST_F(ListCommandsTest, SaveWithOvl2ThenLoadRestoresTrackAndMode) {
    list.append(QStringList{"C:\\A\\1.mp3", "C:\\A\\2.mp3", "C:\\B\\3.mp3"});
    list.select(1);
    list.setListChange(true);
    ASSERT_TRUE(saveExtendedListCommand(list, 5, dir.file("l.ovl2")));
    EXPECT_FALSE(list.listChange());
    EXPECT_EQ(dir.read("l.ovl2").count("\r\n"), 5);

    TrackList loaded;
    loaded.setListChange(true);
    const ListLoadOutcome outcome = loadListCommand(loaded, dir.file("l.ovl2"));
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.playMode, 5);
    EXPECT_EQ(loaded.paths(), list.paths());
    EXPECT_EQ(loaded.currentIndex(), 1);
    EXPECT_FALSE(loaded.listChange());
}

TEST_F(ListCommandsTest, UpperCaseOvl2IsAnExtendedList) {
    // Header numbers padded with spaces still parse, and the upper-case extension still selects
    // the extended format.
    dir.write("X.OVL2", " 0 \r\n 3 \r\n/m/a.mp3\r\n");
    const ListLoadOutcome outcome = loadListCommand(list, dir.file("X.OVL2"));
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.playMode, 3);
    EXPECT_EQ(list.paths(), QStringList{"/m/a.mp3"});
}

// A plain list has no header, so playMode stays empty and the first entry is selected. The blank
// middle line stays in the list as a track.
TEST_F(ListCommandsTest, PlainListSelectsTheFirstTrackAndKeepsBlankEntries) {
    dir.write("p.ovl", "/m/a.mp3\r\n\r\n/m/b.mp3");
    list.setListChange(true);
    const ListLoadOutcome outcome = loadListCommand(list, dir.file("p.ovl"));
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.playMode);
    EXPECT_EQ(list.paths(), (QStringList{"/m/a.mp3", "", "/m/b.mp3"}));
    EXPECT_EQ(selected, QStringList{"/m/a.mp3"});
    EXPECT_FALSE(list.listChange());
    list.select(1);  // the blank entry selects nothing
    EXPECT_EQ(selected.size(), 1);
}

// Each case loads over a one-track list. The old track is always gone, and tracks counts what was
// added before the header fault stopped the load.
TEST_F(ListCommandsTest, BadHeadersStopAfterTheTracksWereAdded) {
    const struct {
        const char* name;
        QByteArray bytes;
        int tracks;
        int current;
        // The cases show that index -1 means no selection and is accepted. Index 0 is applied
        // before mode 11 is rejected, and an index equal to the track count fails.
        std::optional<int> mode;
    } cases[] = {
        {"none selected", "-1 \r\n 4 \r\n/a.mp3\r\n/b.mp3\r\n", 2, -1, 4},
        {"index past end", " 2 \r\n 4 \r\n/a.mp3\r\n/b.mp3\r\n", 2, -1, std::nullopt},
        {"index not a number", "x\r\n 4 \r\n/a.mp3\r\n", 1, -1, std::nullopt},
        {"mode out of range", " 0 \r\n 11 \r\n/a.mp3\r\n", 1, 0, std::nullopt},
        {"mode not a number", " 0 \r\n\r\n/a.mp3\r\n", 1, 0, std::nullopt},
        {"only one line", " 0 \r\n", 0, -1, std::nullopt},
        {"empty file", "", 0, -1, std::nullopt},
        {"no tracks, none selected", "-1\r\n0\r\n", 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrackList fresh;
        fresh.append("/old.mp3");
        fresh.setListChange(true);
        // dir.write returns the file's path; every case overwrites the same h.ovl2.
        const ListLoadOutcome outcome = loadListCommand(fresh, dir.write("h.ovl2", c.bytes));
        EXPECT_EQ(fresh.count(), c.tracks);
        EXPECT_EQ(fresh.currentIndex(), c.current);
        EXPECT_EQ(outcome.playMode, c.mode);
        // A load counts as complete exactly when it reports a mode, and only then is the change
        // flag cleared.
        EXPECT_EQ(outcome.completed, c.mode.has_value());
        EXPECT_EQ(fresh.listChange(), !outcome.completed) << "only a complete load clears it";
    }
}

// An empty plain list still removes the old track, yet reports an incomplete load.
TEST_F(ListCommandsTest, EmptyPlainListStopsWithoutSelecting) {
    dir.write("e.ovl", "");
    list.append("/old.mp3");
    EXPECT_FALSE(loadListCommand(list, dir.file("e.ovl")).completed);
    EXPECT_EQ(list.count(), 0);
}

// Missing files of both kinds and an empty path all fail before anything is cleared, so the
// tracks, the selection and the flag all survive.
TEST_F(ListCommandsTest, UnreadableOrCancelledLoadKeepsTheLibrary) {
    list.append(QStringList{"/m/a.mp3", "/m/b.mp3"});
    list.select(1);
    list.setListChange(true);
    for (const QString& path : {dir.file("missing.ovl2"), dir.file("missing.ovl"), QString()}) {
        EXPECT_FALSE(loadListCommand(list, path).completed);
        EXPECT_EQ(list.count(), 2);
        EXPECT_EQ(list.currentIndex(), 1);
        EXPECT_TRUE(list.listChange());
    }
}

// A folder that does not exist makes the write fail with a message, and an empty path fails too.
// Only the successful save clears the flag, and a plain list ends each line with CR LF.
TEST_F(ListCommandsTest, SaveReportsFailureAndKeepsTheChangeFlag) {
    list.append("/m/a.mp3");
    list.setListChange(true);
    const WriteResult failed = saveListCommand(list, dir.file("no/folder/x.ovl"));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_TRUE(list.listChange());
    EXPECT_FALSE(saveExtendedListCommand(list, 0, QString()));
    EXPECT_TRUE(list.listChange());
    ASSERT_TRUE(saveListCommand(list, dir.file("x.ovl")));
    EXPECT_FALSE(list.listChange());
    EXPECT_EQ(dir.read("x.ovl"), "/m/a.mp3\r\n");
}

// Program entries are five-digit, one-based track numbers. 00011 lies past the ten tracks, x is
// not a number and 00000 is below one, so all three are skipped.
TEST_F(ListCommandsTest, ProgramToListWritesProgramOrderAndSkipsStrays) {
    QStringList paths;
    for (int i = 1; i <= 10; ++i) {
        paths << QStringLiteral("/m/%1.mp3").arg(i);
    }
    list.append(paths);
    list.setListChange(true);
    // The program list keeps 00002, 00003, 00010 in that order whatever the adding order.
    ASSERT_TRUE(saveProgramAsListCommand(list, {"00002", "00003", "00010", "00011", "x", "00000"},
                                         dir.file("prg.ovl")));
    EXPECT_EQ(dir.read("prg.ovl"), "/m/2.mp3\r\n/m/3.mp3\r\n/m/10.mp3\r\n");
    EXPECT_TRUE(list.listChange()) << "-> OVL does not touch the flag";
}

}  // namespace
}  // namespace orvo
