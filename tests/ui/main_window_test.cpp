/*
 * Drives MainWindow through a PlayerSession built on a temporary folder, a fake media engine and
 * prompts that give scripted answers. The tests check named controls, enabled states, key
 * commands, the unsaved-list mark, the closing question and the file box. The Window helper fills
 * the track list, installs default key bindings and finishes startup before any test touches it.
 * Its members are declared so that the folder, engine and prompts are constructed before the
 * session and the window that use them. Keys are typed into the Text1 box, and events are pumped
 * after each key so queued work lands before the checks.
 */
#include "fakes/fake_media_engine.h"
#include "player/app/player_session.h"
#include "player/library/list_files.h"
#include "player/library/play_mode.h"
#include "player/shell/ui/main_window.h"
#include "player/shell/ui/prompts.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orvo {
namespace {

// Answers every message box with a fixed reply and remembers what was asked.
class ScriptedPrompts : public Prompts {
public:
    // Only the title is recorded here, while confirm records "title:text"; the closing test relies
    // on that longer form.
    bool question(const QString& title, const QString&) override {
        asked << title;
        return answer;
    }
    bool confirm(const QString& title, const QString& text) override {
        asked << title + u':' + text;
        return answer;
    }
    void notice(const QString& title, const QString&) override { asked << title; }
    // The same reply answers every question and confirmation until a test changes it.
    bool answer = true;
    QStringList asked;
};

struct Window {
    explicit Window(int trackCount = 5) {
        QStringList paths;
        for (int i = 1; i <= trackCount; ++i) {
            // Tracks 1 and 2 go in folder A and the rest in folder B; with five tracks this gives
            // two folders for the folder-jump commands.
            paths << QStringLiteral("/m/%1/%2.mp3").arg(i <= 2 ? "A" : "B").arg(i);
        }
        session.tracks.append(paths);
        session.keys = KeyBindings::defaults();
        session.finishStartup();
    }
    void settle() {
        // A fixed five rounds of event processing, enough for the queued updates these tests wait
        // on.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void type(const QString& text) {
        QTest::keyClicks(window.findChild<QWidget*>("Text1"), text);
        settle();
    }
    test::TempFolder dir;
    test::FakeMediaEngine engine;
    ScriptedPrompts prompts;
    // The session gets a callback that always returns true, and a second callback that forwards to
    // the scripted question with an empty text.
    PlayerSession session{dir.path(), engine, [](const QString&) { return true; },
                          [this](const QString& t) { return prompts.question(t, {}); }};
    MainWindow window{session, prompts};
};

bool enabled(MainWindow& w, const char* name) {
    // A menu action of that name is preferred; only when there is none is a widget looked up
    // instead.
    if (QAction* a = w.action(name)) {
        return a->isEnabled();
    }
    return w.findChild<QWidget*>(name)->isEnabled();
}

TEST(MainWindow, HasTheNamedControlsWithTheirTexts) {
    Window w;
    EXPECT_EQ(w.window.objectName(), "Form1");
    EXPECT_EQ(w.window.windowTitle(), "Orvo Player Kalo   ");
    const struct {
        const char* name;
        const char* toolTip;
    } buttons[] = {{"Playbtn", "再生・一時停止・再開"}, {"Stopbtn", "停止"}, {"Rebtn", "１曲前へ"},
                   {"Forbtn", "１曲次へ"}, {"Nextbtn", "次の曲へ"}, {"Recdbtn", "フォルダ頭出し"},
                   {"Forcdbtn", "次のフォルダへ"}};
    for (const auto& b : buttons) {
        auto* button = w.window.findChild<QToolButton*>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.toolTip));
    }
    EXPECT_EQ(w.window.findChild<QLabel*>("Label4")->text(), "version 2.0");
    EXPECT_EQ(w.window.findChild<QComboBox*>("OptionCombo")->count(), 11);
    EXPECT_EQ(w.window.menu("Mnupro")->title(), "PROGRAM");
    EXPECT_EQ(w.window.action("Mnuovl")->text(), "-> OVL");
    EXPECT_EQ(w.window.action("MnuReturn")->text(), "元のサイズに戻す");
    for (const char* name : {"Combo1", "List1", "File1", "Combo2", "Picture1", "LyricLabel",
                             "LyricLabel2", "Bar1", "VolumeScr", "StatusBar1", "Label1"}) {
        EXPECT_TRUE(w.window.findChild<QObject*>(name)) << name;
    }
}

TEST(MainWindow, SelectionEnablesCommandsByTrackCount) {
    Window one(1);
    EXPECT_FALSE(enabled(one.window, "Playbtn")) << "no track yet";
    one.session.tracks.select(0);
    EXPECT_TRUE(enabled(one.window, "Playbtn"));
    EXPECT_TRUE(enabled(one.window, "Mnudel"));
    // With one track there is nowhere to move, so the forward button stays disabled even with a
    // track selected.
    EXPECT_FALSE(enabled(one.window, "Forbtn")) << "one track: no movement";

    Window five;
    five.session.tracks.select(2);
    EXPECT_TRUE(enabled(five.window, "Forbtn"));
    EXPECT_TRUE(enabled(five.window, "Mnudelcd"));
    five.session.tracks.clear();
    // The list is cleared and the controller reset, and the title returns to its bare form with no
    // track shown.
    five.session.controller.resetToNoTrack();
    EXPECT_FALSE(enabled(five.window, "Forbtn"));
    EXPECT_EQ(five.window.windowTitle(), "Orvo Player Kalo   ");
}

TEST(MainWindow, KeysRunTheirCommands) {
    Window w;
    w.session.tracks.select(0);
    w.settle();
    // Starting at index 0, "5" moves to index 1. "7" then jumps from folder A to index 2, the
    // first track of folder B.
    w.type("5");
    EXPECT_EQ(w.session.tracks.currentIndex(), 1) << "5: one forward";
    w.type("7");
    EXPECT_EQ(w.session.tracks.currentIndex(), 2) << "7: next folder";
    const int mode = w.session.controller.playMode();
    w.type("0");
    // The play mode wraps around through the modulo, so the last mode advances to mode 0.
    EXPECT_EQ(w.session.controller.playMode(), (mode + 1) % kPlayModeCount);
    w.type("-");
    EXPECT_EQ(w.engine.volume(), -500);
    // The volume change reaches both the engine and the VolumeScr scroll bar.
    EXPECT_EQ(w.window.findChild<QScrollBar*>("VolumeScr")->value(), -500);
    w.type("Z");
    EXPECT_EQ(w.session.tracks.currentIndex(), 2) << "upper-case Z is bound to nothing";
    // The box stays empty after all these keys, because each key is consumed rather than typed
    // into it.
    EXPECT_TRUE(w.window.findChild<QLineEdit*>("Text1")->text().isEmpty()) << "keys are consumed";
}

TEST(MainWindow, ChangeMarkShowsUnsavedLists) {
    Window w;
    w.session.tracks.select(1);
    // The current index 1 is shown one-based, as "2 / 5"; setting the unsaved flag adds a "* "
    // prefix.
    EXPECT_EQ(w.window.findChild<QLabel*>("Label1")->text(), "2 / 5");
    w.session.tracks.setListChange(true);
    EXPECT_EQ(w.window.findChild<QLabel*>("Label1")->text(), "* 2 / 5");
}

TEST(MainWindow, ClosingAsksAboutAnUnsavedListAndSaves) {
    Window w;
    w.window.show();
    w.session.tracks.select(1);
    w.session.tracks.setListChange(true);
    w.prompts.answer = false;
    // A false answer cancels the close: the window stays visible and no list file is written.
    EXPECT_FALSE(w.window.close());
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_FALSE(QFile::exists(w.dir.file(kDefaultListFile))) << "Cancel saves nothing";
    EXPECT_EQ(w.prompts.asked.value(0), "終了:リストが保存されていません\nよろしいですか？");

    w.prompts.answer = true;
    EXPECT_TRUE(w.window.close());
    for (const char* file : {"default.ovl2", "default.prg", "orvo_p.ini", "key.ini"}) {
        EXPECT_TRUE(QFile::exists(w.dir.file(file))) << file;
    }
    // The saved list records current index 1 in its index line.
    EXPECT_EQ(readExtendedList(w.dir.file(kDefaultListFile))->indexLine, " 1 ");
}

TEST(MainWindow, EscapeQuitsThroughTheShutDown) {
    Window w;
    w.window.show();
    bool quit = false;
    QObject::connect(&w.window, &MainWindow::quitRequested, [&] { quit = true; });
    // 27 is the Escape character code; the test checks that it both raises quitRequested and
    // writes the settings file.
    w.window.dispatchKey(27);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(QFile::exists(w.dir.file("orvo_p.ini")));
}

TEST(MainWindow, FileBoxListsListsAndOpensThem) {
    Window w;
    writeExtendedList(w.dir.file("b.ovl2"), {"/x/1.mp3", "/x/2.mp3"}, 1, kRepeatCd);
    writePlainList(w.dir.file("a.OVL"), {"/y/1.mp3"});
    w.dir.write("skin.skn", "not a picture");
    auto* box = w.window.findChild<QListWidget*>("File1");
    auto* pattern = w.window.findChild<QComboBox*>("Combo2");
    // Switching to pattern 1 and back to 0 forces a change signal, so the box lists the files
    // written above; setting the same index again would emit nothing.
    pattern->setCurrentIndex(1);
    pattern->setCurrentIndex(0);
    // Pattern 0 lists only the two list files, with the upper-case extension matched too, and
    // "a.OVL" sorts first.
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->item(0)->text(), "a.OVL");
    // Opening b.ovl2 loads its two tracks with current index 1 and the kRepeatCd mode written into
    // it.
    emit box->itemDoubleClicked(box->item(1));
    EXPECT_EQ(w.session.tracks.count(), 2);
    EXPECT_EQ(w.session.tracks.currentIndex(), 1);
    EXPECT_EQ(w.session.controller.playMode(), kRepeatCd);
    // Pattern 1 shows only the skin file.
    pattern->setCurrentIndex(1);
    ASSERT_EQ(box->count(), 1);
    emit box->itemDoubleClicked(box->item(0));  // not a loadable picture: nothing changes
    EXPECT_TRUE(w.session.settings.PicFT.isEmpty());
}

}  // namespace
}  // namespace orvo
