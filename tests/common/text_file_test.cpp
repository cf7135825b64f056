/*
 * Checks the text-file layer that list and settings files pass through. decodeText tells plain
 * ASCII, UTF-8 with or without a byte order mark, UTF-16 with one, and CP932 apart from the bytes
 * alone. splitLines accepts CR, LF and CR LF. writeTextLines always writes UTF-8 with CR LF. The
 * write tests check that a failed write keeps the old file and leaves no temporary file, and they
 * cover kept permissions, umask on new files, link chains, loops and read-only targets.
 */
#include "common/text_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvo {
namespace {

using test::TempFolder;

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

TEST(TextFile, DecodesEveryEncodingAListMayBeWrittenIn) {
    const DecodeCase cases[] = {
        {"plain ascii", "C:\\A\\B.mp3", QStringLiteral("C:\\A\\B.mp3")},
        {"utf8", "/m/\xE6\x9D\xBE.mp3", QStringLiteral("/m/松.mp3")},
        {"utf8 with bom", "\xEF\xBB\xBF\xE3\x81\x82", QStringLiteral("あ")},
        {"utf16le bom",
         QByteArray("\xFF\xFE"
                    "A\0\x42\x30",
                    6),
         QStringLiteral("Aあ")},
        {"utf16be bom", QByteArray("\xFE\xFF\0A\x30\x42", 6), QStringLiteral("Aあ")},
        // CP932: あ ① ～ \ 松 — ① and ～ only exist in Microsoft's table; 0x5C is a backslash.
        {"cp932", "\x82\xA0\x87\x40\x81\x60\x5C\x8F\xBC", QStringLiteral("あ①～\\松")},
        {"cp932 path", "D:\\\x89\xB9\x8Ay\\01.mp3", QStringLiteral("D:\\音楽\\01.mp3")},
        {"empty", "", QString()},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decodeText(c.bytes), c.expected) << c.name;
    }
}

// Each CR, LF or CR LF ends a line, and a final terminator adds no empty line. So "a\r\n" is one
// line, while "\r\n\r\n" is two empty ones.
TEST(TextFile, SplitsAtCrLfAndCrLf) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a,b; c\tx\r\n", {"a,b; c\tx"}},
        {"\n\r", {"", ""}},  // LF then a lone CR: two empty lines, not one CR LF pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
    }
}

// Output is UTF-8 with every line ended by CR LF, the last included. Empty lines are kept, and
// reading the file back gives the same list.
TEST(TextFile, WritesUtf8WithCrLfAndReadsItBack) {
    TempFolder dir;
    const QStringList lines = {QStringLiteral("D:\\音楽\\①～.mp3"), QString(),
                               QStringLiteral(" 3 ")};
    ASSERT_TRUE(writeTextLines(dir.file("x.ovl"), lines));
    EXPECT_EQ(dir.read("x.ovl"),
              QByteArray("D:\\\xE9\x9F\xB3\xE6\xA5\xBD\\\xE2\x91\xA0\xEF\xBD\x9E.mp3"
                         "\r\n\r\n 3 \r\n"));
    EXPECT_EQ(readTextLines(dir.file("x.ovl")), lines);
}

// A CP932 file that is read and written again is stored as UTF-8, yet it decodes to the same
// lines.
TEST(TextFile, Cp932FileRoundTripsThroughUtf8) {
    TempFolder dir;
    dir.write("old.ovl", "\x82\xA0\x87\x40\x81\x60\x5C\x8F\xBC\r\nC:\\x.mp3");
    const auto lines = readTextLines(dir.file("old.ovl"));
    ASSERT_TRUE(lines);
    ASSERT_TRUE(writeTextLines(dir.file("new.ovl"), *lines));
    EXPECT_EQ(readTextLines(dir.file("new.ovl")), lines);
    EXPECT_EQ(lines->at(0), QStringLiteral("あ①～\\松"));
}

// A missing file or an empty path gives no value, while an empty file gives an empty list, so
// callers can tell the two apart.
TEST(TextFile, MissingFileIsNotAnEmptyFile) {
    TempFolder dir;
    EXPECT_FALSE(readTextLines(dir.file("missing.ovl")));
    EXPECT_FALSE(readTextLines(QString()));
    dir.write("empty.ovl", "");
    EXPECT_EQ(readTextLines(dir.file("empty.ovl")), QStringList{});
}

TEST(TextFile, FailedWriteReportsAndKeepsTheOldFile) {
    TempFolder dir;
    dir.write("keep.ovl", "old\r\n");
    // A folder cannot be replaced by a file.
    QDir(dir.path()).mkdir("folder.ovl");
    EXPECT_FALSE(writeTextLines(dir.file("folder.ovl"), {"x"}));
    EXPECT_FALSE(writeTextLines(dir.file("no/such/folder/x.ovl"), {"x"}));

    // A write that runs out of space (here: the file size limit) leaves the old file intact.
    const WriteResult result = [&] {
        const test::FileSizeLimit limit(4096);
        return writeTextLines(dir.file("keep.ovl"), QStringList(2000, "long line"));
    }();
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains("full") || result.error.contains("too large"))
        << result.error.toStdString();
    EXPECT_EQ(dir.read("keep.ovl"), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.ovl"}) << "no temp left";
}

// Replacing a file keeps what the user set up around it: its permissions, a link pointing to
// it, and a file made read-only is not replaced at all.
TEST(TextFile, ReplacingKeepsPermissionsLinksAndReadOnlyFiles) {
    TempFolder dir;
    const QString shared = dir.write("shared.ini", "old\r\n");
    const auto groupOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                           QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(shared, groupOnly));
    EXPECT_TRUE(writeTextLines(shared, {"new"}));
    EXPECT_EQ(QFile::permissions(shared), groupOnly);

    // A new file gets read-write minus the umask. 022 leaves read for group and others, 077 leaves
    // the owner alone. The previous umask is restored right after each write.
    const struct {
        mode_t umask;
        QFileDevice::Permissions expected;
    } fresh[] = {
        {022, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ReadGroup | QFile::ReadOther},
        {077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser},
    };
    for (const auto& c : fresh) {
        const mode_t mask = ::umask(c.umask);
        EXPECT_TRUE(writeTextLines(dir.file("fresh.ini"), {"new"}));
        ::umask(mask);
        EXPECT_EQ(QFile::permissions(dir.file("fresh.ini")), c.expected) << c.umask;
        QFile::remove(dir.file("fresh.ini"));
    }

    // Writing through key.ini follows both links, replaces only real/key.ini and leaves each link
    // in place.
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.write("real/key.ini", "old\r\n");
    ASSERT_TRUE(QFile::link(real, dir.file("real/link.ini")));
    ASSERT_TRUE(QFile::link(dir.file("real/link.ini"), dir.file("key.ini")));  // a chain
    EXPECT_TRUE(writeTextLines(dir.file("key.ini"), {"new"}));
    EXPECT_TRUE(QFileInfo(dir.file("key.ini")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.file("real/link.ini")).isSymLink());
    EXPECT_EQ(dir.read("real/key.ini"), "new\r\n");

    // A chain ending nowhere creates the file it names; a loop is refused.
    ASSERT_TRUE(QFile::link(dir.file("real/new.ini"), dir.file("real/dangling.ini")));
    ASSERT_TRUE(QFile::link(dir.file("real/dangling.ini"), dir.file("new.ini")));
    EXPECT_TRUE(writeTextLines(dir.file("new.ini"), {"new"}));
    EXPECT_EQ(dir.read("real/new.ini"), "new\r\n");
    EXPECT_TRUE(QFileInfo(dir.file("real/dangling.ini")).isSymLink());
    ASSERT_TRUE(QFile::link(dir.file("real/loop.ini"), dir.file("real/loop.ini")));
    EXPECT_FALSE(writeTextLines(dir.file("real/loop.ini"), {"new"}));
    EXPECT_TRUE(QFileInfo(dir.file("real/loop.ini")).isSymLink());

    const QString locked = dir.write("locked.ini", "old\r\n");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadUser));
    if (!QFileInfo(locked).isWritable()) {  // for root every file is writable
        const WriteResult refused = writeTextLines(locked, {"new"});
        EXPECT_FALSE(refused);
        EXPECT_TRUE(refused.error.contains("not writable")) << refused.error.toStdString();
        EXPECT_EQ(dir.read("locked.ini"), "old\r\n");
    }
    // Only the four top-level names remain. The two links count as files, and no write above left
    // a temporary file, hidden or not.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"key.ini", "locked.ini", "new.ini", "shared.ini"}));
}

}  // namespace
}  // namespace orvo
