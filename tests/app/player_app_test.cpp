// The whole player in one process: the real engine (into a fake sink), the session, the windows
// and every connection the composition root makes between them.
#include "player/app/player_app.h"
#include "engine/test_media.h"
#include "player/app/player_session.h"
#include "player/library/list_files.h"
#include "player/library/startup_plan.h"
#include "player/shell/key_bindings.h"
#include "player/shell/ui/about_box.h"
#include "player/shell/ui/main_menus.h"
#include "player/shell/ui/main_window.h"
#include "player/shell/version_check.h"
#include "support/http_test_server.h"
#include "support/modal_answerer.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orvo {
namespace {

void collectLeaves(const std::vector<MenuEntry>& entries, QStringList& names) {
    for (const MenuEntry& entry : entries) {
        if (!entry.entries.empty()) {
            collectLeaves(entry.entries, names);
        } else if (!entry.objectName.isEmpty()) {
            names << entry.objectName;
        }
    }
}

// Qt's warnings about connections that could not be made (a sender or receiver missing).
QStringList connectWarnings;
QtMessageHandler previousHandler = nullptr;
void recordConnectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("QObject::connect"))) {
        connectWarnings << text;
    }
    previousHandler(type, context, text);
}

class PlayerAppTest : public ::testing::Test {
protected:
    // A program folder as a previous run left it: a library of two clips, the first selected.
    void SetUp() override {
        tracks_ = {media_.tone(QStringLiteral("a.wav"), 2.0),
                   media_.tone(QStringLiteral("b.wav"), 2.0)};
        // Every folder the commands write to lies in the test's own folder.
        PlayerSettings settings = PlayerSettings::firstRunDefaults();
        settings.currentIndex = 0;
        settings.CpyFOLD = home_.file(QStringLiteral("copies"));
        settings.AddovlFOLD = home_.file(QStringLiteral("best.ovl"));
        QDir().mkpath(settings.CpyFOLD);
        writeSettings(home_.path(), settings);
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME"}) {
            savedEnvironment_.append({variable, qgetenv(variable)});
            qputenv(variable, QFile::encodeName(home_.path()));
        }
        writeTextLines(home_.file(QStringLiteral("key.ini")), KeyBindings::defaults().entries());
        writeTextLines(home_.file(kProgramFile), {});
        writeExtendedList(home_.file(kDefaultListFile), tracks_, 0, 0);
        // The outside tools (file manager, text editor) are started through a launcher that does
        // nothing here.
        const QString launcher = home_.file(QStringLiteral("bin/xdg-open"));
        QDir().mkpath(home_.file(QStringLiteral("bin")));
        QFile script(launcher);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(home_.file(QStringLiteral("bin"))) + ':' + oldPath_);
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler);
        EXPECT_EQ(connectWarnings, QStringList());
        connectWarnings.clear();
        qputenv("PATH", oldPath_);
        for (const auto& [variable, value] : savedEnvironment_) {
            qputenv(variable, value);
        }
        qunsetenv("ORVO_VERSION_URL");
    }

    std::unique_ptr<PlayerApp> startPlayer() {
        previousHandler = qInstallMessageHandler(recordConnectWarnings);
        auto app = std::make_unique<PlayerApp>(
            home_.path(), prepareStartup(home_.path(), QString(), {}), QString());
        app->start();
        return app;
    }

    test::TempFolder home_;
    test::TestMedia media_;
    QStringList tracks_;
    QByteArray oldPath_;
    QList<std::pair<const char*, QByteArray>> savedEnvironment_;
};

TEST_F(PlayerAppTest, CheckNewVersionFromTheMenuTellsTheAnswer) {
    test::TestServer server(test::ok("21\r\n"));
    qputenv("ORVO_VERSION_URL", server.url().toEncoded());
    test::ModalAnswerer answerer;
    auto app = startPlayer();
    QAction* check = app->mainWindow().action(QStringLiteral("Mnucheck"));
    ASSERT_TRUE(check);
    check->trigger();
    EXPECT_FALSE(check->isEnabled()) << "one check at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts.isEmpty(); }, 20'000));
    EXPECT_EQ(answerer.texts.first(), versionCheckMessage(VersionCheckResult::NewerPublished).text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return check->isEnabled(); }, 2'000));
    EXPECT_FALSE(QFile::exists(home_.file(kVersionFile)));
}

// Every command of the menus, once each, on a playing library with each question cancelled and
// each file chooser closed; then the player still quits through its menu and saves its files.
TEST_F(PlayerAppTest, EveryMenuCommandRunsAndThePlayerStillQuitsSaving) {
    qputenv("ORVO_VERSION_URL", "http://127.0.0.1:9/computer/vazareza/ver.txt");
    test::ModalAnswerer answerer;
    auto app = startPlayer();
    QSignalSpy finished(app.get(), &PlayerApp::finished);
    QStringList commands;
    collectLeaves(mainMenuTree(), commands);
    commands.removeAll(QStringLiteral("Mnuexit"));
    ASSERT_GE(commands.size(), 40);
    QStringList skipped;
    for (const QString& name : commands) {
        SCOPED_TRACE(name.toStdString());
        QAction* action = app->mainWindow().action(name);
        ASSERT_TRUE(action);
        if (action->isEnabled()) {
            action->trigger();
        } else {
            skipped << name;
        }
        QTest::qWait(30);
    }
    // Only the Command Panel's lines that show the track, folder and lyric are not commands.
    EXPECT_EQ(skipped, (QStringList{"Mnutasktitle", "Mnutaskfold", "Mnutasklyric"}));
    EXPECT_FALSE(QDir(home_.file(QStringLiteral("copies"))).isEmpty()) << "COPY 2 DIR";
    EXPECT_TRUE(QFile::exists(home_.file(QStringLiteral("best.ovl")))) << "ADD 2 OVL";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return app->mainWindow().action(QStringLiteral("Mnucheck"))->isEnabled(); }, 20'000));
    EXPECT_EQ(finished.size(), 0);

    for (const QString& file : {kDefaultListFile, kProgramFile, QStringLiteral("orvo_p.ini"),
                                QStringLiteral("key.ini")}) {
        QFile::remove(home_.file(file));
    }
    answerer.accept = true;
    app->mainWindow().action(QStringLiteral("Mnuexit"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5'000));
    for (const QString& file : {kDefaultListFile, kProgramFile, QStringLiteral("orvo_p.ini"),
                                QStringLiteral("key.ini")}) {
        EXPECT_TRUE(QFile::exists(home_.file(file))) << file.toStdString();
    }
    const auto saved = readExtendedList(home_.file(kDefaultListFile));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->tracks.size(), app->trackCount());
}

}  // namespace
}  // namespace orvo
