/*
 * Tests drive ListEdits, which changes a TrackList after asking a yes/no question through one
 * callback and calls a second, reset callback when an edit empties the list. The fixture records
 * each question title and each reset, answers with the answer field, and collects every path the
 * list sends through trackSelected. Each case can therefore check the paths, current index,
 * selection signals and ListChange flag together. Deleting one track, deleting one folder's
 * tracks, sorting, copying the current track and clearing are covered, along with copyTargetPath,
 * which names a copy after the track's folder and file.
 */
#include "player/maintenance/list_edits.h"

#include "player/library/track_list.h"
#include "player/maintenance/track_copy.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::TempFolder;

// A track list with one current track, a scripted answer to every question, and a reset that
// does what the player's reset does to the list's state (it clears ListChange).
class ListEditsTest : public ::testing::Test {
protected:
    // Connecting in the constructor records every selection the list reports, including those made
    // by ListEdits during a test.
    ListEditsTest() {
        QObject::connect(&list, &TrackList::trackSelected,
                         [this](const TrackSelection& s) { selected.append(s.path); });
    }

    // The list's own select emits trackSelected too, so selected is cleared last and holds only
    // what the edit under test selects.
    void setUp(const QStringList& paths, int current, bool changed = false) {
        list.append(paths);
        list.select(current);
        list.setListChange(changed);
        selected.clear();
    }

    TrackList list;
    bool answer = true;
    QStringList asked;
    int resets = 0;
    QStringList selected;
    // Declared after list and the fields its lambdas reach through this, so the list reference is
    // bound to a constructed TrackList.
    ListEdits edits{list,
                    [this](const QString& title) {
                        asked.append(title);
                        return answer;
                    },
                    [this] {
                        ++resets;
                        list.setListChange(false);
                    }};
};

// Five tracks spread over three folders: a and b hold two each and c holds one.
const QStringList kFive{"/m/a/1.mp3", "/m/a/2.mp3", "/m/b/3.mp3", "/m/b/4.mp3", "/m/c/5.mp3"};

// After a delete, the track that moved into the deleted index is selected, or the first track when
// the last one was removed (index 4 of 5 gives index 0). Deleting the only entry leaves index -1,
// selects nothing and calls reset once, which clears ListChange. A declined question changes
// nothing and leaves ListChange false. Each case asks "Delete File" exactly once.
TEST_F(ListEditsTest, DeleteOneSelectsTheFollowingOrTheFirstTrack) {
    const struct {
        const char* name;
        QStringList paths;
        int current;
        bool answer;
        QStringList expected;
        int expectedIndex;
        QStringList expectedSelected;
        int expectedResets;
        bool expectedChange;
    } cases[] = {
        {"last of five",
         kFive,
         4,
         true,
         {"/m/a/1.mp3", "/m/a/2.mp3", "/m/b/3.mp3", "/m/b/4.mp3"},
         0,
         {"/m/a/1.mp3"},
         0,
         true},
        {"third of five",
         kFive,
         2,
         true,
         {"/m/a/1.mp3", "/m/a/2.mp3", "/m/b/4.mp3", "/m/c/5.mp3"},
         2,
         {"/m/b/4.mp3"},
         0,
         true},
        {"first of five",
         kFive,
         0,
         true,
         {"/m/a/2.mp3", "/m/b/3.mp3", "/m/b/4.mp3", "/m/c/5.mp3"},
         0,
         {"/m/a/2.mp3"},
         0,
         true},
        {"the only entry", {"/m/a/1.mp3"}, 0, true, {}, -1, {}, 1, false},
        {"cancelled", kFive, 2, false, kFive, 2, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        asked.clear();
        resets = 0;
        answer = c.answer;
        setUp(c.paths, c.current);
        edits.deleteCurrentTrack();
        EXPECT_EQ(asked, QStringList{"Delete File"});
        EXPECT_EQ(list.paths(), c.expected);
        EXPECT_EQ(list.currentIndex(), c.expectedIndex);
        EXPECT_EQ(selected, c.expectedSelected);
        EXPECT_EQ(resets, c.expectedResets);
        EXPECT_EQ(list.listChange(), c.expectedChange);
    }
}

// Without a current track there is nothing to delete, so no question is asked and the list stays
// as it was.
TEST_F(ListEditsTest, DeleteOneWithoutCurrentTrackAsksNothing) {
    list.append(kFive);
    edits.deleteCurrentTrack();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(list.paths(), kFive);
}

// A CD is every track whose folder equals the current track's folder, compared with case ignored
// ("c:\\m\\BEST" matches "C:\\M\\Best") and as plain text. So subfolders ("Best\\live"), folders
// sharing a prefix ("Best2"), and bracket or star names that would act as patterns elsewhere all
// stay. Runs of adjacent matches are removed whole. Afterwards the first remaining track is
// selected at index 0 and ListChange is set.
TEST_F(ListEditsTest, DeleteCdRemovesExactlyTheTracksOfTheCurrentFolder) {
    const struct {
        const char* name;
        QStringList paths;
        int current;
        QStringList expected;
    } cases[] = {
        {"sub-folders and folders with the same beginning are other CDs",
         {"C:\\M\\Best\\1.mp3", "C:\\M\\Best\\2.mp3", "C:\\M\\Best2\\x.mp3",
          "C:\\M\\Best\\live\\3.mp3", "C:\\M\\Other\\4.mp3", "c:\\m\\BEST\\5.mp3"},
         0,
         {"C:\\M\\Best2\\x.mp3", "C:\\M\\Best\\live\\3.mp3", "C:\\M\\Other\\4.mp3"}},
        {"adjacent matching entries",
         {"/m/x/0.mp3", "/m/cd/1.mp3", "/m/cd/2.mp3", "/m/cd/3.mp3", "/m/y/4.mp3"},
         3,
         {"/m/x/0.mp3", "/m/y/4.mp3"}},
        {"pattern characters are plain text",
         {"/m/[Disc 1]/1.mp3", "/m/D/2.mp3", "/m/[Disc 1]/3.mp3", "/m/Disc 1/4.mp3", "/m/a*/5.mp3",
          "/m/ab/6.mp3"},
         0,
         {"/m/D/2.mp3", "/m/Disc 1/4.mp3", "/m/a*/5.mp3", "/m/ab/6.mp3"}},
        {"a star folder", {"/m/a*/5.mp3", "/m/ab/6.mp3", "/m/a*/7.mp3"}, 2, {"/m/ab/6.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        asked.clear();
        setUp(c.paths, c.current);
        edits.deleteCurrentCd();
        EXPECT_EQ(asked, QStringList{"Delete CD"});
        EXPECT_EQ(list.paths(), c.expected);
        EXPECT_EQ(selected, QStringList{c.expected.first()});
        EXPECT_EQ(list.currentIndex(), 0);
        EXPECT_TRUE(list.listChange());
        EXPECT_EQ(resets, 0);
    }
}

// When every track shares the current folder, here only once case is ignored, the list empties and
// reset runs instead of a selection, which leaves ListChange false.
TEST_F(ListEditsTest, DeleteCdOfTheWholeListResetsToNoTrack) {
    setUp({"/m/a/1.mp3", "/M/A/2.mp3"}, 1);
    edits.deleteCurrentCd();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(list.listChange());
}

// A declined Delete CD still sets ListChange while keeping the paths and current index, unlike a
// declined Delete File, which leaves the flag false.
TEST_F(ListEditsTest, DeleteCdCancelledRemovesNothingButMarksTheListChanged) {
    answer = false;
    setUp(kFive, 1);
    edits.deleteCurrentCd();
    EXPECT_EQ(asked, QStringList{"Delete CD"});
    EXPECT_EQ(list.paths(), kFive);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(list.listChange());
}

// Whole paths are compared with case ignored, including letters beyond ASCII and beyond the Basic
// Multilingual Plane, and paths that compare equal keep their order. ' ' sorts before '/', so
// "/m/a b/1.mp3" comes before "/m/a/10.mp3", and digits compare as characters, so "10" comes
// before "9". Afterwards the first track is selected, ListChange stays false and nothing is asked.
TEST_F(ListEditsTest, SortOrdersWithoutRegardToCaseAndSelectsTheFirstTrack) {
    const struct {
        const char* name;
        QStringList paths;
        QStringList expected;
    } cases[] = {
        {"case ignored", {"c:\\b\\1.mp3", "C:\\A\\2.mp3"}, {"C:\\A\\2.mp3", "c:\\b\\1.mp3"}},
        {"stable for paths equal when case is ignored",
         {"/m/B.mp3", "/m/a.mp3", "/M/b.mp3", "/m/b.MP3", "/m/A.mp3"},
         {"/m/a.mp3", "/m/A.mp3", "/m/B.mp3", "/M/b.mp3", "/m/b.MP3"}},
        {"equal paths side by side",
         {"/x/1.mp3", "/y/1.mp3", "/x/1.mp3", "/x/10.mp3"},
         {"/x/1.mp3", "/x/1.mp3", "/x/10.mp3", "/y/1.mp3"}},
        {"case ignored beyond ASCII",
         {"/m/Éz.mp3", "/m/éa.mp3", "/m/𐐀z.mp3", "/m/𐐨a.mp3"},
         {"/m/éa.mp3", "/m/Éz.mp3", "/m/𐐨a.mp3", "/m/𐐀z.mp3"}},
        {"by the whole path",
         {"/m/b/1.mp3", "/m/a/9.mp3", "/m/a b/1.mp3", "/m/a/10.mp3"},
         {"/m/a b/1.mp3", "/m/a/10.mp3", "/m/a/9.mp3", "/m/b/1.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        setUp(c.paths, static_cast<int>(c.paths.size()) - 1);
        edits.sort();
        EXPECT_EQ(list.paths(), c.expected);
        EXPECT_EQ(selected, QStringList{c.expected.first()});
        EXPECT_EQ(list.currentIndex(), 0);
        EXPECT_FALSE(list.listChange());
    }
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ListEditsTest, SortIsStableBeyondSmallLists) {
    // 32 spellings of one path that differ only in case, each followed by another track; the
    // spellings must keep their order.
    QStringList paths, spellings, others;
    // bits counts down from 31 to 0, and bit i uppercases letter i, so the first spelling is
    // "ABCDE" and the last is "abcde". With case ignored all 32 spellings are equal, so only a
    // stable sort keeps this order.
    for (int bits = 31; bits >= 0; --bits) {
        QString name = "abcde";
        for (int i = 0; i < 5; ++i) {
            if (bits & (1 << i)) {
                name[i] = name[i].toUpper();
            }
        }
        spellings << "/m/" + name + ".mp3";
        // Zero padding to two digits makes text order match number order, so others.sort() runs
        // from z00 to z31. Every "z" name sorts after "abcde", so all the spellings come first.
        others << QStringLiteral("/m/z%1.mp3").arg(bits, 2, 10, QLatin1Char('0'));
        paths << spellings.last() << others.last();
    }
    others.sort();
    setUp(paths, 0);
    edits.sort();
    EXPECT_EQ(list.paths(), spellings + others);
}

// The copy's file name is the track's folder name, " - ", then the track's file name, and either
// separator is recognised in the track path. It is joined to the target folder with '/' unless the
// folder already ends in a separator ("E:\\" keeps its backslash). An empty folder gives an empty
// path.
TEST(CopyTargetPath, JoinsFolderCdAndFileName) {
    const struct {
        QString track;
        QString folder;
        QString expected;
    } cases[] = {
        {"D:\\Music\\Best\\01 x.mp3", "/home/u/MY CD", "/home/u/MY CD/Best - 01 x.mp3"},
        {"D:\\Music\\Best\\01 x.mp3", "/mnt/e/", "/mnt/e/Best - 01 x.mp3"},
        {"D:\\Music\\Best\\01 x.mp3", "E:\\", "E:\\Best - 01 x.mp3"},
        {"/home/u/Music/Best/01 x.mp3", "/tmp/out", "/tmp/out/Best - 01 x.mp3"},
        {"/home/u/Music/Best/01 x.mp3", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(copyTargetPath(c.track, c.folder), c.expected) << c.track.toStdString();
    }
}

// An existing file with the target name is overwritten with the source bytes and the source itself
// is unchanged. The folder listing includes hidden files so any extra file left in "out" would
// show. Nothing is asked and ListChange stays false.
TEST_F(ListEditsTest, CopyReplacesAnExistingFileOfTheTargetName) {
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Music/Best") && QDir(dir.path()).mkpath("out"));
    const QString track = dir.write("Music/Best/01 x.mp3", "new bytes");
    dir.write("out/Best - 01 x.mp3", "old");
    setUp({dir.file("Music/Other/0.mp3"), track}, 1);

    const FileCopyResult result = edits.copyCurrentTrack(dir.file("out"));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.targetPath, dir.file("out/Best - 01 x.mp3"));
    EXPECT_EQ(dir.read("out/Best - 01 x.mp3"), "new bytes");
    EXPECT_EQ(QDir(dir.file("out")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Best - 01 x.mp3"});
    EXPECT_EQ(dir.read("Music/Best/01 x.mp3"), "new bytes");
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(list.listChange());
}

// A missing source, a missing target folder or no folder at all each give a non-empty error. In
// every case the old file of the same name is untouched, nothing is added to "out", and the
// missing folder is not created.
TEST_F(ListEditsTest, CopyFailuresAreReportedAndLeaveTheTargetAlone) {
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Best") && QDir(dir.path()).mkpath("out"));
    dir.write("Best/present.mp3", "new");
    dir.write("out/Best - missing.mp3", "old");
    const struct {
        const char* name;
        QString track;
        QString folder;
    } cases[] = {
        {"missing source", dir.file("Best/missing.mp3"), dir.file("out")},
        {"missing folder", dir.file("Best/present.mp3"), dir.file("none")},
        {"no folder set", dir.file("Best/present.mp3"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        setUp({c.track}, 0);
        const FileCopyResult result = edits.copyCurrentTrack(c.folder);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(dir.read("out/Best - missing.mp3"), "old");
        EXPECT_EQ(QDir(dir.file("out")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Best - missing.mp3"});
        EXPECT_FALSE(QDir(dir.file("none")).exists());
    }
}

// A copy cut short by a full disk (here: the file size limit) must never replace the old file
// with the part that was written, whatever size the last piece had.
TEST_F(ListEditsTest, CopyCutShortKeepsTheOldFile) {
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Best") && QDir(dir.path()).mkpath("out"));
    // One size fits in well under 1 MiB and the other runs just past it. Each gets a limit 1000
    // bytes short of the whole file, so the copy stops partway in both.
    for (const qsizetype size : {qsizetype{6000}, qsizetype{(1 << 20) + 3000}}) {
        SCOPED_TRACE(size);
        const QString track = dir.write("Best/big.mp3", QByteArray(size, 'x'));
        dir.write("out/Best - big.mp3", "old");
        list.clear();
        setUp({track}, 0);
        // The lambda scopes the FileSizeLimit, so the limit is lifted before the checks below read
        // and list the files.
        const FileCopyResult result = [&] {
            const test::FileSizeLimit limit(size - 1000);
            return edits.copyCurrentTrack(dir.file("out"));
        }();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains("disk is full")) << result.error.toStdString();
        EXPECT_EQ(dir.read("out/Best - big.mp3"), "old");
        EXPECT_EQ(QDir(dir.file("out")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Best - big.mp3"});
    }
}

// With no current track no copy is tried: the result fails with an empty error, which sets it
// apart from the real failures above.
TEST_F(ListEditsTest, CopyWithoutCurrentTrackTriesNothing) {
    list.append(kFive);
    const FileCopyResult result = edits.copyCurrentTrack("/tmp");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.isEmpty());
}

// "List Clear" is asked each time. OK empties the list, drops the index to -1 and resets, which
// clears ListChange. Cancel keeps the paths, the index and ListChange as they were. Neither answer
// emits trackSelected.
TEST_F(ListEditsTest, ClearEmptiesTheListAndResetsOnlyWhenConfirmed) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        list.clear();
        asked.clear();
        answer = ok;
        setUp(kFive, 3, true);
        edits.clear();
        EXPECT_EQ(asked, QStringList{"List Clear"});
        EXPECT_EQ(list.paths(), ok ? QStringList{} : kFive);
        EXPECT_EQ(list.currentIndex(), ok ? -1 : 3);
        EXPECT_EQ(resets, ok ? 1 : 0);
        EXPECT_EQ(list.listChange(), !ok);
        EXPECT_TRUE(selected.isEmpty());
    }
}

}  // namespace
}  // namespace orvo
