/*
 * Checks TrackList both as a Qt list model and as the source of trackSelected. Selecting a
 * non-empty entry emits a TrackSelection with the file name, the parent folder as CD name and the
 * caption. It also carries the one-based counter, the lyric path and whether moving between tracks
 * is enabled. The tests also cover how the current index survives removal and refused selections,
 * and how the ListChange flag signals.
 */
#include "player/library/track_list.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orvo {
namespace {

// Collects every selection the list emits.
struct SelectionLog {
    // Each emitted selection is copied into the vector, so tests can inspect every emission in
    // order after the calls.
    explicit SelectionLog(TrackList& list) {
        QObject::connect(&list, &TrackList::trackSelected,
                         [this](const TrackSelection& s) { selections.push_back(s); });
    }
    std::vector<TrackSelection> selections;
};

TEST(TrackList, SelectionDerivesEverythingTheWindowShows) {
    TrackList list;
    SelectionLog log(list);
    list.append(QStringList{"C:\\A\\B.mp3", "D:\\Music\\Best\\01 x.mp3", "/m/c.mp3"});
    ASSERT_TRUE(list.select(0));
    ASSERT_TRUE(list.select(1));
    ASSERT_EQ(log.selections.size(), 2u);

    // For C:\A\B.mp3 the CD name is the parent folder A and the counter is one-based over three
    // tracks. The lyric path swaps the last three characters for olr.
    const TrackSelection& first = log.selections[0];
    EXPECT_EQ(first.fileName, "B.mp3");
    EXPECT_EQ(first.cdName, "A");
    EXPECT_EQ(first.caption, "<B.mp3> - A - Orvo Player Kalo   ");
    EXPECT_EQ(first.counterText, "1 / 3");
    EXPECT_EQ(first.lyricPath, "C:\\A\\B.olr");
    EXPECT_TRUE(first.movementEnabled);

    const TrackSelection& second = log.selections[1];
    EXPECT_EQ(second.cdName, "Best");
    // The second selection remembers the previous CD, so cdChanged compares A with Best.
    EXPECT_EQ(second.previousCdName, "A");
    EXPECT_TRUE(second.cdChanged());
    EXPECT_EQ(second.counterText, "2 / 3");
    EXPECT_EQ(list.currentCdName(), "Best");
}

TEST(TrackList, CounterShowsPositionOverCount) {
    TrackList list;
    SelectionLog log(list);
    QStringList paths;
    for (int i = 0; i < 12; ++i) {
        paths << QStringLiteral("/m/a/%1.mp3").arg(i);
    }
    list.append(paths);
    list.select(2);
    EXPECT_EQ(log.selections.back().counterText, "3 / 12");
    // The counter shows index plus one over the count, so no current track (-1) reads as 0 / 12.
    EXPECT_EQ(counterText(-1, 12), "0 / 12");
}

TEST(TrackList, SameTrackAgainReselectsAndSameFolderNameIsOneCd) {
    TrackList list;
    SelectionLog log(list);
    list.append(QStringList{"/x/Best/1.mp3", "/y/BEST/2.mp3"});
    list.select(0);
    list.select(0);
    list.select(1);
    ASSERT_EQ(log.selections.size(), 3u);
    EXPECT_FALSE(log.selections[1].cdChanged()) << "same track twice";
    // CD names compare without case: Best and BEST count as one CD although their folders differ.
    EXPECT_FALSE(log.selections[2].cdChanged()) << "different folders, same folder name";
}

TEST(TrackList, SingleTrackEnablesOnlySingleTrackCommands) {
    TrackList list;
    SelectionLog log(list);
    list.append("/m/a/1.mp3");
    list.select(0);
    ASSERT_EQ(log.selections.size(), 1u);
    // With one track, moving to another track is disabled.
    EXPECT_FALSE(log.selections[0].movementEnabled);
    EXPECT_TRUE(singleTrackCommands().contains("Playbtn"));
    EXPECT_TRUE(multiTrackCommands().contains("Forcdbtn"));
    EXPECT_EQ(noTrackDisabledCommands().size(), 24);
}

TEST(TrackList, EmptyEntryOrOutOfRangeSelectsNothing) {
    TrackList list;
    SelectionLog log(list);
    list.append(QStringList{"/m/a/1.mp3", ""});
    // An empty path can still become current but emits no selection. Indexes -2 and 2 are refused
    // with the index unchanged, while -1 clears the current track.
    EXPECT_TRUE(list.select(1));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_TRUE(log.selections.empty());
    EXPECT_FALSE(list.select(2));
    EXPECT_FALSE(list.select(-2));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_TRUE(list.select(-1));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_TRUE(log.selections.empty());
    EXPECT_EQ(list.currentPath(), QString());
}

TEST(TrackList, RemovalKeepsTheCurrentTrackOrDropsIt) {
    TrackList list;
    list.append(QStringList{"a", "b", "c", "d"});
    list.select(2);
    // Removing a row before the current one shifts the index from 2 to 1. Removing the current row
    // itself drops it to -1, and an out-of-range row changes nothing.
    list.removeAt(0);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(list.currentPath(), "c");
    list.removeAt(3);  // out of range: nothing
    EXPECT_EQ(list.count(), 3);
    list.removeAt(1);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.paths(), (QStringList{"b", "d"}));
}

TEST(TrackList, IsAModelForTheViews) {
    TrackList list;
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy flag(&list, &TrackList::listChangeChanged);
    list.append(QStringList{"a", "b"});
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.data(list.index(1)).toString(), "b");
    // setListChange only notifies on a real change, so setting true twice emits once. The flag is
    // also readable as the ListChange property.
    list.setListChange(true);
    list.setListChange(true);
    EXPECT_EQ(flag.count(), 1);
    EXPECT_TRUE(list.property("ListChange").toBool());
}

}  // namespace
}  // namespace orvo
