/*
 * Drives PlayerSession against a fake media engine, each test starting from a program folder that
 * SavedRun writes the way a previous run would leave it. Session follows the player's start-up
 * order: prepareStartup decides from the folder and command line, restore applies that decision,
 * applyFirstRunDefaults runs only when restore fails, and finishStartup comes last. The tests then
 * check the restored selection, play mode, program list and engine state, how command-line and
 * handed-over files replace or extend the library, what save writes, and how lyrics follow the
 * engine position.
 */
#include "player/app/player_session.h"
#include "fakes/fake_media_engine.h"
#include "player/library/list_files.h"
#include "player/library/play_mode.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvo {
namespace {

using test::TempFolder;

// A program folder with settings, keys, program list and library as a previous run left them.
struct SavedRun {
    TempFolder dir;
    // The fields start from first-run defaults so each test changes only what it checks; nothing
    // reaches the disk until write is called.
    PlayerSettings settings = PlayerSettings::firstRunDefaults();
    QStringList keys = KeyBindings::defaults().entries();
    QStringList program;
    QStringList library;

    // Writes all four files at once. The two zeros after the library are the saved selection and
    // play mode, as the two.OVL2 case shows with 1 and kRepeatCd. A test that changes settings
    // after this must call writeSettings again, as the "track beyond the list" case does.
    void write() {
        writeSettings(dir.path(), settings);
        writeTextLines(dir.file("key.ini"), keys);
        writeTextLines(dir.file(kProgramFile), program);
        writeExtendedList(dir.file(kDefaultListFile), library, 0, 0);
    }
};

// The engine is declared before the session, so it is built first and the session receives an
// engine that already exists. Both callbacks passed to the session return true for any path.
struct Session {
    explicit Session(const QString& folder)
        : session(
              folder, engine, [](const QString&) { return true; },
              [](const QString&) { return true; }) {}
    // Returns whether restore succeeded; false means first-run defaults were applied instead.
    // finishStartup runs in both cases.
    bool start(const QString& commandLine = {}) {
        const StartupDecision d = prepareStartup(session.programFolder(), commandLine, {});
        const bool restored = session.restore(d, commandLine);
        if (!restored) {
            session.applyFirstRunDefaults();
        }
        session.finishStartup();
        return restored;
    }
    test::FakeMediaEngine engine;
    PlayerSession session;
};

QStringList tracks(int n) {
    QStringList paths;
    for (int i = 1; i <= n; ++i) {
        paths << QStringLiteral("/m/A/%1.mp3").arg(i);
    }
    return paths;
}

// Index 4 selects the fifth path, so the engine holds /m/A/5.mp3. The saved program position 2 is
// kept only in kProgram mode; under kRepeatAll the program index reads -1.
TEST(PlayerSession, NormalStartRestoresTrackModeAndProgramPosition) {
    const struct {
        int mode;
        int expectedProgramIndex;
    } cases[] = {{kProgram, 2}, {kRepeatAll, -1}};
    for (const auto& c : cases) {
        SavedRun run;
        run.settings.currentIndex = 4;
        run.settings.playMode = c.mode;
        run.settings.programIndex = 2;
        run.program = {"00001", "00002", "00003"};
        run.library = tracks(6);
        run.write();
        Session s(run.dir.path());
        ASSERT_TRUE(s.start());
        EXPECT_EQ(s.session.tracks.currentIndex(), 4);
        EXPECT_EQ(s.session.controller.playMode(), c.mode);
        EXPECT_EQ(s.session.program.currentIndex(), c.expectedProgramIndex);
        EXPECT_EQ(s.engine.fileName(), "/m/A/5.mp3");
    }
}

// Each case spoils one saved file after SavedRun::write and checks whether start still restores.
// No settings file, unreadable settings, 22 key lines, no program file, or a selection of 9 with
// only three tracks all fall back to first-run defaults, while 23 key lines still restore. In
// every case some play mode is set afterwards.
TEST(PlayerSession, FirstRunTriggers) {
    const struct {
        const char* name;
        std::function<void(SavedRun&)> spoil;
        bool restored;
    } cases[] = {
        {"all present", [](SavedRun&) {}, true},
        {"no settings", [](SavedRun& r) { QFile::remove(r.dir.file("orvo_p.ini")); }, false},
        {"garbage settings", [](SavedRun& r) { r.dir.write("orvo_p.ini", "\xff\xfe garbage"); },
         false},
        {"22 key lines",
         [](SavedRun& r) { writeTextLines(r.dir.file("key.ini"), r.keys.mid(0, 22)); }, false},
        {"23 key lines",
         [](SavedRun& r) { writeTextLines(r.dir.file("key.ini"), r.keys.mid(0, 23)); }, true},
        {"no program file", [](SavedRun& r) { QFile::remove(r.dir.file(kProgramFile)); }, false},
        {"track beyond the list",
         [](SavedRun& r) {
             r.settings.currentIndex = 9;
             writeSettings(r.dir.path(), r.settings);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedRun run;
        run.library = tracks(3);
        run.write();
        c.spoil(run);
        Session s(run.dir.path());
        EXPECT_EQ(s.start(), c.restored);
        EXPECT_NE(s.session.controller.playMode(), kNoPlayMode);
    }
}

// A list named on the command line replaces the library, and the previous default.ovl2 is copied
// byte for byte to the backup list. A list that cannot be read keeps all 40 saved tracks, and
// start still reports a restore.
TEST(PlayerSession, CommandLineListsReplaceTheLibraryAndBackUpTheOldOne) {
    SavedRun run;
    run.library = tracks(40);  // default.ovl2 well over 300 bytes
    run.write();
    const QByteArray before = run.dir.read(kDefaultListFile);
    writeTextLines(run.dir.file("one.ovl"), {"/x/only.mp3"});
    writeExtendedList(run.dir.file("two.OVL2"), {"/x/a.mp3", "/x/b.mp3"}, 1, kRepeatCd);

    Session one(run.dir.path());
    ASSERT_TRUE(one.start(run.dir.file("one.ovl")));
    EXPECT_EQ(one.session.tracks.count(), 1);
    EXPECT_EQ(one.session.tracks.currentIndex(), -1) << "a one-track list selects nothing";
    EXPECT_EQ(run.dir.read(kBackupListFile), before);
    EXPECT_EQ(run.dir.read(kHandoffFile), "\r\n") << "applied once, not again by the hand-off";

    Session two(run.dir.path());
    ASSERT_TRUE(two.start(run.dir.file("two.OVL2")));
    EXPECT_EQ(two.session.tracks.currentIndex(), 1);
    EXPECT_EQ(two.session.controller.playMode(), kRepeatCd);

    Session missing(run.dir.path());
    ASSERT_TRUE(missing.start(run.dir.file("gone.ovl")));
    EXPECT_EQ(missing.session.tracks.count(), 40) << "an unreadable list keeps the library";
}

// With FileDrop "clear", a media path on the command line becomes the whole library and switches
// to kRepeatOne. With "search", the library is empty at start and the path waits in the hand-off
// file as one CR LF line.
TEST(PlayerSession, CommandLineMediaFileByFileDrop) {
    for (const char* drop : {"clear", "search"}) {
        SavedRun run;
        run.library = tracks(3);
        run.settings.FileDrop = drop;
        run.write();
        Session s(run.dir.path());
        ASSERT_TRUE(s.start("/new/song.mp3"));
        if (QString(drop) == "clear") {
            EXPECT_EQ(s.session.tracks.paths(), QStringList{"/new/song.mp3"});
            EXPECT_EQ(s.session.controller.playMode(), kRepeatOne);
        } else {
            EXPECT_EQ(s.session.tracks.count(), 0) << "left to the hand-off";
            EXPECT_EQ(run.dir.read(kHandoffFile), "/new/song.mp3\r\n");
        }
    }
}

// The first Session saves inside its own scope and is destroyed before the second one starts from
// the same folder. Selection, play mode, program, engine volume and a non-ASCII search word must
// all come back, and the settings file must hold 21 lines.
TEST(PlayerSession, SaveWritesTheFourFilesAndTheyRestore) {
    SavedRun run;
    run.library = tracks(3);
    run.write();
    {
        Session s(run.dir.path());
        ASSERT_TRUE(s.start());
        s.session.tracks.select(2);
        s.session.controller.setPlayMode(kRepeatCd);
        s.session.program.insert("00002");
        s.engine.setVolume(-1500);
        s.session.settings.SearchWORD = "音楽";
        ASSERT_TRUE(s.session.save().ok());
    }
    EXPECT_EQ(readTextLines(run.dir.file("orvo_p.ini"))->size(), 21);
    Session again(run.dir.path());
    ASSERT_TRUE(again.start());
    EXPECT_EQ(again.session.tracks.currentIndex(), 2);
    EXPECT_EQ(again.session.controller.playMode(), kRepeatCd);
    EXPECT_EQ(again.session.program.entries(), QStringList{"00002"});
    EXPECT_EQ(again.engine.volume(), -1500);
    EXPECT_EQ(again.session.settings.SearchWORD, "音楽");
}

// Start removes a file only when its name is one of the five listed file names followed by
// ".saving-" and exactly six more characters. A seventh character, another file name, different
// letter case, a missing ".saving" part or a ".backup" suffix keeps the file. The two-track
// library still loads.
TEST(PlayerSession, StartRemovesWritesAKillLeftUnfinished) {
    SavedRun run;
    run.library = tracks(2);
    run.write();
    const QStringList leftovers = {"key.ini.saving-Ab3xYz", "default.ovl2.saving-q1W2e3",
                                   "orvo_p.ini.saving-000000", "default.prg.saving-zzzzzz",
                                   "backup.ovl2.saving-a1b2c3"};
    const QStringList kept = {"key.ini.backup",          "key.ini.saving-Ab3xYz7",
                              "notes.txt.saving-Ab3xYz", "default.ovl2.Ab3xYz",
                              "head.ini.saving-Ab3xYz",  "KEY.INI.saving-Ab3xYz"};
    for (const QString& name : leftovers + kept) {
        run.dir.write(name, "partial");
    }
    Session s(run.dir.path());
    ASSERT_TRUE(s.start());
    for (const QString& name : leftovers) {
        EXPECT_FALSE(QFile::exists(run.dir.file(name))) << name.toStdString();
    }
    for (const QString& name : kept) {
        EXPECT_TRUE(QFile::exists(run.dir.file(name))) << name.toStdString();
    }
    EXPECT_EQ(s.session.tracks.count(), 2);
}

// The FileDrop modes run in order on one session, so each step starts from the library the
// previous step left.
TEST(PlayerSession, HandoffAppliesByFileDrop) {
    SavedRun run;
    run.library = tracks(3);
    run.write();
    Session s(run.dir.path());
    ASSERT_TRUE(s.start());
    PlayerSession& p = s.session;

    // "search" finds /m/A/2.mp3 despite the different letter case, selects index 1 and leaves the
    // play mode unchanged.
    p.settings.FileDrop = "search";
    p.controller.setPlayMode(kRepeatAll);
    p.applyHandoff("/M/a/2.MP3");
    EXPECT_EQ(p.tracks.currentIndex(), 1) << "found in another letter case";
    EXPECT_EQ(p.controller.playMode(), kRepeatAll);

    // "add" appends even a path already in the library: two calls take three tracks to five, and
    // the mode switches to kRepeatOne.
    p.settings.FileDrop = "add";
    p.applyHandoff("/m/A/2.mp3");
    p.applyHandoff("/m/A/2.mp3");
    EXPECT_EQ(p.tracks.count(), 5);
    EXPECT_EQ(p.controller.playMode(), kRepeatOne);

    // Five tracks from the "add" step plus five appended make ten, which is not enough for a
    // backup.
    p.settings.FileDrop = "clear";
    p.tracks.append(tracks(5));  // 10 tracks: no backup
    p.applyHandoff("/z/x.mp3");
    EXPECT_FALSE(QFile::exists(run.dir.file(kBackupListFile)));
    // After the first clear only /z/x.mp3 remains, so appending ten paths gives the eleven.
    p.tracks.append(tracks(10));  // 11 tracks: backup first
    p.applyHandoff("/z/y.mp3");
    EXPECT_TRUE(QFile::exists(run.dir.file(kBackupListFile)));
    EXPECT_EQ(p.tracks.paths(), QStringList{"/z/y.mp3"});

    // A handed-over extended list takes its selection and mode from the file. The missing list
    // that follows leaves the two tracks just loaded.
    writeExtendedList(run.dir.file("h.OVL2"), {"/h/1.mp3", "/h/2.mp3"}, 1, kShuffleCd);
    p.applyHandoff(run.dir.file("h.OVL2"));
    EXPECT_EQ(p.tracks.currentIndex(), 1);
    EXPECT_EQ(p.controller.playMode(), kShuffleCd);
    p.applyHandoff(run.dir.file("missing.ovl"));
    EXPECT_EQ(p.tracks.count(), 2) << "an unreadable list changes nothing";
}

// The "#" lines are skipped. The relative entry resolves against the playlist's own folder, so
// lists/../m/a.mp3 becomes m/a.mp3 in the program folder. The file URL is decoded, turning %20
// into a space. The first track is selected and loaded into the engine, and the old library is
// backed up as with a plain list.
TEST(PlayerSession, CommandLinePlaylistStartsLikeAPlainList) {
    SavedRun run;
    run.library = tracks(40);
    run.write();
    const QByteArray before = run.dir.read(kDefaultListFile);
    QDir(run.dir.path()).mkdir("lists");
    run.dir.write("lists/mix.M3U8",
                  "#EXTM3U\r\n#EXTINF:1,x\r\n../m/a.mp3\r\nfile:///z/b%20c.mp3\r\n");

    Session s(run.dir.path());
    ASSERT_TRUE(s.start(run.dir.file("lists/mix.M3U8")));
    EXPECT_EQ(s.session.tracks.paths(), (QStringList{run.dir.file("m/a.mp3"), "/z/b c.mp3"}));
    EXPECT_EQ(s.session.tracks.currentIndex(), 0);
    EXPECT_EQ(s.engine.fileName(), run.dir.file("m/a.mp3"));
    EXPECT_EQ(run.dir.read(kBackupListFile), before);
    EXPECT_EQ(run.dir.read(kHandoffFile), "\r\n") << "applied once, not again by the hand-off";
}

// Even with FileDrop "add", a handed-over playlist replaces the library instead of extending it.
// PLS entries are ordered by their File number, so File1 comes first although File2 is written
// first.
TEST(PlayerSession, HandedOverPlaylistReplacesTheLibraryLikeAPlainList) {
    SavedRun run;
    run.library = tracks(3);
    run.write();
    Session s(run.dir.path());
    ASSERT_TRUE(s.start());
    PlayerSession& p = s.session;
    p.settings.FileDrop = "add";
    p.controller.setPlayMode(kRepeatAll);

    run.dir.write("p.pls", "[playlist]\nFile2=/h/2.mp3\nFile1=/h/1.mp3\n");
    p.applyHandoff(run.dir.file("p.pls"));
    EXPECT_EQ(p.tracks.paths(), (QStringList{"/h/1.mp3", "/h/2.mp3"}));
    EXPECT_EQ(p.tracks.currentIndex(), 0);
    EXPECT_EQ(p.controller.playMode(), kRepeatAll) << "the play mode is not changed";
    EXPECT_FALSE(QFile::exists(run.dir.file(kBackupListFile))) << "2 tracks: no backup";

    // The nine appended paths plus the two from p.pls make the eleven the backup is expected to
    // hold.
    p.tracks.append(tracks(9));  // 11 tracks: backup first
    run.dir.write("q.m3u", "/q/1.mp3\n");
    p.applyHandoff(run.dir.file("q.m3u"));
    EXPECT_EQ(p.tracks.paths(), QStringList{"/q/1.mp3"});
    EXPECT_EQ(p.tracks.currentIndex(), -1) << "a one-track list selects nothing";
    const std::optional<ExtendedListFile> backup = readExtendedList(run.dir.file(kBackupListFile));
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->tracks.size(), 11);

    p.applyHandoff(run.dir.file("missing.m3u8"));
    EXPECT_EQ(p.tracks.paths(), QStringList{"/q/1.mp3"})
        << "an unreadable playlist changes nothing";
}

// The LRC file next to song.mp3 is found at start. Its lines come out sorted by time as
// "seconds;text", the [ti:] tag yields no line, and the stamp [00:09] without hundredths still
// parses.
TEST(PlayerSession, LrcBesideTheTrackShowsInStep) {
    SavedRun run;
    run.library = {run.dir.file("song.mp3")};
    run.settings.currentIndex = 0;
    run.write();
    // CP932, as a Japanese LRC tool on Windows writes it.
    run.dir.write("song.lrc",
                  "[ti:\x89\xCC]\r\n[00:05.00]\x93\xF1\r\n[00:01.00]\x88\xEA\r\n[00:09]\x8EO\r\n");
    Session s(run.dir.path());
    ASSERT_TRUE(s.start());
    LyricDisplay& lyrics = s.session.lyrics;
    EXPECT_EQ(lyrics.lines(), (QStringList{"1;一", "5;二", "9;三"}));
    // tick reads the engine position. At 1.0 s the line stamped 1 is current and the line stamped
    // 5 is next. At 4.8 s, still before its 5-second stamp, the second line is already current.
    s.engine.play();
    s.engine.setPosition(1.0);
    lyrics.tick();
    EXPECT_EQ(lyrics.currentText(), "一");
    EXPECT_EQ(lyrics.nextText(), "二");
    s.engine.setPosition(4.8);
    lyrics.tick();
    EXPECT_EQ(lyrics.currentText(), "二");
}

}  // namespace
}  // namespace orvo
