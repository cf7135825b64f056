/*
 * Tests the helpers that append the current track, or every track of its CD, to a plain list file.
 * `tracksOfSameCd` is checked on its own as a pure filter over paths. The fixture fills a
 * `TrackList`, selects a track and calls `addCurrentTrackToListFile` or `addCurrentCdToListFile`
 * against a list file in a temporary folder. It then reads the result back either as raw bytes or
 * through `readPlainList`. The failure test runs both add functions over each bad case to show
 * that they report the problem and leave the files on disk as they were.
 */
#include "player/maintenance/list_file_add.h"

#include "player/library/list_files.h"
#include "player/library/track_list.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::TempFolder;

// Same CD means the same folder as the current track, compared without regard to case and with
// either separator style. In the first case `Best2` and `Best\live` are left out, while
// `c:\m\BEST` and `C:/M/Best` are kept.
TEST(TracksOfSameCdTest, TakesExactlyTheTracksDirectlyInTheCurrentFolder) {
    const struct {
        const char* name;
        QString current;
        QStringList tracks;
        QStringList expected;
    } cases[] = {
        {"sibling folders with a longer name and sub-folders are other CDs",
         "C:\\M\\Best\\1.mp3",
         {"C:\\M\\Best\\1.mp3", "C:\\M\\Best2\\x.mp3", "C:\\M\\Best\\live\\2.mp3",
          "C:\\M\\Other\\4.mp3", "c:\\m\\BEST\\3.mp3", "C:/M/Best/5.mp3"},
         {"C:\\M\\Best\\1.mp3", "c:\\m\\BEST\\3.mp3", "C:/M/Best/5.mp3"}},
        {"pattern characters in folder names are plain text",
         "/m/B[e]st #1/a.mp3",
         {"/m/Best 11/b.mp3", "/m/B[e]st #1/c.mp3", "/m/Bxst #1/d.mp3", "/m/B[e]st #1/a.mp3"},
         {"/m/B[e]st #1/c.mp3", "/m/B[e]st #1/a.mp3"}},
        {"duplicates stay in list order",
         "/m/a/1.mp3",
         {"/m/a/1.mp3", "/m/b/1.mp3", "/m/a/1.mp3"},
         {"/m/a/1.mp3", "/m/a/1.mp3"}},
    };
    for (const auto& c : cases) {
        // The case name is streamed into the failure message so that a failing row can be told
        // apart from the others.
        EXPECT_EQ(tracksOfSameCd(c.tracks, c.current), c.expected) << c.name;
    }
}

class ListFileAddTest : public ::testing::Test {
protected:
    // Appends before selecting, so that `current` is an index into the list just filled.
    void setUp(const QStringList& paths, int current) {
        tracks.append(paths);
        tracks.select(current);
    }
    // A missing or unreadable file yields the single line "?", so a comparison fails visibly
    // instead of matching an empty list.
    QStringList listLines() const { return readPlainList(target).value_or(QStringList{"?"}); }

    TempFolder temp;
    // Members are built in declaration order, so `temp` already exists when this path inside it is
    // formed.
    QString target = temp.file(QStringLiteral("mybest.ovl"));
    TrackList tracks;
};

TEST_F(ListFileAddTest, AddTrackAppendsToTheListFileEachTime) {
    setUp({"/m/a/1.mp3", "/m/a/2.mp3"}, 1);

    ListAddResult result = addCurrentTrackToListFile(tracks, target);  // the file is created
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.added, 1);
    result = addCurrentTrackToListFile(tracks, target);
    EXPECT_TRUE(result.ok);
    // Lines end in CRLF, and the second call appends rather than rewriting, which gives two
    // identical lines.
    EXPECT_EQ(temp.read("mybest.ovl"), "/m/a/2.mp3\r\n/m/a/2.mp3\r\n");
}

TEST_F(ListFileAddTest, AddCdKeepsTheFileAndAppendsTheCdInListOrder) {
    // A list written on Windows in CP932, with an empty line, stays as it was.
    temp.write("mybest.ovl", QByteArray("D:\\\x8b\xc8\\1.mp3\r\n\r\nD:\\x\\2.mp3\r\n"));
    // Index 3 is `/m/best/3.mp3`, so the CD is the `/m/Best` folder taken without regard to case.
    // `Best2` and `Best/live` are excluded, which makes `added` equal 2.
    setUp({"/m/Best/1.mp3", "/m/Best2/x.mp3", "/m/Best/live/2.mp3", "/m/best/3.mp3"}, 3);

    const ListAddResult result = addCurrentCdToListFile(tracks, target);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.added, 2);
    // The old lines, including the empty one, come back first and unchanged. The new paths follow
    // in `TrackList` order, not with the selected track first.
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("D:\\曲\\1.mp3"), "", "D:\\x\\2.mp3",
                                        "/m/Best/1.mp3", "/m/best/3.mp3"}));
}

TEST_F(ListFileAddTest, FailuresAreReportedAndNeverHarmTheListFile) {
    using Add = ListAddResult (*)(const TrackList&, const QString&);
    const QString blocked = temp.file(QStringLiteral("folder.ovl"));
    ASSERT_TRUE(QDir().mkpath(blocked));  // exists, cannot be read as a list
    const QString noFolder = temp.file(QStringLiteral("missing/mybest.ovl"));
    const struct {
        const char* name;
        int current;
        QString listFile;
        bool reported;  // an error text for the user
    } cases[] = {
        {"no current track", -1, target, false},
        {"no list file set", 0, QString(), true},
        {"the list file cannot be read", 0, blocked, true},
        {"the list file cannot be written", 0, noFolder, true},
    };
    setUp({"/m/a/1.mp3"}, 0);
    for (const auto& c : cases) {
        tracks.select(c.current);
        // Each case is run against both add functions, so they must fail in the same way.
        for (Add add : {&addCurrentTrackToListFile, &addCurrentCdToListFile}) {
            const ListAddResult result = add(tracks, c.listFile);
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_EQ(result.added, 0) << c.name;
            // A missing current track fails without a message, while each list-file problem must
            // give the user a text.
            EXPECT_EQ(!result.error.isEmpty(), c.reported) << c.name;
            if (!c.listFile.isEmpty()) {
                // When a message is given for a named list file, it must include that file's path.
                EXPECT_TRUE(result.error.isEmpty() || result.error.contains(c.listFile)) << c.name;
            }
        }
    }
    // After all cases, the target and the path under the missing folder were never created, and
    // the blocked path is still a directory.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_FALSE(QFileInfo::exists(noFolder));
}

}  // namespace
}  // namespace orvo
