/*
 * Tests FileAssociations and its helpers: the table of eight association types, quoting the player
 * path for a desktop entry's Exec line, merging a default into mimeapps.list, finding the XDG
 * folders, and the files a press writes. XdgTest points HOME, XDG_DATA_HOME and XDG_CONFIG_HOME
 * into a temporary folder for each test and puts the old values back in TearDown. Most tests
 * record the refresh tools a press would run instead of running them. The last test runs the real
 * desktop tools on what a press wrote and is skipped when any of them is absent.
 */
#include "player/shell/file_associations.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace orvo {
namespace {

// Points HOME and the XDG folders into a temporary folder for one test, and restores them.
class XdgTest : public ::testing::Test {
protected:
    // Saved in kVariables order, so saved_[i] belongs to kVariables[i] in TearDown.
    void SetUp() override {
        for (const char* name : kVariables) {
            saved_.push_back(qgetenv(name));
        }
        // Only home is created here; the data and config folders are paths under the root that may
        // not exist yet.
        QDir(root_.path()).mkpath("home");
        qputenv("HOME", QFile::encodeName(root_.file("home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            // qgetenv gives a null array for an unset variable, so an unset variable is unset
            // again rather than left set to an empty value.
            if (saved_[i].isNull()) {
                qunsetenv(kVariables[i]);
            } else {
                qputenv(kVariables[i], saved_[i]);
            }
        }
    }

    QString dataHome() const { return root_.file("data"); }
    QString configHome() const { return root_.file("config"); }

    // A stand-in for the player: a script that writes its arguments, each ended by NUL, to
    // the file named by ORVO_ARGS_OUT.
    QString makePlayer(const QString& folderName) const {
        const QString folder = root_.file(folderName);
        QDir().mkpath(folder);
        const QString path = folder + "/orvo_p";
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to a ".part" file and renames it, so the file named by ORVO_ARGS_OUT
        // appears only once every argument is in it; the launch test polls for that file and reads
        // it at once.
        script.write(
            "#!/bin/sh\n"
            "printf '%s\\0' \"$@\" > \"$ORVO_ARGS_OUT.part\" && "
            "mv \"$ORVO_ARGS_OUT.part\" \"$ORVO_ARGS_OUT\"\n");
        script.close();
        // Without the owner's execute bit a launch through the desktop entry could not run the
        // script.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        return path;
    }

    // Runs a desktop tool with the test's folders and no desktop session; its standard output.
    QByteArray runTool(const QString& program, const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these keeps the tools from picking behaviour from the caller's desktop session.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID"}) {
            env.remove(name);
        }
        // Makes GIO use its local file system code rather than a session's virtual file system
        // service.
        env.insert("GIO_USE_VFS", "local");
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // A failure is recorded but the output is still returned, so the calling test carries on
        // and reports its own expectations.
        EXPECT_TRUE(process.waitForFinished(30'000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0)
            << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    // Associations that run the refresh tools to the end, so that their results can be read.
    FileAssociations associations(const QString& player) const {
        FileAssociations result(player);
        // QProcess::execute blocks until the tool ends, so its results are on disk when associate
        // returns; a tool not found on the path is passed over.
        result.setToolRunner([](const QString& program, const QStringList& arguments) {
            const QString found = QStandardPaths::findExecutable(program);
            if (!found.isEmpty()) {
                QProcess::execute(found, arguments);
            }
        });
        return result;
    }

    static bool have(const char* tool) {
        return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
    }

    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    std::vector<QByteArray> saved_;
    test::TempFolder root_;
};

// An unreadable or missing file reads as an empty string, so a content check fails instead of
// stopping the test.
QString read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Button i has extension "." + caption; only the last two, ovl and ovl2, are the player's own
// types.
TEST(AssociationTypes, AreTheEightButtonsInOrder) {
    const char* captions[] = {"wav", "mp3", "mid", "wma", "avi", "mpg", "ovl", "ovl2"};
    const int icons[] = {4, 2, 1, 5, 0, 3, 6, 7};
    for (int i = 0; i < kAssociationCount; ++i) {
        const AssociationType& type = associationTypes()[i];
        EXPECT_STREQ(type.caption, captions[i]);
        EXPECT_EQ(QString::fromLatin1(type.extension), QString(".") + captions[i]);
        EXPECT_EQ(type.iconNumber, icons[i]);
        EXPECT_EQ(type.ownType, i >= 6);
    }
    EXPECT_STREQ(associationTypes()[6].description, "再生リスト");
    EXPECT_STREQ(associationTypes()[7].description, "拡張再生リスト");
}

TEST(DesktopExecArgument, QuotesAndEscapesEveryReservedCharacter) {
    // Each path is wrapped in double quotes; '"' becomes \\", a backslash becomes four, '$' and
    // '`' gain \\, '%' is doubled, other shell characters stay as they are, and a real newline or
    // tab becomes the two characters \n or \t.
    const std::pair<QString, QString> rows[] = {
        {"/usr/bin/orvo_p", R"("/usr/bin/orvo_p")"},
        {"/opt/my player/orvo_p", R"("/opt/my player/orvo_p")"},
        {R"(/a"b/orvo_p)", R"("/a\\"b/orvo_p")"},
        {R"(/a\b/orvo_p)", R"("/a\\\\b/orvo_p")"},
        {"/$HOME/`x`/orvo_p", R"("/\\$HOME/\\`x\\`/orvo_p")"},
        {"/100%/orvo_p", R"("/100%%/orvo_p")"},
        {"/a'b;c&d|e(f)<g>*?#~/orvo_p", R"("/a'b;c&d|e(f)<g>*?#~/orvo_p")"},
        {"/line\nbreak\ttab/orvo_p", R"("/line\nbreak\ttab/orvo_p")"},
    };
    for (const auto& [path, expected] : rows) {
        EXPECT_EQ(desktopExecArgument(path), expected) << path.toStdString();
    }
}

TEST(MimeAppsList, SetsOurDefaultAndKeepsEverythingElse) {
    const QString type = "application/x-orvo-ovl";
    struct Row {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    // The rows cover a new group in an empty file, a group appended after a blank line, an entry
    // added at the end of an existing group, a case-insensitive match with spaces around '=' where
    // ours moves to the front, duplicate keys in repeated groups merged into the first, and
    // non-UTF-8 bytes left alone.
    const Row rows[] = {
        {"empty file", "", "[Default Applications]\napplication/x-orvo-ovl=orvo_p.desktop;\n"},
        {"group missing", "[Added Associations]\ntext/plain=ed.desktop;",
         "[Added Associations]\ntext/plain=ed.desktop;\n\n[Default Applications]\n"
         "application/x-orvo-ovl=orvo_p.desktop;\n"},
        {"added to the group",
         "# mine\n[Default Applications]\ntext/plain=ed.desktop;\n\n[Removed Associations]\n"
         "image/png=x.desktop;\n",
         "# mine\n[Default Applications]\ntext/plain=ed.desktop;\n"
         "application/x-orvo-ovl=orvo_p.desktop;\n\n[Removed Associations]\n"
         "image/png=x.desktop;\n"},
        {"earlier default becomes a fall-back",
         "[Default Applications]\r\nAPPLICATION/X-ORVO-OVL = other.desktop;orvo_p.desktop;\r\n"
         "text/plain=ed.desktop;\r\n",
         "[Default Applications]\r\napplication/x-orvo-ovl=orvo_p.desktop;other.desktop;\n"
         "text/plain=ed.desktop;\r\n"},
        {"duplicates merge into one entry",
         "[Default Applications]\napplication/x-orvo-ovl=a.desktop\n[Other]\n"
         "application/x-orvo-ovl=keep.desktop;\n[Default Applications]\n"
         "application/x-orvo-ovl=b.desktop;a.desktop;\n",
         "[Default Applications]\napplication/x-orvo-ovl=orvo_p.desktop;a.desktop;b.desktop;\n"
         "[Other]\napplication/x-orvo-ovl=keep.desktop;\n[Default Applications]\n"},
        {"other bytes untouched", "\xff\xfe junk\n[Default Applications]\n\x80=\x81\n",
         "\xff\xfe junk\n[Default Applications]\n\x80=\x81\n"
         "application/x-orvo-ovl=orvo_p.desktop;\n"},
    };
    for (const Row& row : rows) {
        const QByteArray once = withDefaultApplication(row.before, type, kDesktopFileId);
        EXPECT_EQ(once.toStdString(), row.after.toStdString()) << row.name;
        // A second merge must give the same bytes, so pressing a button twice changes nothing.
        EXPECT_EQ(withDefaultApplication(once, type, kDesktopFileId), once) << row.name;
    }
}

// Absolute values are taken as they stand; a relative XDG_DATA_HOME and an unset XDG_CONFIG_HOME
// both fall back to folders under HOME.
TEST_F(XdgTest, FoldersComeFromTheEnvironmentWhenAbsolute) {
    EXPECT_EQ(XdgFolders::fromEnvironment().dataHome, dataHome());
    EXPECT_EQ(XdgFolders::fromEnvironment().configHome, configHome());
    qputenv("XDG_DATA_HOME", "relative/data");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(XdgFolders::fromEnvironment().dataHome, root_.file("home/.local/share"));
    EXPECT_EQ(XdgFolders::fromEnvironment().configHome, root_.file("home/.config"));
}

TEST_F(XdgTest, APressWritesTheEntriesBelowTheXdgFoldersOnly) {
    const QString player = makePlayer("bin");
    // The existing default for text/plain must survive the presses.
    QDir().mkpath(configHome());
    QFile list(configHome() + "/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\ntext/plain=ed.desktop;\n");
    list.close();

    FileAssociations assoc(player);
    std::vector<QStringList> tools;
    assoc.setToolRunner([&](const QString& program, const QStringList& arguments) {
        tools.push_back(QStringList{program} + arguments);
    });
    ASSERT_TRUE(assoc.associate(1));  // mp3
    ASSERT_TRUE(assoc.associate(6));  // ovl

    const QString entry = read(dataHome() + "/applications/orvo_p.desktop");
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    // The Exec line uses the quoted player path followed by %f.
    EXPECT_TRUE(entry.contains("\nExec=\"" + player + "\" %f\n")) << entry.toStdString();
    // The MimeType line lists all eight types although only mp3 and ovl were pressed.
    EXPECT_TRUE(
        entry.contains("\nMimeType=audio/x-wav;audio/mpeg;audio/midi;audio/x-ms-wma;"
                       "video/x-msvideo;video/mpeg;application/x-orvo-ovl;"
                       "application/x-orvo-ovl2;\n"));
    EXPECT_TRUE(entry.contains("\nIcon=orvo_p-mp3\n"));

    const QString mime = read(dataHome() + "/mime/packages/orvo_p.xml");
    EXPECT_TRUE(
        mime.contains("<mime-type type=\"application/x-orvo-ovl\">\n"
                      "    <comment>再生リスト</comment>\n"));
    EXPECT_TRUE(
        mime.contains("<mime-type type=\"application/x-orvo-ovl2\">\n"
                      "    <comment>拡張再生リスト</comment>\n"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.ovl\"/>"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.ovl2\"/>"));
    EXPECT_TRUE(mime.contains("<icon name=\"orvo_p-ovl2\"/>"));

    // An icon is written for each of the eight types, not just the pressed ones.
    for (const AssociationType& type : associationTypes()) {
        const QString icon = read(dataHome() + "/icons/hicolor/scalable/mimetypes/" +
                                  associationIconName(type) + ".svg");
        EXPECT_TRUE(icon.contains("<svg ")) << type.caption;
    }

    // Only the two pressed types are added, after the existing entry.
    EXPECT_EQ(read(configHome() + "/mimeapps.list"),
              "[Default Applications]\ntext/plain=ed.desktop;\naudio/mpeg=orvo_p.desktop;\n"
              "application/x-orvo-ovl=orvo_p.desktop;\n");

    // Two presses recorded four tool runs; the first two refresh the desktop and MIME databases
    // under the data folder.
    ASSERT_EQ(tools.size(), 4u);
    EXPECT_EQ(tools[0],
              QStringList({"update-desktop-database", "-q", dataHome() + "/applications"}));
    EXPECT_EQ(tools[1], QStringList({"update-mime-database", dataHome() + "/mime"}));

    QStringList outside;
    // Every file under the temporary root, the home folder included, must lie in the data or
    // config folder or be the player script.
    for (QDirIterator it(root_.path(), QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        if (!path.startsWith(dataHome() + "/") && !path.startsWith(configHome() + "/") &&
            path != player) {
            outside << path;
        }
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
    // Index 8 is past the eight types, so associate refuses it.
    EXPECT_FALSE(assoc.associate(8));
}

TEST_F(XdgTest, PressingAgainRewritesWithTheCurrentPlayerPath) {
    // The new folder name holds a space, which the Exec line must quote.
    const QString oldPlayer = makePlayer("old");
    const QString newPlayer = makePlayer("new place");
    const auto noTools = [](const QString&, const QStringList&) {};
    FileAssociations before(oldPlayer);
    before.setToolRunner(noTools);
    ASSERT_TRUE(before.associate(0));
    FileAssociations moved(newPlayer);
    moved.setToolRunner(noTools);
    // The second press with another player path must replace the entry rather than keep the old
    // path.
    ASSERT_TRUE(moved.associate(0));
    const QString entry = read(dataHome() + "/applications/orvo_p.desktop");
    EXPECT_TRUE(entry.contains("\nExec=\"" + newPlayer + "\" %f\n")) << entry.toStdString();
    EXPECT_FALSE(entry.contains(oldPlayer));
    // The mimeapps.list still holds a single entry for audio/x-wav after two presses.
    EXPECT_EQ(read(configHome() + "/mimeapps.list"),
              "[Default Applications]\naudio/x-wav=orvo_p.desktop;\n");
}

// The real desktop tools read what a press wrote: xdg-mime names our entry as the default, the
// MIME database knows the list type, and a launch through the entry hands the player exactly
// the file's path, even when the player's folder name holds reserved characters. (Not '%': GLib
// looks the program up before it turns "%%" back into '%', so it refuses such an entry.)
TEST_F(XdgTest, DesktopToolsOpenAListFileWithThePlayer) {
    for (const char* tool : {"xdg-mime", "update-mime-database", "desktop-file-validate", "gio"}) {
        if (!have(tool)) {
            GTEST_SKIP() << tool << " is missing (see packaging/debian-assoc-deps.txt)";
        }
    }
    // A folder name full of quotes, '$', backticks, '&', parentheses and a backslash puts
    // desktopExecArgument's quoting through a real launch.
    const QString player = makePlayer(R"(my "player" $HOME `x` 'q' & (y) \z)");
    ASSERT_TRUE(associations(player).associate(6));
    const QString entry = dataHome() + "/applications/orvo_p.desktop";

    EXPECT_EQ(runTool("xdg-mime", {"query", "default", "application/x-orvo-ovl"}),
              "orvo_p.desktop\n");
    // runTool checks that the exit code is 0, which is what makes this a check that the entry is
    // valid.
    runTool("desktop-file-validate", {entry});

    // The space in the name checks that the path reaches the player as one argument.
    const QString listFile = root_.write("my list.ovl", "C:\\x.mp3\r\n");
    const QString info = QString::fromUtf8(
        runTool("gio", {"info", "-a", "standard::content-type,standard::description", listFile}));
    EXPECT_TRUE(info.contains("standard::content-type: application/x-orvo-ovl\n"))
        << info.toStdString();

    const QString argsOut = root_.file("args");
    // runTool copies this process's environment at call time, so the script sees the variable; it
    // is unset again at once.
    qputenv("ORVO_ARGS_OUT", QFile::encodeName(argsOut));
    runTool("gio", {"launch", entry, listFile});
    qunsetenv("ORVO_ARGS_OUT");
    // gio launch can return before the player has run, so this waits up to 20 seconds for the
    // renamed file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(argsOut); }, 20'000));
    QFile args(argsOut);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // Exactly one argument, the list file's path, ended by NUL.
    EXPECT_EQ(args.readAll(), QFile::encodeName(listFile) + '\0');
}

}  // namespace
}  // namespace orvo
