/*
 * Tests `OutsideTools`, which opens a track's folder, a text file in it or its lyric file through
 * the `xdg-open` opener. The fixture gives the tools two callbacks: one collects user messages in
 * `notices`, the other records each program and argument list in `launches` instead of starting it
 * and returns `starts`. Real folders and files are made in a temporary tree so the tools' searches
 * find them. The last test instead puts a shell script named `xdg-open` first on `PATH` and lets
 * the tools really start it, to see the exact argument list it receives.
 */
#include "player/maintenance/outside_tools.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orvo {
namespace {

using test::TempFolder;

// One recorded start. Defaulted equality lets whole vectors of launches be compared with
// `EXPECT_EQ`.
struct Launch {
    QString program;
    QStringList arguments;
    bool operator==(const Launch&) const = default;
};

// Lets gtest print a `Launch` in failure messages. Arguments are joined with "|" so the boundaries
// between them stay visible.
std::ostream& operator<<(std::ostream& out, const Launch& launch) {
    return out << launch.program.toStdString() << ' '
               << launch.arguments.join(QStringLiteral("|")).toStdString();
}

// Outside tools whose programs are recorded instead of started, and whose messages are kept.
class OutsideToolsTest : public ::testing::Test {
protected:
    // Creates the folder and its parents. If creation fails, the test is marked failed but the
    // path is still returned.
    QString folder(const QString& relative) {
        const QString path = temp.file(relative);
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return path;
    }
    // Makes the parent folder first, then an empty file, and returns the path that `temp.write`
    // gives back.
    QString file(const QString& relative) {
        folder(QFileInfo(relative).path());
        return temp.write(relative, {});
    }
    std::vector<Launch> opened(const QString& path) const {
        // The single launch expected when `path` is opened: `xdg-open` with the path as its only
        // argument.
        return {{QStringLiteral("xdg-open"), {path}}};
    }

    TempFolder temp;
    // The result the recording starter reports. A test sets it to false to act as an opener that
    // cannot start.
    bool starts = true;
    std::vector<Launch> launches;
    QStringList notices;
    OutsideTools tools{[this](const QString& message) { notices.append(message); },
                       [this](const QString& program, const QStringList& arguments) {
                           launches.push_back({program, arguments});
                           return starts;
                       }};
};

TEST(FolderToOpenTest, IsTheTextBeforeTheLastSeparator) {
    // The folder is all text before the last "/" or "\". `E:\x.mp3` keeps no separator and gives
    // `E:`, `/x.mp3` keeps the root `/`, and a bare name gives an empty folder.
    const std::pair<QString, QString> cases[] = {
        {"/m/Best/01 x.mp3", "/m/Best"},
        {"D:\\Music\\Best\\01 x.mp3", "D:\\Music\\Best"},
        {"E:\\x.mp3", "E:"},
        {"/x.mp3", "/"},
        {"x.mp3", ""},
    };
    for (const auto& [track, folder] : cases) {
        EXPECT_EQ(folderToOpen(track), folder) << track.toStdString();
    }
}

// Names that a shell would read as commands reach the opener as one argument each, unchanged.
TEST_F(OutsideToolsTest, HostileNamesArePassedAsOneArgumentAndNothingElse) {
    const QString names[] = {
        QStringLiteral("$(touch %1)").arg(temp.file("pwned")),
        QStringLiteral("a\"; rm -rf ~; \""),
        QStringLiteral("`touch x` it's; ls | cat > y &"),
        QStringLiteral("-rf --help"),
        QStringLiteral("曲 with  spaces\tand tab"),
    };
    for (const QString& name : names) {
        // Each name becomes a real folder holding `notes.txt` and `01.olr`, so all three commands
        // find something to open.
        const QString dir = folder(name);
        const QString text = file(name + "/notes.txt");
        const QString track = dir + "/01.mp3";
        file(name + "/01.olr");

        launches.clear();
        EXPECT_TRUE(tools.openFolder(track));
        EXPECT_TRUE(tools.openText(track));
        EXPECT_TRUE(tools.openLyricFile(track));
        // Expected in order: the folder, then the text file by full path, then the lyric file
        // named after the track with `.olr`.
        EXPECT_EQ(launches, (std::vector<Launch>{opened(dir)[0], opened(text)[0],
                                                 opened(dir + "/01.olr")[0]}))
            << name.toStdString();
    }
    EXPECT_TRUE(notices.isEmpty());
    // A relative name is made absolute, so it cannot be taken for an option of the opener.
    launches.clear();
    // A relative name is recorded as the current directory plus `/-n`.
    EXPECT_TRUE(tools.open(QStringLiteral("-n")));
    EXPECT_EQ(launches, opened(QDir::currentPath() + "/-n"));
}

TEST_F(OutsideToolsTest, OpenTextOpensTheFirstTextFileByFullPath) {
    const struct {
        const char* name;
        QStringList files;  // under Best/
        QString expected;   // "" when nothing may open
    } cases[] = {
        {"a sub-folder's file sorts before the folder's own",
         {"readme.txt", "cd2/a.txt"},
         "cd2/a.txt"},
        {"case is ignored", {"b.TXT", "A/z.txt", "a.txt"}, "a.txt"},
        {"only *.txt counts, case ignored", {"c.Txt", "a.mp3", "b.txt.bak"}, "c.Txt"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh tree, so files from earlier cases do not count. `Best/1.mp3`
        // itself is never created; only its folder is searched.
        TempFolder tree;
        QDir().mkpath(tree.file("Best"));
        for (const QString& f : c.files) {
            QDir().mkpath(QFileInfo(tree.file("Best/" + f)).path());
            tree.write("Best/" + f, {});
        }
        launches.clear();
        EXPECT_TRUE(tools.openText(tree.file("Best/1.mp3"))) << c.name;
        // In the first case `cd2/a.txt` wins over `readme.txt`, and in the third only `c.Txt`
        // matches, since `.mp3` and `.txt.bak` are not text files.
        EXPECT_EQ(launches, opened(tree.file("Best/" + c.expected))) << c.name;
    }
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(OutsideToolsTest, WhatCannotBeOpenedIsToldAndNothingStarts) {
    // `Best` has no text or lyric file. `Big` has two text files, more than the scan limit of 1
    // set below.
    file("Best/1.mp3");
    file("Big/1.txt");
    file("Big/2.txt");
    const QString best = temp.file("Best/1.mp3");
    const QString gone = temp.file("Gone/1.mp3");
    const QString big = temp.file("Big/1.mp3");
    const struct {
        const char* name;
        std::function<bool()> command;
        QStringList expected;
    } cases[] = {
        {"OPEN TEXT without a text file",
         [&] { return tools.openText(best); },
         {"見つかりませんでした。"}},
        {"OPEN TEXT in a missing folder", [&] { return tools.openText(gone); }, {"検索エラー"}},
        {"OPEN TEXT beyond the scan limit",
         [&] { return tools.openText(big); },
         {"ファイル名バッファオーバー", "検索エラー"}},
        {"OPEN DIR of a missing folder",
         [&] { return tools.openFolder(gone); },
         {"見つかりませんでした。"}},
        {"OPEN OLR without a lyric file",
         [&] { return tools.openLyricFile(best); },
         {"見つかりませんでした。"}},
        {"no current track", [&] { return tools.openFolder({}) || tools.openText({}); }, {}},
    };
    // With a limit of one, the two `.txt` files in `Big` go over it, which must produce two
    // notices in turn.
    tools.setScanLimit(1);
    for (const auto& c : cases) {
        notices.clear();
        // Each case must return false and leave exactly its expected notices. An empty track gives
        // no notice at all.
        EXPECT_FALSE(c.command()) << c.name;
        EXPECT_EQ(notices, c.expected) << c.name;
    }
    // No case may start anything, not even a partial launch.
    EXPECT_TRUE(launches.empty());
}

TEST_F(OutsideToolsTest, AnOpenerThatCannotStartIsToldToTheUser) {
    // The recorder still logs the attempt, but reports that the program did not start.
    starts = false;
    const QString dir = folder("Best");
    EXPECT_FALSE(tools.openFolder(dir + "/1.mp3"));
    EXPECT_EQ(launches, opened(dir));
    ASSERT_EQ(notices.size(), 1);
    // The single notice names both the folder and the opener.
    EXPECT_TRUE(notices[0].contains(dir));
    EXPECT_TRUE(notices[0].contains("xdg-open"));
}

// One real start: an "xdg-open" first on PATH writes the arguments it received to a file.
TEST(OutsideToolsRealStartTest, TheOpenerReceivesTheHostileFolderAsItsOnlyArgument) {
    TempFolder temp;
    const QString log = temp.file("argv.log");
    const QString bin = temp.file("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // The script prints the argument count and then each argument on its own line to a `.tmp`
    // file, then renames it. This way the test never reads a half-written log.
    const QString script = temp.write(
        "bin/xdg-open",
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
            .arg(log)
            .toUtf8());
    // Owner read and execute is all the script needs to be run.
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString markers[] = {temp.file("pwned1"), temp.file("pwned2")};
    // The folder name embeds shell syntax that would create the two marker files if it were ever
    // run by a shell.
    const QString dir =
        temp.file(QStringLiteral("$(touch %1) a\"; touch %2; \"").arg(markers[0], markers[1]));
    ASSERT_TRUE(QDir().mkpath(dir));

    const QByteArray path = qgetenv("PATH");
    // Putting `bin` first on `PATH` makes the script the `xdg-open` that is found. `PATH` is
    // restored right after the start so that later code sees the old value.
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    QStringList notices;
    // Built with only the notice callback, so programs are started for real.
    OutsideTools tools([&](const QString& message) { notices.append(message); });
    const bool started = tools.openFolder(dir + "/1.mp3");
    qputenv("PATH", path);

    ASSERT_TRUE(started);
    EXPECT_TRUE(notices.isEmpty());
    // The start does not wait for the script to finish, so the log is polled for up to ten
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(log); }, 10000));
    // A count of 1 followed by the folder name shows that the whole name arrived as one unchanged
    // argument.
    EXPECT_EQ(temp.read("argv.log"), "1\n" + dir.toUtf8() + "\n");
    for (const QString& marker : markers) {
        EXPECT_FALSE(QFileInfo::exists(marker)) << marker.toStdString();
    }
}

}  // namespace
}  // namespace orvo
