/*
 * Tests playlist support: telling M3U, M3U8 and PLS names apart, turning one playlist entry into a
 * track path, and reading whole playlists in several encodings and layouts. It also tests the list
 * commands that save M3U8 and load M3U or PLS into a TrackList. Relative entries resolve against
 * the playlist's folder, while network URLs and blank entries are dropped.
 */
#include "player/library/playlist_file.h"

#include "player/library/list_commands.h"
#include "player/library/track_list.h"
#include "support/temp_folder.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::TempFolder;

// Case is ignored, but the name needs a dot before the extension, and the extension must end the
// name.
TEST(PlaylistFile, RecognisesPlaylistNames) {
    for (const char* name : {"/p/x.m3u", "/p/X.M3U8", "y.Pls", "/p/a b.m3u8"}) {
        EXPECT_TRUE(isPlaylistName(name)) << name;
    }
    for (const char* name : {"/p/x.ovl", "/p/x.ovl2", "/p/x.m3u8.bak", "m3u", "/p/xm3u", ""}) {
        EXPECT_FALSE(isPlaylistName(name)) << name;
    }
    EXPECT_TRUE(isM3u8Name("/p/L.M3U8"));
    EXPECT_FALSE(isM3u8Name("/p/l.m3u"));
}

// Relative entries, with either slash, are joined to /p/lists and normalised. Absolute POSIX paths
// and Windows drive, UNC and rooted paths are kept as written. File URLs are percent-decoded,
// accepting localhost and the one-slash form, and a host is kept as a //server path. Other schemes
// and blank entries give nullopt. Surrounding whitespace is trimmed first.
TEST(PlaylistFile, EntriesBecomeTrackPaths) {
    const QString folder = QStringLiteral("/p/lists");
    const struct {
        const char* entry;
        std::optional<QString> path;
    } cases[] = {
        {"a.mp3", "/p/lists/a.mp3"},
        {"./sub/a.mp3", "/p/lists/sub/a.mp3"},
        {"../Album/b.mp3", "/p/Album/b.mp3"},
        {"..\\Album\\b.mp3", "/p/Album/b.mp3"},  // relative, written on Windows
        {"/m/a.mp3", "/m/a.mp3"},
        {"  /m/a b.mp3 \t", "/m/a b.mp3"},
        {"C:\\Music\\a.mp3", "C:\\Music\\a.mp3"},
        {"c:/Music/a.mp3", "c:/Music/a.mp3"},
        {"\\\\server\\share\\a.mp3", "\\\\server\\share\\a.mp3"},
        {"\\Music\\a.mp3", "\\Music\\a.mp3"},
        {"file:///m/a%20b.mp3", "/m/a b.mp3"},
        {"file:///m/%E6%97%A5%E6%9C%AC.mp3", "/m/日本.mp3"},
        {"file:///m/日本 x.mp3", "/m/日本 x.mp3"},
        {"file:///m/%231%3F.mp3", "/m/#1?.mp3"},
        {"FILE://localhost/m/a.mp3", "/m/a.mp3"},
        {"file:/m/a.mp3", "/m/a.mp3"},
        {"file://server/share/a.mp3", "//server/share/a.mp3"},
        {"file:///C:/Music/a%20b.mp3", "C:/Music/a b.mp3"},
        {"http://radio.example/stream.mp3", std::nullopt},
        {"https://example.com/a.mp3", std::nullopt},
        {"rtsp://example.com/a", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(playlistEntryPath(QString::fromUtf8(c.entry), folder), c.path);
    }
    EXPECT_EQ(playlistEntryPath(u"sub\\a.mp3", QString()), "sub\\a.mp3")
        << "no folder: kept as written";
}

// Produces UTF-16 little-endian bytes with a leading byte order mark for the UTF-16 case.
QByteArray utf16WithBom(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The shared M3U mixes EXTINF lines, a blank line, an indented comment, a radio URL and a file URL
// with no final newline. Only the three local entries survive.
TEST(PlaylistFile, ReadsM3uAndPlsFiles) {
    const QByteArray extended =
        "#EXTM3U\r\n"
        "#EXTINF:123,Artist - One\r\n"
        "one.mp3\r\n"
        "\r\n"
        "  # a comment\r\n"
        "#EXTINF:-1,Radio\r\n"
        "http://radio.example/live\r\n"
        "/abs/two.mp3\r\n"
        "file:///abs/three%20x.mp3";
    // In the PLS case, entries come out by their number, not in file order. Keys ignore case and
    // surrounding spaces, and a repeated number keeps its last value. The URL and the unnumbered
    // Files key are dropped, and NumberOfEntries sets no limit, since File10 is still read.
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        QStringList tracks;  // "@" stands for the playlist's folder
    } cases[] = {
        {"extended M3U, CR LF",
         "l.m3u",
         extended,
         {"@/one.mp3", "/abs/two.mp3", "/abs/three x.mp3"}},
        {"M3U8 with BOM",
         "l.M3U8",
         "\xEF\xBB\xBF" + extended,
         {"@/one.mp3", "/abs/two.mp3", "/abs/three x.mp3"}},
        {"plain M3U, LF, no header", "l.m3u", "a.mp3\nsub/b.mp3\n", {"@/a.mp3", "@/sub/b.mp3"}},
        {"CP932 M3U", "l.m3u", "\x93\xFA\x96\x7B.mp3\r\n", {"@/日本.mp3"}},
        {"UTF-16 M3U8",
         "l.m3u8",
         utf16WithBom(QStringLiteral("#EXTM3U\r\n日本.mp3\r\n")),
         {"@/日本.mp3"}},
        {"empty", "l.m3u8", "", {}},
        {"PLS in N order",
         "l.pls",
         "[playlist]\r\n"
         "NumberOfEntries=4\r\n"
         "File2=/abs/two.mp3\r\n"
         "Title2=Two\r\n"
         "Length2=200\r\n"
         "file1 = one.mp3\r\n"
         "File10=file:///abs/ten%20x.mp3\r\n"
         "File3=http://radio.example/live\r\n"
         "Files=nothing\r\n"
         "File4=old.mp3\r\n"
         "File4=C:\\Music\\four.mp3\r\n"
         "Version=2\r\n",
         {"@/one.mp3", "/abs/two.mp3", "C:\\Music\\four.mp3", "/abs/ten x.mp3"}},
    };
    // Each case gets a fresh folder, so @ is replaced with that case's own path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::optional<QStringList> tracks = readPlaylist(dir.write(c.file, c.bytes));
        ASSERT_TRUE(tracks);
        QStringList expected = c.tracks;
        expected.replaceInStrings(QStringLiteral("@"), dir.path());
        EXPECT_EQ(*tracks, expected);
    }
    TempFolder dir;
    // A missing playlist gives nullopt, while an empty file gives an empty list.
    EXPECT_FALSE(readPlaylist(dir.file("missing.m3u")));
}

// The same bytes read as a playlist under .m3u, which drops the header and the blank line, but
// line by line under .ovl.
TEST(PlaylistFile, ReadTrackListFileTellsPlaylistsFromPlainLists) {
    TempFolder dir;
    const QByteArray bytes = "#EXTM3U\r\n\r\na.mp3\r\n";
    EXPECT_EQ(readTrackListFile(dir.write("x.m3u", bytes)), QStringList{dir.file("a.mp3")});
    EXPECT_EQ(readTrackListFile(dir.write("x.ovl", bytes)), (QStringList{"#EXTM3U", "", "a.mp3"}))
        << "a plain list keeps every line as it stands";
}

class PlaylistCommandsTest : public ::testing::Test {
protected:
    PlaylistCommandsTest() {
        QObject::connect(&list, &TrackList::trackSelected,
                         [this](const TrackSelection& s) { selected.append(s.path); });
    }
    TempFolder dir;
    TrackList list;
    QStringList selected;
};

// Saving to an .M3U8 name writes an #EXTM3U header and LF-terminated UTF-8 paths, leaving out the
// blank entry. Loading replaces the old track, selects the first track rather than the saved
// index, and reports no play mode.
TEST_F(PlaylistCommandsTest, SaveAsM3u8AndLoadBack) {
    const QStringList paths = {"/m/a b.mp3", "/m/日本/c.mp3", "D:\\Old\\d.mp3"};
    list.append(paths);
    list.append(QString());  // a blank entry has no place in a playlist
    list.select(2);
    list.setListChange(true);
    ASSERT_TRUE(saveListCommand(list, dir.file("mix.M3U8")));
    EXPECT_FALSE(list.listChange());
    EXPECT_EQ(dir.read("mix.M3U8"),
              "#EXTM3U\n/m/a b.mp3\n/m/\xE6\x97\xA5\xE6\x9C\xAC/c.mp3\nD:\\Old\\d.mp3\n");

    TrackList loaded;
    QStringList loadedSelection;
    QObject::connect(&loaded, &TrackList::trackSelected,
                     [&](const TrackSelection& s) { loadedSelection.append(s.path); });
    loaded.append("/old.mp3");
    loaded.setListChange(true);
    const ListLoadOutcome outcome = loadListCommand(loaded, dir.file("mix.M3U8"));
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.playMode);
    EXPECT_EQ(loaded.paths(), paths);
    EXPECT_EQ(loadedSelection, QStringList{"/m/a b.mp3"}) << "the first track is selected";
    EXPECT_FALSE(loaded.listChange());
}

// Only M3U8 names get the playlist format. The .m3u and other names are saved as a plain list,
// with CR LF lines and blank entries kept.
TEST_F(PlaylistCommandsTest, OtherNamesStillSaveAPlainList) {
    list.append(QStringList{"/m/a.mp3", ""});
    for (const char* name : {"x.ovl", "x.m3u", "x.txt"}) {
        ASSERT_TRUE(saveListCommand(list, dir.file(name)));
        EXPECT_EQ(dir.read(name), "/m/a.mp3\r\n\r\n") << name;
    }
}

// A missing PLS keeps both tracks and the flag. A readable one replaces them in File number order,
// resolved against its own folder, and selects the first.
TEST_F(PlaylistCommandsTest, LoadReadsPlsAndKeepsTheLibraryWhenUnreadable) {
    list.append(QStringList{"/m/a.mp3", "/m/b.mp3"});
    list.select(1);
    selected.clear();
    list.setListChange(true);
    EXPECT_FALSE(loadListCommand(list, dir.file("missing.pls")).completed);
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.listChange());

    dir.write("p.pls", "[playlist]\nFile2=two.mp3\nFile1=one.mp3\nNumberOfEntries=2\n");
    EXPECT_TRUE(loadListCommand(list, dir.file("p.pls")).completed);
    EXPECT_EQ(list.paths(), (QStringList{dir.file("one.mp3"), dir.file("two.mp3")}));
    EXPECT_EQ(selected, QStringList{dir.file("one.mp3")});
    EXPECT_FALSE(list.listChange());
}

}  // namespace
}  // namespace orvo
