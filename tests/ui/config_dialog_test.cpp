/*
 * Drives ConfigDialog through its named child widgets against settings, key bindings, a track list
 * and a program list owned by the fixture. open() builds a fresh dialog each time and replaces its
 * message, colour, folder and list-file prompts with lambdas that record messages and return the
 * fixture's prepared answers, so no real chooser opens. Tests click, type or close the dialog,
 * then check what was written back into the fixture's objects and how often applied fired. The
 * file search finishes asynchronously, so search() waits on the frame's searchFinished signal.
 */
#include "player/shell/ui/config_dialog.h"
#include "player/library/player_settings.h"
#include "player/library/program_list.h"
#include "player/library/track_list.h"
#include "player/shell/key_bindings.h"
#include "player/shell/ui/file_search_frame.h"
#include "support/temp_folder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orvo {
namespace {

using test::TempFolder;

// Every test starts from non-empty folders, a search word and a colour with only its middle byte
// set, so loaded and stored values can be told apart from defaults.
class ConfigDialogTest : public ::testing::Test {
protected:
    ConfigDialogTest() {
        settings.SearchFOLD = "/music";
        settings.SearchWORD = "word";
        settings.CpyFOLD = "/music/MY CD";
        settings.AddovlFOLD = "/home/u/mybest.ovl";
        settings.DefCol = 0x00FF00;
    }

    // Destroys any earlier dialog and rebuilds it from the fixture's current objects, so each test
    // case sees the settings as they now stand. The lambdas read colourAnswer and pathAnswer when
    // a prompt is called, so these can be set after open(); nullopt makes the chooser count as
    // cancelled.
    ConfigDialog& open(ConfigDialogMode mode = ConfigDialogMode::Menu) {
        dialog = std::make_unique<ConfigDialog>(settings, keys, tracks, program, mode);
        ConfigDialogPrompts prompts;
        prompts.message = [this](QWidget*, const QString& text) { messages.append(text); };
        prompts.colour = [this](QWidget*, const QColor&) { return colourAnswer; };
        prompts.folder = [this](QWidget*, const QString&) { return pathAnswer; };
        prompts.listFile = [this](QWidget*, const QString&) { return pathAnswer; };
        dialog->setPrompts(prompts);
        QObject::connect(dialog.get(), &ConfigDialog::applied, [this] { ++applied; });
        return *dialog;
    }

    // Looks a child up by object name; a missing one is reported with its name as a non-fatal
    // failure and nullptr is returned.
    template <typename T>
    T* child(const QString& name) const {
        T* widget = dialog->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QAbstractButton* button(const QString& name) const { return child<QAbstractButton>(name); }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }
    QLineEdit* keyText(int slot) const { return edit(QStringLiteral("KeyText%1").arg(slot)); }
    QStringList items(const QString& listName) const {
        QStringList texts;
        const auto* list = child<QListWidget>(listName);
        for (int row = 0; row < list->count(); ++row) {
            texts.append(list->item(row)->text());
        }
        return texts;
    }
    // Concatenates the names of the checked options in the order given, so one check per group
    // yields text like Option1Option4Option7, and a missing or extra check changes it.
    QString checkedOption(std::initializer_list<int> numbers) const {
        QString checked;
        for (int number : numbers) {
            if (button(QStringLiteral("Option%1").arg(number))->isChecked()) {
                checked += QStringLiteral("Option%1").arg(number);
            }
        }
        return checked;
    }
    // Runs the file search and waits for its result.
    void search() {
        // The spy is attached before the click so a finish during the click is still counted;
        // ASSERT_TRUE ends only this helper, not the calling test.
        auto* frame = dialog->findChild<FileSearchFrame*>();
        QSignalSpy finished(frame, &FileSearchFrame::searchFinished);
        button("Command3")->click();
        ASSERT_TRUE(finished.wait(10000));
    }

    // The dialog writes its results into these fixture-owned objects, which the tests inspect
    // afterwards.
    PlayerSettings settings;
    KeyBindings keys = KeyBindings::defaults();
    TrackList tracks;
    ProgramList program;
    std::unique_ptr<ConfigDialog> dialog;
    QStringList messages;
    // Unset means the colour chooser is answered as cancelled.
    std::optional<QColor> colourAnswer;
    std::optional<QString> pathAnswer;
    // Counts applied emissions; tests that open the dialog repeatedly reset it.
    int applied = 0;
};

// Opened from the menu the dialog is not modal; the eight Kanren buttons start disabled, and so do
// both add buttons until a search has hits.
TEST_F(ConfigDialogTest, ShowsEveryControlWithItsCaption) {
    open();
    EXPECT_EQ(dialog->objectName(), "Form7");
    EXPECT_EQ(dialog->windowTitle(), "設定");
    EXPECT_FALSE(dialog->isModal());
    const struct {
        const char* name;
        const char* text;
    } captions[] = {
        {"Option1", "歌詞あり"},
        {"Option2", "歌詞なし"},
        {"Option3", "スキンもなし"},
        {"Option4", "曲名を回す"},
        {"Option5", "曲名"},
        {"Option6", "歌詞"},
        {"Option7", "リストを検索し、なければ追加"},
        {"Option8", "追加"},
        {"Option9", "リストを消して追加"},
        {"Check1", "有効"},
        {"Command1", "OK"},
        {"Command2", "Cancel"},
        {"Command3", "検索"},
        {"Command4", "..."},
        {"Command5", "↓検索↓"},
        {"Command6", "リストに追加"},
        {"Command7", "プログラムリストに転送"},
        {"Command8", "..."},
        {"Command9", "..."},
        {"Command10", "消して追加"},
        {"Kanren0", "wav"},
        {"Kanren1", "mp3"},
        {"Kanren2", "mid"},
        {"Kanren3", "wma"},
        {"Kanren4", "avi"},
        {"Kanren5", "mpg"},
        {"Kanren6", "ovl"},
        {"Kanren7", "ovl2"},
    };
    for (const auto& c : captions) {
        EXPECT_EQ(button(QString::fromUtf8(c.name))->text(), QString::fromUtf8(c.text)) << c.name;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(button(QStringLiteral("Kanren%1").arg(i))->isEnabled());
    }
    EXPECT_FALSE(button("Command6")->isEnabled());
    EXPECT_FALSE(button("Command10")->isEnabled());
    EXPECT_EQ(child<QLabel>("KeyLabel0")->text(), "フォルダ頭出し");
    EXPECT_EQ(child<QLabel>("KeyLabel16")->text(), "フォルダにコピー");
    EXPECT_EQ(child<QLabel>("KeyLabel23")->text(), "アイコン化");
    EXPECT_FALSE(edit("KeyNow0")->isEnabled());
    EXPECT_EQ(child<QListWidget>("List2")->toolTip(), "クリックするとその曲を再生");
    EXPECT_EQ(child<QGroupBox>("FileSearchFrame")->title(),
              "ファイルを検索し、追加 (ADVANCEDモード共用)");

    auto* extensions = child<QComboBox>("Combo1");
    QStringList extensionItems;
    for (int i = 0; i < extensions->count(); ++i) {
        extensionItems.append(extensions->itemText(i));
    }
    // The extension list has a fixed, non-alphabetical order with mp3 selected first.
    EXPECT_EQ(extensionItems, QStringList({"mp3", "wav", "wma", "mid", "rmi", "avi", "mpg"}));
    EXPECT_EQ(extensions->currentText(), "mp3");
}

TEST_F(ConfigDialogTest, LoadingSelectsTheOptionsOfTheStoredWords) {
    const struct {
        const char* lyric;
        const char* title;
        const char* drop;
        const char* expected;
    } cases[] = {
        {"Lyric ON", "Title Scroll ON", "search", "Option1Option4Option7"},
        {"lyric off", "title scroll OFF", "ADD", "Option2Option5Option8"},
        {"No SKIN", "Title Lyric", "Clear", "Option3Option6Option9"},
        {"no skin", "my lyric", "clear", "Option3Option6Option9"},
        {"", "", "", "Option1Option4Option7"},
        {"OFF?", "Lyrics", "added", "Option1Option4Option7"},
    };
    // Case is ignored, so "no skin" selects like "No SKIN" and "my lyric" selects Option6, while
    // empty text and "OFF?", "Lyrics" or "added" fall back to the first option of each group.
    for (const auto& c : cases) {
        settings.MnuLyric = c.lyric;
        settings.MnuTitle = c.title;
        settings.FileDrop = c.drop;
        open();
        EXPECT_EQ(checkedOption({1, 2, 3, 4, 5, 6, 7, 8, 9}), c.expected) << c.lyric;
    }
}

// Stored folders are shown as they are, and KeyNow13 shows Esc for the default binding.
TEST_F(ConfigDialogTest, LoadingFillsTheFieldsWithDefaultsForEmptyFolders) {
    settings.ADVMODE = true;
    open();
    EXPECT_EQ(edit("Text1")->text(), "/music");
    EXPECT_EQ(edit("Text2")->text(), "word");
    EXPECT_EQ(edit("Text3")->text(), "/music/MY CD");
    EXPECT_EQ(edit("Text4")->text(), "/home/u/mybest.ovl");
    EXPECT_TRUE(button("Check1")->isChecked());
    EXPECT_EQ(keyText(0)->text(), "49");
    EXPECT_EQ(edit("KeyNow13")->text(), "Esc");

    // Emptied search and copy folders fall back to defaultMusicFolder() and the first-run copy
    // folder, while an empty list file stays empty.
    settings.SearchFOLD.clear();
    settings.CpyFOLD.clear();
    settings.AddovlFOLD.clear();
    settings.ADVMODE = false;
    open();
    EXPECT_EQ(edit("Text1")->text(), defaultMusicFolder());
    EXPECT_EQ(edit("Text3")->text(), PlayerSettings::firstRunDefaults().CpyFOLD);
    EXPECT_EQ(edit("Text4")->text(), "");
    EXPECT_FALSE(button("Check1")->isChecked());
}

TEST_F(ConfigDialogTest, OkStoresTheChosenOptions) {
    using Field = QString PlayerSettings::*;
    // OK writes each group back in one fixed spelling whatever was stored: an untouched "lyric
    // off" becomes "Lyric OFF" and "ADD" becomes "add". Each round also expects exactly one
    // applied emission, a hidden dialog and an Accepted result.
    const struct {
        Field field;
        const char* stored;
        const char* control;  // nullptr: nothing clicked
        const char* expected;
    } cases[] = {
        {&PlayerSettings::MnuLyric, "No SKIN", "Option1", "Lyric ON"},
        {&PlayerSettings::MnuLyric, "Lyric ON", "Option2", "Lyric OFF"},
        {&PlayerSettings::MnuLyric, "Lyric ON", "Option3", "No SKIN"},
        {&PlayerSettings::MnuLyric, "lyric off", nullptr, "Lyric OFF"},
        {&PlayerSettings::MnuTitle, "Title Lyric", "Option4", "Title Scroll ON"},
        {&PlayerSettings::MnuTitle, "Title Scroll ON", "Option5", "Title Scroll OFF"},
        {&PlayerSettings::MnuTitle, "Title Scroll ON", "Option6", "Title Lyric"},
        {&PlayerSettings::FileDrop, "clear", "Option7", "search"},
        {&PlayerSettings::FileDrop, "search", "Option8", "add"},
        {&PlayerSettings::FileDrop, "search", "Option9", "clear"},
        {&PlayerSettings::FileDrop, "ADD", nullptr, "add"},
    };
    for (const auto& c : cases) {
        settings.*c.field = c.stored;
        applied = 0;
        open().show();
        if (c.control != nullptr) {
            button(c.control)->click();
        }
        button("Command1")->click();
        EXPECT_EQ(settings.*c.field, c.expected) << c.control;
        EXPECT_EQ(applied, 1);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

TEST_F(ConfigDialogTest, OkStoresColourAdvancedModeKeysAndFields) {
    open().show();
    colourAnswer = QColor(1, 2, 3);
    button("Picture1")->click();
    button("Check1")->click();
    // Typing Z in the first key row stores its character code 90 in place of the default 49.
    QTest::keyClick(keyText(0), 'Z');
    edit("Text1")->setText("/new/search");
    edit("Text2")->setText("new word");
    edit("Text3")->setText("/new/copy");
    edit("Text4")->setText("/new/list.ovl");
    button("Command1")->click();

    // The colour is packed with red in the low byte: QColor(1, 2, 3) gives 1 + 512 + 196608 =
    // 197121.
    EXPECT_EQ(settings.DefCol, 1 + 2 * 256 + 3 * 65536);
    EXPECT_TRUE(settings.ADVMODE);
    QStringList expectedKeys = KeyBindings::defaults().entries();
    expectedKeys[0] = "90";
    EXPECT_EQ(keys.entries(), expectedKeys);
    EXPECT_EQ(settings.SearchFOLD, "/new/search");
    EXPECT_EQ(settings.SearchWORD, "new word");
    EXPECT_EQ(settings.CpyFOLD, "/new/copy");
    EXPECT_EQ(settings.AddovlFOLD, "/new/list.ovl");

    // A cancelled colour dialog leaves the colour as it was.
    colourAnswer.reset();
    open();
    button("Picture1")->click();
    button("Command1")->click();
    EXPECT_EQ(settings.DefCol, 1 + 2 * 256 + 3 * 65536);
}

TEST_F(ConfigDialogTest, EveryOtherCloseKeepsOnlyTheFourTextFields) {
    const struct {
        const char* how;
        std::function<void(ConfigDialog&)> close;
    } ways[] = {
        {"Cancel", [this](ConfigDialog&) { button("Command2")->click(); }},
        {"close box", [](ConfigDialog& d) { d.close(); }},
        {"Escape", [](ConfigDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    const PlayerSettings before = settings;
    for (const auto& way : ways) {
        // settings is restored each round because the previous close has already stored the edited
        // text fields.
        settings = before;
        open().show();
        colourAnswer = QColor(Qt::red);
        button("Picture1")->click();
        button("Option2")->click();
        button("Option6")->click();
        button("Option9")->click();
        button("Check1")->click();
        QTest::keyClick(keyText(3), 'q');
        edit("Text1")->setText("/edited/search");
        edit("Text2")->setText("edited");
        edit("Text3")->setText("/edited/copy");
        edit("Text4")->setText("/edited.ovl");
        way.close(*dialog);

        EXPECT_FALSE(dialog->isVisible()) << way.how;
        EXPECT_EQ(settings.SearchFOLD, "/edited/search") << way.how;
        EXPECT_EQ(settings.SearchWORD, "edited") << way.how;
        EXPECT_EQ(settings.CpyFOLD, "/edited/copy") << way.how;
        EXPECT_EQ(settings.AddovlFOLD, "/edited.ovl") << way.how;
        // Cancel, the close box and Escape store the four text fields but drop every other edit:
        // the three toLines() entries from index 4, FileDrop, ADVMODE and the keys all stay as
        // before, and applied never fires.
        EXPECT_EQ(settings.toLines().mid(4, 3), before.toLines().mid(4, 3)) << way.how;
        EXPECT_EQ(settings.FileDrop, before.FileDrop) << way.how;
        EXPECT_EQ(settings.ADVMODE, before.ADVMODE) << way.how;
        EXPECT_EQ(keys.entries(), KeyBindings::defaults().entries()) << way.how;
        EXPECT_EQ(applied, 0) << way.how;
    }
}

TEST_F(ConfigDialogTest, FirstRunRefusesToCloseBeforeOk) {
    // Every row reads 65 but the last is empty; that single unusable entry makes all 24 rows show
    // their defaults, 49 for the first and 100 for the last, and OK then stores the full default
    // set.
    keys = KeyBindings([] {
        QStringList entries(24, QStringLiteral("65"));
        entries[23].clear();  // an unusable last row: every row takes its default
        return entries;
    }());
    open(ConfigDialogMode::FirstRun).show();
    EXPECT_EQ(dialog->windowTitle(), "初回起動設定画面");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_FALSE(button("Command2")->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), button("Command1"));
    EXPECT_EQ(keyText(0)->text(), "49");
    EXPECT_EQ(keyText(23)->text(), "100");

    // In first-run mode close, Escape and reject all leave the dialog open, yet the edited copy
    // folder still reaches settings while applied stays at zero.
    edit("Text3")->setText("/first/copy");
    EXPECT_FALSE(dialog->close());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(settings.CpyFOLD, "/first/copy");
    EXPECT_EQ(applied, 0);

    // OK is the only way out, and afterwards Cancel is enabled again.
    button("Command1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(button("Command2")->isEnabled());
    EXPECT_EQ(keys.entries(), KeyBindings::defaults().entries());
    EXPECT_EQ(applied, 1);
}

TEST_F(ConfigDialogTest, TypedKeysAreCapturedAndMoveTheFocusDown) {
    open().show();
    const struct {
        int slot;
        Qt::Key key;
        char character;  // 0: typed as a key
        const char* code;
        const char* shown;
    } cases[] = {
        {0, Qt::Key_unknown, 'q', "113", "q"},  {1, Qt::Key_unknown, 'Q', "81", "Q"},
        {4, Qt::Key_Return, 0, "13", "Enter"},  {5, Qt::Key_Escape, 0, "27", "Esc"},
        {6, Qt::Key_Tab, 0, "9", "Tab"},        {12, Qt::Key_unknown, '+', "43", "+"},
        {23, Qt::Key_Return, 0, "13", "Enter"},
    };
    // Each key row stores the character or key code, shows a readable name in its KeyNow field and
    // moves focus to the next row; row 23 keeps the focus, as std::min expresses. Enter, Escape
    // and Tab are captured here instead of confirming, closing or moving focus.
    for (const auto& c : cases) {
        QLineEdit* row = keyText(c.slot);
        row->setFocus();
        if (c.character != 0) {
            QTest::keyClick(row, c.character);
        } else {
            QTest::keyClick(row, c.key);
        }
        EXPECT_EQ(row->text(), c.code) << c.slot;
        EXPECT_EQ(edit(QStringLiteral("KeyNow%1").arg(c.slot))->text(), c.shown) << c.slot;
        EXPECT_EQ(dialog->focusWidget(), keyText(std::min(c.slot + 1, 23))) << c.slot;
        EXPECT_TRUE(dialog->isVisible()) << c.slot;
    }
    EXPECT_EQ(applied, 0);

    // Outside the key rows Enter is OK.
    edit("Text2")->setFocus();
    QTest::keyClick(edit("Text2"), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(applied, 1);
    // Rows 2 and 3 were never typed in, so they keep their defaults 51 and 52.
    EXPECT_EQ(keys.entries().mid(0, 7), QStringList({"113", "81", "51", "52", "13", "27", "9"}));
    EXPECT_EQ(keys.entries().at(23), "13");
}

TEST_F(ConfigDialogTest, ConfigWhileOpenRefillsOnlyTheKeyRows) {
    open().show();
    QTest::keyClick(keyText(0), 'x');
    edit("Text2")->setText("kept");
    // refreshKeyRows reloads only the key rows from the bindings: the typed x gives way to the
    // stored 49, row 1 shows the new 65 as A, and Text2 keeps its edit.
    QStringList entries = keys.entries();
    entries[1] = "65";
    keys = KeyBindings(entries);
    dialog->refreshKeyRows();
    EXPECT_EQ(keyText(0)->text(), "49");
    EXPECT_EQ(keyText(1)->text(), "65");
    EXPECT_EQ(edit("KeyNow1")->text(), "A");
    EXPECT_EQ(edit("Text2")->text(), "kept");

    // Changing window flags normally hides a visible Qt widget; the dialog must stay visible, and
    // closing it clears the always-on-top state.
    dialog->setAlwaysOnTop(true);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog->close();
    EXPECT_FALSE(dialog->alwaysOnTop());
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ConfigDialogTest, BrowseButtonsFillTheirFields) {
    const struct {
        const char* button;
        const char* field;
        std::optional<QString> answer;
        const char* expected;
    } cases[] = {
        {"Command4", "Text1", QString("/chosen"), "/chosen"},
        {"Command4", "Text1", std::nullopt, ""},
        {"Command8", "Text3", QString("/chosen"), "/chosen"},
        {"Command8", "Text3", std::nullopt, ""},
        {"Command9", "Text4", QString("/chosen.ovl"), "/chosen.ovl"},
        {"Command9", "Text4", std::nullopt, "/home/u/mybest.ovl"},
    };
    // A cancelled folder chooser empties Text1 or Text3, while a cancelled list-file chooser
    // leaves Text4 at its loaded value.
    for (const auto& c : cases) {
        open();
        pathAnswer = c.answer;
        button(c.button)->click();
        EXPECT_EQ(edit(c.field)->text(), c.expected) << c.button;
    }
}

// The search matches the chosen extension regardless of case, descends into subfolders, skips
// other extensions and lists full paths sorted as a.mp3, b.MP3, sub/C.mp3. Command6 appends the
// hits to the track list, marks it changed, empties the hit list and disables both add buttons.
TEST_F(ConfigDialogTest, FileSearchListsSortedHitsAndAddsThem) {
    TempFolder temp;
    QDir(temp.path()).mkpath("sub");
    for (const char* name : {"b.MP3", "a.mp3", "x.txt", "sub/C.mp3", "sub/d.wav"}) {
        temp.write(name, {});
    }
    const QString root = temp.path() + '/';
    tracks.append(QStringLiteral("/old/1.mp3"));
    settings.SearchFOLD = temp.path();
    open();
    auto* frame = child<QGroupBox>("FileSearchFrame");

    search();
    const QStringList found{root + "a.mp3", root + "b.MP3", root + "sub/C.mp3"};
    EXPECT_EQ(items("List1"), found);
    EXPECT_EQ(frame->title(), "ファイルを検索し、追加");
    EXPECT_TRUE(button("Command6")->isEnabled());
    EXPECT_TRUE(button("Command10")->isEnabled());
    EXPECT_TRUE(messages.isEmpty());

    button("Command6")->click();
    EXPECT_EQ(tracks.paths(), QStringList{"/old/1.mp3"} + found);
    EXPECT_TRUE(tracks.listChange());
    EXPECT_TRUE(items("List1").isEmpty());
    EXPECT_FALSE(button("Command6")->isEnabled());
    EXPECT_FALSE(button("Command10")->isEnabled());

    tracks.setListChange(false);
    // Command10 instead replaces the track list, leaving only d.wav, found with the extension
    // given as WAV.
    edit("Text1")->setText(root);  // a trailing separator gives the same search
    child<QComboBox>("Combo1")->setCurrentText("WAV");
    search();
    button("Command10")->click();
    EXPECT_EQ(tracks.paths(), QStringList{root + "sub/d.wav"});
    EXPECT_TRUE(tracks.listChange());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ConfigDialogTest, FileSearchReportsNothingFoundAndFailures) {
    TempFolder temp;
    temp.write("a.mp3", {});
    settings.SearchFOLD = temp.path();
    // A search that finds nothing and one in a missing folder report different messages; both
    // leave the hit list empty and the frame title without its suffix.
    const struct {
        QString folder;
        const char* extension;
        QStringList messages;
    } cases[] = {
        {temp.path(), "wma", {"見つかりませんでした。"}},
        {temp.path() + "/missing", "mp3", {"検索エラー"}},
    };
    for (const auto& c : cases) {
        open();
        messages.clear();
        edit("Text1")->setText(c.folder);
        child<QComboBox>("Combo1")->setCurrentText(c.extension);
        search();
        EXPECT_EQ(messages, c.messages) << c.extension;
        EXPECT_TRUE(items("List1").isEmpty());
        EXPECT_FALSE(button("Command6")->isEnabled());
        EXPECT_EQ(child<QGroupBox>("FileSearchFrame")->title(), "ファイルを検索し、追加");
    }

    // Closing the dialog during a search drops its result quietly.
    open().show();
    messages.clear();
    child<QComboBox>("Combo1")->setCurrentText("wma");
    auto* frame = dialog->findChild<FileSearchFrame*>();
    QSignalSpy finished(frame, &FileSearchFrame::searchFinished);
    button("Command3")->click();
    button("Command2")->click();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(frame->searching());
}

// The list search matches anywhere in the path regardless of case and lists one-based track
// numbers: ABC in track 1 and xabcx in track 3, while ab.mp3 lacks the c. With a?c, ? matches any
// one character and gives the same hits. Clicking the second hit, 3, selects index 2.
TEST_F(ConfigDialogTest, ListSearchFindsNumbersAndPlaysAHit) {
    tracks.append(QStringList{"/m/ABC/1.mp3", "/m/x/2.mp3", "/m/y/xabcx.mp3", "/m/z/ab.mp3"});
    QList<int> selected;
    QObject::connect(&tracks, &TrackList::trackSelected,
                     [&selected](const TrackSelection& s) { selected.append(s.index); });
    open().show();
    edit("Text2")->setText("abc");
    button("Command5")->click();
    EXPECT_EQ(items("List2"), QStringList({"1", "3"}));

    edit("Text2")->setText("a?c");
    button("Command5")->click();
    EXPECT_EQ(items("List2"), QStringList({"1", "3"}));

    auto* hits = child<QListWidget>("List2");
    QTest::mouseClick(hits->viewport(), Qt::LeftButton, {},
                      hits->visualItemRect(hits->item(1)).center());
    EXPECT_EQ(selected, QList<int>{2});
    EXPECT_EQ(tracks.currentIndex(), 2);

    // An empty search word lists nothing rather than every track.
    edit("Text2")->clear();
    button("Command5")->click();
    EXPECT_TRUE(items("List2").isEmpty());
}

// Hits are zero-filled to five digits and merged into the program list in sorted order: 12 and 3
// join 00007 as 00003, 00007, 00012, and the hit list is emptied.
TEST_F(ConfigDialogTest, TransferPutsZeroFilledHitsIntoTheProgramList) {
    program.insert(QStringLiteral("00007"));
    open();
    child<QListWidget>("List2")->addItems({"12", "3"});
    button("Command7")->click();
    EXPECT_EQ(program.entries(), QStringList({"00003", "00007", "00012"}));
    EXPECT_TRUE(items("List2").isEmpty());
}

}  // namespace
}  // namespace orvo
