/*
 * Tests the free functions that edit a ProgramList from a TrackList. An entry is a track's 1-based
 * list number in five digits, and the checks show the entries kept sorted with duplicates allowed.
 * Adding the CD takes only the current folder's own tracks, while adding all merges every track
 * into the existing entries. Deleting needs a selected entry, and clearing only happens when the
 * confirm callback, asked with the title Program Clear, returns true.
 */
#include "player/playback/program_commands.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

TEST(ProgramCommands, AddOneAddsTheCurrentTrackNumber) {
    TrackList tracks;
    ProgramList program;
    QStringList paths;
    for (int i = 1; i <= 12; ++i) {
        paths << QStringLiteral("/m/%1.mp3").arg(i);
    }
    tracks.append(paths);
    EXPECT_FALSE(addCurrentToProgram(tracks, program)) << "no track selected";
    // Index 11 becomes entry 00012.
    tracks.select(11);
    addCurrentToProgram(tracks, program);
    tracks.select(2);
    addCurrentToProgram(tracks, program);
    addCurrentToProgram(tracks, program);
    // Index 2 was added twice and both copies are kept, sorted ahead of 00012.
    EXPECT_EQ(program.entries(), (QStringList{"00003", "00003", "00012"}));
}

TEST(ProgramCommands, AddAllMergesAndAddCdTakesOnlyTheFolder) {
    TrackList tracks;
    ProgramList program;
    tracks.append(QStringList{"C:\\M\\A\\1.mp3", "C:\\M\\A\\2.mp3", "C:\\M\\A\\B\\3.mp3",
                              "C:\\M\\AB\\4.mp3"});
    tracks.select(1);
    // Only A's direct tracks count; A\B and AB are left out.
    EXPECT_EQ(addCdToProgram(tracks, program), 2);
    EXPECT_EQ(program.entries(), (QStringList{"00001", "00002"}));

    program.clear();
    program.insert("00002");
    tracks.replaceAll(tracks.paths().mid(0, 3));
    tracks.select(0);
    addAllToProgram(tracks, program);
    // The existing 00002 stays beside the newly added one, and the result stays sorted.
    EXPECT_EQ(program.entries(), (QStringList{"00001", "00002", "00002", "00003"}));
}

TEST(ProgramCommands, DeleteAndClear) {
    ProgramList program;
    program.insert(QStringList{"00001", "00002"});
    EXPECT_FALSE(deleteProgramEntry(program)) << "nothing selected";
    program.setCurrentIndex(0);
    EXPECT_TRUE(deleteProgramEntry(program));
    EXPECT_EQ(program.entries(), QStringList{"00002"});

    QString asked;
    // A false answer leaves the program unchanged.
    EXPECT_FALSE(clearProgram(program, [&](const QString& title) {
        asked = title;
        return false;
    }));
    EXPECT_EQ(asked, "Program Clear");
    EXPECT_EQ(program.count(), 1);
    EXPECT_TRUE(clearProgram(program, [](const QString&) { return true; }));
    EXPECT_TRUE(program.isEmpty());
}

}  // namespace
}  // namespace orvo
