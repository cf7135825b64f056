/*
 * Tests the low-level list file functions one format at a time: extended lists with their two
 * padded header numbers, plain lists, extension checks, the program file, and the two backup
 * rules. Each test writes into its own TempFolder and compares exact bytes, including CR LF
 * endings.
 */
#include "player/library/list_files.h"
#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::TempFolder;

TEST(ListFiles, ExtendedListIsTwoNumbersThenTracks) {
    TempFolder dir;
    ASSERT_TRUE(
        writeExtendedList(dir.file("a.ovl2"), {"C:\\a.mp3", "C:\\b.mp3", "C:\\c.mp3"}, 1, 5));
    // A non-negative number gets a leading space and every number a trailing space, so -1 is
    // written as -1 followed by a space. Reading keeps the header lines as raw text.
    EXPECT_EQ(dir.read("a.ovl2"), " 1 \r\n 5 \r\nC:\\a.mp3\r\nC:\\b.mp3\r\nC:\\c.mp3\r\n");
    const auto file = readExtendedList(dir.file("a.ovl2"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->hasHeader);
    EXPECT_EQ(file->indexLine, " 1 ");
    EXPECT_EQ(file->modeLine, " 5 ");
    EXPECT_EQ(file->tracks.size(), 3);

    ASSERT_TRUE(writeExtendedList(dir.file("none.ovl2"), {}, -1, 0));
    EXPECT_EQ(dir.read("none.ovl2"), "-1 \r\n 0 \r\n");
}

TEST(ListFiles, PlainListIsOneTrackPerLine) {
    TempFolder dir;
    // Spaces and commas inside a path, and blank entries, are written and read back unchanged.
    ASSERT_TRUE(writePlainList(dir.file("p.ovl"), {"/m/a b,c.mp3", "", "/m/x.mp3"}));
    EXPECT_EQ(dir.read("p.ovl"), "/m/a b,c.mp3\r\n\r\n/m/x.mp3\r\n");
    EXPECT_EQ(readPlainList(dir.file("p.ovl")), (QStringList{"/m/a b,c.mp3", "", "/m/x.mp3"}));
}

// Only the final extension counts, in any letter case.
TEST(ListFiles, ListKindsGoByExtensionIgnoringCase) {
    EXPECT_TRUE(isExtendedListName("x.OVL2"));
    EXPECT_FALSE(isPlainListName("x.OVL2"));
    EXPECT_TRUE(isPlainListName("/a/x.Ovl"));
    EXPECT_FALSE(isExtendedListName("x.ovl2.txt"));
}

// Duplicate entries are kept, and a missing program file reads as an empty list.
TEST(ListFiles, ProgramFileKeepsEntriesAndMissingIsEmpty) {
    TempFolder dir;
    EXPECT_EQ(readProgramFile(dir.file(kProgramFile)), QStringList{});
    ASSERT_TRUE(writeProgramFile(dir.file(kProgramFile), {"00002", "00002", "00010"}));
    EXPECT_EQ(dir.read(kProgramFile), "00002\r\n00002\r\n00010\r\n");
    EXPECT_EQ(readProgramFile(dir.file(kProgramFile)), (QStringList{"00002", "00002", "00010"}));
}

// The size threshold is strict: 300 bytes are not copied and 301 are. An existing backup is
// overwritten byte for byte.
TEST(ListFiles, StartupBackupCopiesOnlyListsOver300Bytes) {
    TempFolder dir;
    EXPECT_FALSE(backupDefaultListAtStartup(dir.path())) << "no default list";
    dir.write(kDefaultListFile, QByteArray(300, 'a'));
    EXPECT_FALSE(backupDefaultListAtStartup(dir.path()));
    EXPECT_FALSE(QFile::exists(dir.file(kBackupListFile)));

    QByteArray big(301, 'b');
    big[0] = '\x82';  // bytes are copied as they are, not re-encoded
    dir.write(kDefaultListFile, big);
    dir.write(kBackupListFile, "older backup");
    EXPECT_TRUE(backupDefaultListAtStartup(dir.path()));
    EXPECT_EQ(dir.read(kBackupListFile), big);
}

// Ten tracks write nothing. Eleven write an extended-format backup carrying the given index and
// mode.
TEST(ListFiles, HandoffBackupOnlyForMoreThanTenTracks) {
    TempFolder dir;
    const QStringList ten(10, "/m/a.mp3");
    EXPECT_FALSE(writeHandoffBackup(dir.path(), ten, 0, 5));
    EXPECT_FALSE(QFile::exists(dir.file(kBackupListFile)));
    EXPECT_TRUE(writeHandoffBackup(dir.path(), ten + QStringList{"/m/b.mp3"}, 3, 7));
    const auto file = readExtendedList(dir.file(kBackupListFile));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->indexLine, " 3 ");
    EXPECT_EQ(file->modeLine, " 7 ");
    EXPECT_EQ(file->tracks.size(), 11);
}

}  // namespace
}  // namespace orvo
