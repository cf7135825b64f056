// Every reader of outside files must survive any byte sequence and keep its contract.
#include "lyricfile/lrc_file.h"
#include "lyricfile/lyric_file.h"
#include "player/library/list_commands.h"
#include "player/library/playlist_file.h"
#include "player/library/track_list.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace orvo {
namespace {

// Fills size bytes, about one in three drawn from the list below and the rest uniform over 0 to
// 255. Subtracting one from sizeof keeps the string's terminating zero out of the draw.
QByteArray randomBytes(QRandomGenerator& rng, int size) {
    // Biased towards the bytes that matter to the readers: line ends, blanks, digits, markers,
    // CP932 lead bytes and UTF-8 fragments.
    static const char kInteresting[] =
        "\r\n \t-0123456789;:$*?#[]!\\/.\x81\x82\x9f\xe0\xef\xbb\xbf\xff\xfe";
    QByteArray bytes(size, '\0');
    for (char& b : bytes) {
        b = rng.bounded(3) == 0 ? kInteresting[rng.bounded(int(sizeof kInteresting) - 1)]
                                : char(rng.bounded(256));
    }
    return bytes;
}

TEST(ReaderRobustness, RandomBytesThroughEveryReader) {
    test::TempFolder dir;
    QRandomGenerator rng(20261212);
    // A fixed seed makes all 400 rounds repeat byte for byte, so a failing round can be replayed.
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = randomBytes(rng, int(rng.bounded(1, 600)));
        const QString path = dir.write("f.ovl2", bytes);

        // Whatever the bytes, reading lines must succeed and leave no CR or LF inside a line.
        // Classifying and parsing each line only has to return, with the marker position kept
        // within the seven-character window.
        const auto lines = readTextLines(path);
        ASSERT_TRUE(lines);
        for (const QString& line : *lines) {
            ASSERT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
            const LyricLine l = classifyLyricLine(line);
            ASSERT_LE(l.markerPosition, 7);
            parseTimeStamp(l.stamp);
            parseColourValue(l.rest);
        }

        TrackList list;
        // Loading the .ovl2 form may fail, but afterwards the current index must lie in [-1,
        // count) and any play mode in [-1, 10].
        const ListLoadOutcome outcome = loadListCommand(list, path);
        ASSERT_GE(list.currentIndex(), -1);
        ASSERT_LT(list.currentIndex(), list.count());
        if (outcome.playMode) {
            ASSERT_TRUE(*outcome.playMode >= -1 && *outcome.playMode <= 10);
        }
        readProgramFile(path);
        // The plain .ovl form turns each text line into one track, so its count must equal the
        // number of lines read from the same bytes.
        TrackList plain;
        loadListCommand(plain, dir.write("f.ovl", bytes));
        ASSERT_EQ(plain.count(), lines->size());
    }
}

TEST(ReaderRobustness, RandomBytesThroughPlaylistAndLrcReaders) {
    test::TempFolder dir;
    QRandomGenerator rng(20260309);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = randomBytes(rng, int(rng.bounded(1, 600)));
        // Seed a few well-formed pieces so the parsers get past their first checks.
        bytes.replace('!', rng.bounded(2) ? "[00:0" : "File1=");
        bytes.replace('?', rng.bounded(2) ? "file:///%" : "<01:2");
        for (const char* name : {"f.m3u", "f.pls"}) {
            // Both playlist formats must always return a list in which no track is blank or holds
            // a line break.
            const std::optional<QStringList> tracks = readPlaylist(dir.write(name, bytes));
            ASSERT_TRUE(tracks);
            for (const QString& track : *tracks) {
                ASSERT_FALSE(track.trimmed().isEmpty());
                ASSERT_FALSE(track.contains(u'\r') || track.contains(u'\n'));
            }
        }
        // Parsed LRC lines must have non-negative times in ascending order, and each converted
        // line must classify as text with a stamp that parses.
        const QList<LrcLine> lrc = parseLrc(splitLines(decodeText(bytes)));
        for (qsizetype i = 0; i < lrc.size(); ++i) {
            ASSERT_GE(lrc[i].ms, 0);
            ASSERT_TRUE(i == 0 || lrc[i - 1].ms <= lrc[i].ms);
        }
        for (const QString& line : lrcToLyricLines(lrc)) {
            const LyricLine l = classifyLyricLine(line);
            ASSERT_EQ(l.kind, LyricLineKind::Text);
            ASSERT_TRUE(parseTimeStamp(l.stamp));
        }
    }
}

TEST(ReaderRobustness, HugeSingleLineIsOneTrack) {
    test::TempFolder dir;
    // Fifty MiB with no line break at all still loads as exactly one track of the full length.
    const QByteArray line(50 * 1024 * 1024, 'x');
    TrackList list;
    ASSERT_TRUE(loadListCommand(list, dir.write("big.ovl", line)).completed);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0).size(), line.size());
}

TEST(ReaderRobustness, FileThatVanishesBetweenCallsChangesNothing) {
    test::TempFolder dir;
    const QString path = dir.write("gone.ovl2", " 0 \r\n 0 \r\n/a.mp3\r\n");
    TrackList list;
    ASSERT_TRUE(loadListCommand(list, path).completed);
    // A failed reload leaves the earlier track list and current index as they were.
    QFile::remove(path);
    EXPECT_FALSE(loadListCommand(list, path).completed);
    EXPECT_EQ(list.paths(), QStringList{"/a.mp3"});
    EXPECT_EQ(list.currentIndex(), 0);
}

}  // namespace
}  // namespace orvo
