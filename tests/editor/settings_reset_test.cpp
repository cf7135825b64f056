/*
 * Tests resetting the player's settings in a program folder. The files in kResetFiles are deleted
 * in a fixed order, and a missing file is skipped. The first file that cannot be deleted stops the
 * run, and it is reported along with the files already deleted. Other files stay untouched. After
 * a reset, the player's startup plan fails to read its settings, as on a first run. startPlayer
 * launches the player detached, from the given folder, with the program folder as its working
 * directory and no arguments.
 */
#include "initializer/settings_reset.h"
#include "player/library/startup_plan.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace orvo {
namespace {

// These player files must survive every reset.
const QStringList kKept = {"default.ovl2", "backup.ovl2", "blue.skn"};

// A program folder holding the named files (each with some content).
void fill(const test::TempFolder& folder, const QStringList& names) {
    for (const QString& name : names) {
        folder.write(name, name.toUtf8() + "\r\n");
    }
}

QStringList present(const test::TempFolder& folder, const QStringList& names) {
    QStringList found;
    for (const QString& name : names) {
        if (QFile::exists(folder.file(name))) {
            found.append(name);
        }
    }
    return found;
}

// The cases fix the deletion order as default.ovl, orvo_p.ini, default.prg, key.ini, file.ini.
// When default.prg is blocked, key.ini and file.ini remain because deletion stops there.
TEST(SettingsReset, DeletesInOrderAndStopsAtTheFirstFailure) {
    const struct {
        const char* name;
        QStringList files;
        QString blocked;  // a folder in place of this file: it cannot be deleted
        bool ok;
        QStringList deleted;
    } cases[] = {
        {"all five present", kResetFiles, "", true, kResetFiles},
        {"default.ovl missing (the usual case)",
         {"orvo_p.ini", "default.prg", "key.ini", "file.ini"},
         "",
         true,
         {"orvo_p.ini", "default.prg", "key.ini", "file.ini"}},
        {"default.prg cannot be deleted",
         {"default.ovl", "orvo_p.ini", "key.ini", "file.ini"},
         "default.prg",
         false,
         {"default.ovl", "orvo_p.ini"}},
        {"file.ini cannot be deleted",
         {"default.ovl", "orvo_p.ini", "default.prg", "key.ini"},
         "file.ini",
         false,
         {"default.ovl", "orvo_p.ini", "default.prg", "key.ini"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        fill(folder, c.files + kKept);
        if (!c.blocked.isEmpty()) {
            // A non-empty folder under the file's name cannot be removed as a file, which makes
            // that step fail.
            QDir(folder.path()).mkpath(c.blocked + "/inside");
        }
        const ResetResult result = resetPlayerSettings(folder.path());
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.deleted, c.deleted);
        // failedFile stays empty when every step succeeds.
        EXPECT_EQ(result.failedFile, c.blocked);
        QStringList remaining = c.files;
        for (const QString& name : c.deleted) {
            remaining.removeAll(name);
        }
        EXPECT_EQ(present(folder, c.files), remaining);
        EXPECT_EQ(present(folder, kKept), kKept);
    }
}

TEST(SettingsReset, TheNextPlayerStartIsAFirstRun) {
    test::TempFolder folder;
    QByteArray settings;
    // Twenty-one lines of "0" make orvo_p.ini readable, so the startup plan succeeds before the
    // reset and fails only because of it.
    for (int i = 0; i < 21; ++i) {
        settings += "0\r\n";
    }
    fill(folder, kResetFiles);
    folder.write("orvo_p.ini", settings);
    const LibraryScanner noScan = [](const QString&, QStringList*) { return false; };
    ASSERT_FALSE(prepareStartup(folder.path(), QString(), noScan).SettingsReadFailed);

    ASSERT_TRUE(resetPlayerSettings(folder.path()).ok);
    EXPECT_TRUE(prepareStartup(folder.path(), QString(), noScan).SettingsReadFailed);
}

TEST(SettingsReset, StartsThePlayerFromItsFolderInTheProgramFolder) {
    test::TempFolder bin;
    test::TempFolder home;
    const QString player =
        bin.write("orvo_p", "#!/bin/sh\npwd -P > started.txt\necho \"$#\" >> started.txt\n");
    QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner);
    ASSERT_TRUE(startPlayer(bin.path(), home.path()));
    // The player runs detached; wait for its trace.
    for (int i = 0; i < 3000 && home.read("started.txt").count('\n') < 2; ++i) {
        QThread::msleep(10);
    }
    EXPECT_EQ(home.read("started.txt"),
              QFileInfo(home.path()).canonicalFilePath().toUtf8() + "\n0\n");

    test::TempFolder noPlayer;
    // A folder without the player executable makes startPlayer return false.
    EXPECT_FALSE(startPlayer(noPlayer.path(), home.path()));
}

}  // namespace
}  // namespace orvo
