// Faults that the fuzz targets (fuzz/) and the reliability tests found, kept fixed. Each test
// names what found it.
#include "common/text_file.h"
#include "fakes/fake_media_engine.h"
#include "lyric_editor/lyric_editor.h"
#include "playback/player_fixture.h"
#include "player/library/list_commands.h"
#include "player/library/play_mode.h"
#include "player/library/playlist_file.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "support/temp_folder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace orvo {
namespace {

using test::TempFolder;

// program_file_fuzzer: an entry holding the smallest int overflowed when it was turned into a
// track index, and so named the last possible track.
TEST(FoundFaults, ProgramEntryAtTheEdgeOfIntNamesNoTrack) {
    ProgramList program;
    program.insert(QStringList{QStringLiteral("-2147483648"), QStringLiteral("2147483647")});
    EXPECT_FALSE(program.containsTrack(std::numeric_limits<int>::max()));
    EXPECT_TRUE(program.containsTrack(std::numeric_limits<int>::max() - 1));
}

// playlist_fuzzer: a file URL whose escapes decode to a line end ("%0A", and even the broken
// escape "%@D") gave a track that split in two when the library was saved, shifting every
// track after it.
TEST(FoundFaults, PlaylistEntryDecodingToALineEndIsNoTrack) {
    TempFolder dir;
    const QString playlist = dir.write(QStringLiteral("in.m3u"),
                                       "file:///m/a%0Ab.mp3\r\n"
                                       "file:///m/c%0D.mp3\r\n"
                                       "file://ho%0Ast/d.mp3\r\n"
                                       "file:///m/%E4%@D%8C.mp3\r\n"
                                       "file:///m/kept.mp3\r\n");
    TrackList tracks;
    ASSERT_TRUE(loadListCommand(tracks, playlist).completed);
    EXPECT_EQ(tracks.paths(), QStringList{QStringLiteral("/m/kept.mp3")});
    EXPECT_EQ(parsePls({QStringLiteral("File1=file:///m/a%0Ab.mp3")}, dir.path()), QStringList{});
}

// playlist_fuzzer: a path with blanks at either end (from a file URL or a plain list) lost them
// when saved as an M3U8 playlist and read back.
TEST(FoundFaults, M3u8PlaylistKeepsBlanksAtTheEndsOfPaths) {
    TempFolder dir;
    const QStringList tracks = {QStringLiteral("/m/trailing blank.mp3 "),
                                QStringLiteral("/m/ form feed\f"), QStringLiteral("/m/plain.mp3"),
                                QStringLiteral("/m/ideographic space\u3000"),
                                QStringLiteral("C:/Music/drive path ")};
    const QString path = dir.file(QStringLiteral("out.m3u8"));
    ASSERT_TRUE(writeM3u8Playlist(path, tracks));
    EXPECT_EQ(readPlaylist(path), tracks);
}

// lyric_editor_fuzzer: a picture whose file name held a line end split the picture line, so
// the saved lyric file gained a line.
TEST(FoundFaults, PictureNameWithALineEndIsRefused) {
    TempFolder dir;
    test::FakeMediaEngine engine;
    LyricEditor editor(engine, dir.path());
    ASSERT_TRUE(editor.openMedia({dir.file(QStringLiteral("song.mp3"))}));
    ASSERT_FALSE(editor.openLyricText({dir.write(QStringLiteral("t.txt"), "1;a\r\n2;b\r\n")}));
    EXPECT_FALSE(editor.setPicture(dir.file(QStringLiteral("two\nlines.jpg"))));
    EXPECT_FALSE(editor.setPicture(dir.file(QStringLiteral("cr\r.jpg"))));
    ASSERT_TRUE(editor.setPicture(dir.file(QStringLiteral("face.jpg"))));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(readTextLines(editor.lyricPath()), editor.lines());
    EXPECT_EQ(editor.lines().size(), 3);
}

// hostile_media_test: clips that end at once (a WAV cut off after its header) counted as played,
// so a list of bad files never stopped — and with gapless hand-over such clips also reset the
// count when one took over from another.
TEST(FoundFaults, ClipsWithNothingInThemStopPlaybackAfterOneRound) {
    for (const bool gapless : {false, true}) {
        SCOPED_TRACE(gapless ? "gapless" : "one clip at a time");
        test::PlayerFixture p(test::numberedTracks(5));
        p.engine.queueSupported = gapless;
        p.engine.setDuration(0.01);
        p.controller.setPlayMode(kRepeatAll);
        QSignalSpy gaveUp(&p.controller, &PlaybackController::playbackGaveUp);
        p.play(0);
        for (int step = 0; step < 40 && gaveUp.isEmpty(); ++step) {
            p.engine.advance(0.005);
            p.settle();
        }
        EXPECT_EQ(gaveUp.count(), 1);
        EXPECT_EQ(p.controller.failuresInARow(), 5);
        EXPECT_NE(p.engine.playState(), MediaEngine::Playing);
    }
    // Clips with something in them play on.
    test::PlayerFixture p(test::numberedTracks(5));
    p.engine.setDuration(0.5);
    p.controller.setPlayMode(kRepeatAll);
    QSignalSpy gaveUp(&p.controller, &PlaybackController::playbackGaveUp);
    p.play(0);
    for (int step = 0; step < 12; ++step) {
        p.finishTrack();
    }
    EXPECT_EQ(gaveUp.count(), 0);
    EXPECT_EQ(p.engine.playState(), MediaEngine::Playing);
}

}  // namespace
}  // namespace orvo
