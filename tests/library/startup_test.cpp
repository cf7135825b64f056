/*
 * Covers the 21-line settings file and the startup decision built on it. PlayerSettings turns into
 * lines and parses back unchanged. prepareStartup reads those lines from a folder and picks a list
 * mode from the command-line path. It also writes that path to the handoff file, and in advanced
 * mode may replace the default list with what a scan callback returns. A missing settings file
 * marks the read as failed and leaves the list mode empty.
 */
#include "player/library/list_files.h"
#include "player/library/player_settings.h"
#include "player/library/startup_plan.h"
#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::TempFolder;

TEST(PlayerSettings, TwentyOneLinesRoundTrip) {
    PlayerSettings s = PlayerSettings::firstRunDefaults();
    s.currentIndex = 4;
    s.playMode = 6;
    s.programIndex = 2;
    s.PicFT = "/skins/a b.skn";
    s.volume = -1500;
    s.ADVMODE = true;
    // Index 0 carries the current index, and index 4 keeps the default 16777215 since it was not
    // changed. The others include fixed phrases and a True, and parseSettings must turn all of
    // them back into identical lines.
    const QStringList lines = s.toLines();
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], "4");
    EXPECT_EQ(lines[4], "16777215");
    EXPECT_EQ(lines[10], "Scan OFF");
    EXPECT_EQ(lines[18], "Always Top OFF");
    EXPECT_EQ(lines[20], "True");
    const auto back = parseSettings(lines);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toLines(), lines);

    TempFolder dir;
    ASSERT_TRUE(writeSettings(dir.path(), s));
    EXPECT_EQ(readSettingsLines(dir.path()), lines);
}

TEST(PlayerSettings, BadFilesTakeTheFirstRunPath) {
    QStringList good = PlayerSettings::firstRunDefaults().toLines();
    EXPECT_TRUE(parseSettings(good));
    EXPECT_FALSE(parseSettings(good.mid(0, 20))) << "a line short";
    for (int numberLine : {1, 2, 5, 9, 14, 17}) {
        QStringList bad = good;
        bad[numberLine - 1] = "garbage";
        EXPECT_FALSE(parseSettings(bad)) << numberLine;
    }
    QStringList blankProgram = good;
    // Index 2, the third line, may be blank and the file still parses.
    blankProgram[2] = "";
    EXPECT_TRUE(parseSettings(blankProgram)) << "the program position is optional";
    EXPECT_TRUE(captionIsOn("Always Top ON"));
    EXPECT_FALSE(captionIsOn("Always Top OFF"));
}

TEST(StartupPlan, CommandLineDecidesTheListMode) {
    // The mode comes from the end of the path, ignoring case. Any name ending in ovl gives ovl,
    // ovl2 has its own mode, playlists start as ovl, and everything else is a file, including a
    // name where .m3u is followed by .mp3.
    EXPECT_EQ(listModeForCommandLine("D:\\a\\list.OVL"), "ovl");
    EXPECT_EQ(listModeForCommandLine("D:\\a\\list.ovl2"), "ovl2");
    EXPECT_EQ(listModeForCommandLine("/a/x.mp3"), "file");
    EXPECT_EQ(listModeForCommandLine("/a/myovl"), "ovl") << "any name ending in ovl";
    for (const char* playlist : {"/a/x.m3u", "/a/x.M3U8", "/a/x.pls"}) {
        EXPECT_EQ(listModeForCommandLine(playlist), "ovl") << "a playlist starts like a plain list";
    }
    EXPECT_EQ(listModeForCommandLine("/a/x.m3u.mp3"), "file");
}

TEST(StartupPlan, HandsOverTheCommandLineAndReadsSettings) {
    TempFolder dir;
    writeSettings(dir.path(), PlayerSettings::firstRunDefaults());
    const StartupDecision d = prepareStartup(dir.path(), "/m/a b/x.mp3", {});
    EXPECT_FALSE(d.SettingsReadFailed);
    EXPECT_EQ(d.ListMode, "file");
    EXPECT_TRUE(d.handedOff);
    // The handoff file receives the path exactly, spaces included, ended by CRLF.
    EXPECT_EQ(dir.read(kHandoffFile), "/m/a b/x.mp3\r\n");

    QFile::remove(dir.file(kHandoffFile));
    // With no command line there is no list mode and no handoff file is written.
    const StartupDecision plain = prepareStartup(dir.path(), QString(), {});
    EXPECT_EQ(plain.ListMode, "");
    EXPECT_FALSE(QFile::exists(dir.file(kHandoffFile)));
    EXPECT_EQ(plain.settingsLines.size(), 21);
}

TEST(StartupPlan, MissingSettingsMeanFirstRunWithoutLosingTheFile) {
    TempFolder dir;
    // Even without settings, the command-line path is written for handoff, so the file is not
    // lost.
    const StartupDecision d = prepareStartup(dir.path(), "/m/x.mp3", {});
    EXPECT_TRUE(d.SettingsReadFailed);
    EXPECT_EQ(d.ListMode, "");
    EXPECT_EQ(dir.read(kHandoffFile), "/m/x.mp3\r\n");
}

TEST(StartupPlan, AdvancedModeRebuildsTheLibraryFromTheScan) {
    TempFolder dir;
    PlayerSettings s = PlayerSettings::firstRunDefaults();
    s.ADVMODE = true;
    s.SearchFOLD = "/music/";
    writeSettings(dir.path(), s);
    dir.write(kDefaultListFile, " 3 \r\n 5 \r\n/old.mp3\r\n");

    QString scanned;
    // The scan callback receives SearchFOLD. Returning true with no paths leaves the mode empty,
    // keeps the old list file byte for byte and writes no handoff.
    const StartupDecision none =
        prepareStartup(dir.path(), "/m/x.mp3", [&](const QString& f, QStringList*) {
            scanned = f;
            return true;
        });
    EXPECT_EQ(scanned, "/music/");
    EXPECT_EQ(none.ListMode, "") << "nothing found: the old library is used";
    EXPECT_EQ(dir.read(kDefaultListFile), " 3 \r\n 5 \r\n/old.mp3\r\n");
    EXPECT_FALSE(QFile::exists(dir.file(kHandoffFile))) << "not handed over in this mode";

    // A scan that finds paths rewrites the default list as 0, 0 and then each path, every line
    // CRLF-ended, and sets the mode to advanced.
    const StartupDecision found =
        prepareStartup(dir.path(), {}, [](const QString&, QStringList* out) {
            *out = QStringList{"/music/a.mp3", "/music/b/c.mp3"};
            return true;
        });
    EXPECT_EQ(found.ListMode, "advanced");
    EXPECT_EQ(dir.read(kDefaultListFile), "0\r\n0\r\n/music/a.mp3\r\n/music/b/c.mp3\r\n");

    // Returning false counts as a failed scan even though the callback filled the list, so the
    // mode stays empty.
    const StartupDecision failed =
        prepareStartup(dir.path(), {}, [](const QString&, QStringList* out) {
            *out = QStringList{"/x.mp3"};
            return false;
        });
    EXPECT_EQ(failed.ListMode, "") << "a failed scan writes nothing";
}

}  // namespace
}  // namespace orvo
