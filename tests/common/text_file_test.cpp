#include "common/text_file.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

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

TEST(TextFile, Cp932FileRoundTripsThroughUtf8) {
    TempFolder dir;
    dir.write("old.ovl", "\x82\xA0\x87\x40\x81\x60\x5C\x8F\xBC\r\nC:\\x.mp3");
    const auto lines = readTextLines(dir.file("old.ovl"));
    ASSERT_TRUE(lines);
    ASSERT_TRUE(writeTextLines(dir.file("new.ovl"), *lines));
    EXPECT_EQ(readTextLines(dir.file("new.ovl")), lines);
    EXPECT_EQ(lines->at(0), QStringLiteral("あ①～\\松"));
}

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
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const WriteResult result = writeTextLines(dir.file("keep.ovl"), QStringList(2000, "long line"));
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(dir.read("keep.ovl"), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.ovl"}) << "no temp left";
}

}  // namespace
}  // namespace orvo
