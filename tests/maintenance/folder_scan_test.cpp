/*
 * Tests cover splitting a scan pattern into a folder and a file pattern, and the scan that
 * follows: which files match, in what order, and how the limit, links, unreadable entries,
 * progress and cancel behave. The fixture builds a tree of empty files inside a TempFolder. root()
 * gives that folder with a trailing '/', and under() turns expected relative names into the
 * absolute paths the scanner returns. scanPattern takes folder and file pattern in one string,
 * while scanFolder takes them separately. Both yield a FolderScanResult holding the found paths
 * and whether the scan completed.
 */
#include "player/maintenance/folder_scan.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace orvo {
namespace {

using test::TempFolder;

// A folder tree made of empty files; names ending in "/" are folders.
class FolderScanTest : public ::testing::Test {
protected:
    // Entries ending in "/" become empty folders. Any other entry first gets its parent folders
    // made and is then written as an empty file. An ASSERT failing inside this void helper returns
    // only from the helper, so the calling test still runs on.
    void make(const QStringList& entries) {
        for (const QString& entry : entries) {
            if (entry.endsWith(u'/')) {
                ASSERT_TRUE(QDir(root()).mkpath(entry));
            } else {
                ASSERT_TRUE(QDir(root()).mkpath(QFileInfo(entry).path()));
                temp.write(entry, {});
            }
        }
    }
    QString root() const { return temp.path() + u'/'; }
    QStringList under(const QStringList& relative) const {
        QStringList paths;
        for (const QString& path : relative) {
            paths.append(root() + path);
        }
        return paths;
    }

    TempFolder temp;
};

// The pattern is split at its last '/' or '\\', and the separator stays with the folder. A pattern
// that ends in a separator gets "*.*" as its file pattern. A pattern with no separator has no
// folder, and scanning it does not complete. fileSearchPattern adds '/' only when the folder does
// not already end in a separator, so "C:\\" stays as it is.
TEST(ScanPatternTest, SplitsAtTheLastSeparatorAndBuildsSearchPatterns) {
    const struct {
        QString pattern;
        QString folder;
        QString filePattern;
    } splits[] = {
        {"/m/a/*.mp3", "/m/a/", "*.mp3"},
        {"/m/a/", "/m/a/", "*.*"},
        {"C:\\Music\\", "C:\\Music\\", "*.*"},
        {"C:\\M\\A\\x?.wav", "C:\\M\\A\\", "x?.wav"},
    };
    for (const auto& c : splits) {
        const auto split = splitScanPattern(c.pattern);
        ASSERT_TRUE(split.has_value()) << c.pattern.toStdString();
        EXPECT_EQ(split->folder, c.folder);
        EXPECT_EQ(split->filePattern, c.filePattern);
    }
    EXPECT_FALSE(splitScanPattern(u"nothing.mp3").has_value());
    EXPECT_FALSE(scanPattern(u"*.mp3").completed);

    EXPECT_EQ(fileSearchPattern("/m/music", "mp3"), "/m/music/*.mp3");
    EXPECT_EQ(fileSearchPattern("/m/music/", "mp3"), "/m/music/*.mp3");
    EXPECT_EQ(fileSearchPattern("C:\\", "mp3"), "C:\\*.mp3");
}

// A folder's own matching files come first in name order, then each subfolder in turn, depth
// first; for example sub1/x.mp3 comes before sub1/deep/y.mp3. The ".mp3" match ignores case
// ("b.MP3", "z.Mp3"), hidden files are found, and the empty folder adds nothing.
TEST_F(FolderScanTest, FilesOfAFolderComeBeforeItsSubfoldersInNameOrder) {
    make({"b.MP3", "a.mp3", ".hidden.mp3", "notes.txt", "sub1/x.mp3", "sub1/deep/y.mp3",
          "Sub0/z.Mp3", "empty/"});
    const struct {
        bool recursive;
        QStringList expected;
    } cases[] = {
        {false, {".hidden.mp3", "a.mp3", "b.MP3"}},
        {true, {".hidden.mp3", "a.mp3", "b.MP3", "Sub0/z.Mp3", "sub1/x.mp3", "sub1/deep/y.mp3"}},
    };
    for (const auto& c : cases) {
        FolderScanOptions options;
        options.recursive = c.recursive;
        const FolderScanResult result = scanPattern(root() + "*.mp3", options);
        EXPECT_TRUE(result.completed) << c.recursive;
        EXPECT_EQ(result.paths, under(c.expected)) << c.recursive;
    }
    // A folder given without its trailing separator gives the same paths.
    EXPECT_EQ(scanFolder(temp.path(), "*.mp3").paths, scanPattern(root() + "*.mp3").paths);
}

// "*.*" and the empty pattern both match every file, including "noext". '#' matches the digit in
// "t1.wav" but not the 'x' in "tx.wav", and "[ab]" matches either listed letter. "*.mp3" does not
// match "c.mp3x", and the folder "sub" never appears in the results.
TEST_F(FolderScanTest, FilePatternsIgnoreCaseAndUseTheWildcardRules) {
    make({"a.MP3", "b.mp3", "c.mp3x", "noext", "t1.wav", "tx.wav", "sub/"});
    const struct {
        QString pattern;
        QStringList expected;
    } cases[] = {
        {"*.mp3", {"a.MP3", "b.mp3"}},
        {"*.Mp3", {"a.MP3", "b.mp3"}},
        {"*.*", {"a.MP3", "b.mp3", "c.mp3x", "noext", "t1.wav", "tx.wav"}},
        {"", {"a.MP3", "b.mp3", "c.mp3x", "noext", "t1.wav", "tx.wav"}},
        {"t#.wav", {"t1.wav"}},
        {"[ab].mp3", {"a.MP3", "b.mp3"}},
        {"*.ogg", {}},
    };
    for (const auto& c : cases) {
        const FolderScanResult result = scanPattern(root() + c.pattern);
        EXPECT_TRUE(result.completed) << c.pattern.toStdString();
        EXPECT_EQ(result.paths, under(c.expected)) << c.pattern.toStdString();
    }
}

// The limit is the number of paths allowed. With four files a limit of 4 completes, while a limit
// of 3 stops with the three paths found so far and sends the overflow message once through report.
// A limit of 0 fails before it keeps any path.
TEST_F(FolderScanTest, MoreFilesThanTheLimitFailWithTheOverflowMessage) {
    make({"a/1.mp3", "a/2.mp3", "b/3.mp3", "b/4.mp3"});
    const struct {
        int limit;
        bool completed;
        QStringList expected;
        QStringList reports;
    } cases[] = {
        {4, true, {"a/1.mp3", "a/2.mp3", "b/3.mp3", "b/4.mp3"}, {}},
        {3, false, {"a/1.mp3", "a/2.mp3", "b/3.mp3"}, {"ファイル名バッファオーバー"}},
        {0, false, {}, {"ファイル名バッファオーバー"}},
    };
    for (const auto& c : cases) {
        QStringList reports;
        FolderScanOptions options;
        options.limit = c.limit;
        options.report = [&reports](const QString& message) { reports.append(message); };
        const FolderScanResult result = scanPattern(root() + "*.mp3", options);
        EXPECT_EQ(result.completed, c.completed) << c.limit;
        EXPECT_EQ(result.paths, under(c.expected)) << c.limit;
        EXPECT_EQ(reports, c.reports) << c.limit;
    }
}

// "sub/loop" points back at the root and would form a cycle, and "sub/alias" shows that a linked
// folder is skipped even without a cycle, so other/b.mp3 is found only once. A link to a file,
// "link.mp3", is listed like any file.
TEST_F(FolderScanTest, LinkedFoldersAreNotEnteredSoLoopsEnd) {
    make({"sub/a.mp3", "other/b.mp3"});
    ASSERT_TRUE(QFile::link(root(), root() + "sub/loop"));
    ASSERT_TRUE(QFile::link(root() + "other", root() + "sub/alias"));
    ASSERT_TRUE(QFile::link(root() + "sub/a.mp3", root() + "link.mp3"));

    const FolderScanResult result = scanPattern(root() + "*.mp3");
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.paths, under({"link.mp3", "other/b.mp3", "sub/a.mp3"}));
}

// Dangling links, whether named like a folder or like an .mp3, are passed over without failing the
// scan, and a folder that cannot be read is skipped. The root itself must exist and be a folder: a
// missing path, a file, or an empty path leaves the scan incomplete.
TEST_F(FolderScanTest, UnreadableEntriesAreSkippedButAMissingRootFails) {
    make({"a.mp3", "ok/b.mp3", "locked/c.mp3"});
    ASSERT_TRUE(QFile::link(root() + "gone", root() + "dangling"));
    ASSERT_TRUE(QFile::link(root() + "gone.mp3", root() + "dangling.mp3"));
    QStringList expected{"a.mp3", "locked/c.mp3", "ok/b.mp3"};
    // Permissions stop only an unprivileged user; root reads the locked folder.
    ASSERT_TRUE(QFile::setPermissions(root() + "locked", {}));
    if (geteuid() != 0) {
        expected.removeAll("locked/c.mp3");
    }

    const FolderScanResult result = scanPattern(root() + "*.mp3");
    // Permissions are restored right after the scan so the locked folder's contents can be removed
    // again with the temporary tree.
    QFile::setPermissions(root() + "locked",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.paths, under(expected));

    EXPECT_FALSE(scanFolder(root() + "missing", "*.mp3").completed);
    EXPECT_FALSE(scanFolder(root() + "a.mp3", "*.*").completed);
    EXPECT_FALSE(scanFolder({}, "*.*").completed);
}

// With a zero interval every location is told: the root, each matching file, and each subfolder as
// it is entered, but never a non-matching file such as c.txt. Setting the cancel flag from the
// first progress call stops the scan with at most one path and no report, so a cancel is not
// reported as an error.
TEST_F(FolderScanTest, ProgressNamesFoldersAndFilesAndCancelStopsQuietly) {
    make({"a.mp3", "sub/b.mp3", "sub/c.txt"});
    QStringList told;
    FolderScanOptions options;
    options.progressInterval = std::chrono::milliseconds(0);
    options.progress = [&told](const QString& location) { told.append(location); };
    ASSERT_TRUE(scanPattern(root() + "*.mp3", options).completed);
    EXPECT_EQ(told, under({"", "a.mp3", "sub/", "sub/b.mp3"}));

    // At the usual rate the first location is still told at once.
    told.clear();
    options.progressInterval = std::chrono::milliseconds(50);
    ASSERT_TRUE(scanPattern(root() + "*.mp3", options).completed);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.front(), root());

    std::atomic_bool cancel = false;
    QStringList reports;
    options.progressInterval = std::chrono::milliseconds(0);
    options.cancel = &cancel;
    options.report = [&reports](const QString& message) { reports.append(message); };
    options.progress = [&cancel](const QString&) { cancel = true; };
    const FolderScanResult cancelled = scanPattern(root() + "*.mp3", options);
    EXPECT_FALSE(cancelled.completed);
    EXPECT_LE(cancelled.paths.size(), 1);
    EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
}  // namespace orvo
