/*
 * Tests the key bindings: the table of slots, the default bindings, reading and writing the key
 * file, turning a key code into a command, the dialog's rows, key capture, and the play-mode and
 * volume steps. kDefaultFile holds the bytes the player writes for the defaults, one decimal code
 * per slot, each line ended by CRLF. Most dispatch tests start from the defaults, change a few
 * entries and check which command, if any, a code reaches.
 */
#include "player/shell/key_bindings.h"
#include "player/shell/key_commands.h"
#include "support/temp_folder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

namespace orvo {
namespace {

// The file the player writes with the default bindings.
const QByteArray kDefaultFile =
    "49\r\n50\r\n51\r\n52\r\n53\r\n54\r\n55\r\n56\r\n57\r\n48\r\n46\r\n43\r\n"
    "45\r\n27\r\n42\r\n47\r\n13\r\n122\r\n120\r\n99\r\n118\r\n97\r\n115\r\n100\r\n";

// Splitting on '\n' leaves each '\r' in place, so firstLines(2) gives "49\r\n50\r\n" exactly as in
// the file; count must be at most 24.
QByteArray firstLines(int count) {
    const QList<QByteArray> lines = kDefaultFile.split('\n');
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += lines.at(i) + '\n';
    }
    return bytes;
}

TEST(KeySlots, TableHoldsTheSlotsInOrder) {
    const auto& table = keySlots();
    for (int i = 0; i < kKeySlotCount; ++i) {
        // Slot i's command is KeyCommand(i), so the slot order and the enum order agree.
        EXPECT_EQ(table[i].command, KeyCommand(i)) << i;
    }
    struct Row {
        int slot;
        QString caption;
        int code;
        KeyTarget target;
        QString objectName;
    };
    const Row rows[] = {
        {0, "フォルダ頭出し", 49, KeyTarget::Button, "Recdbtn"},
        {1, "１曲前へ", 50, KeyTarget::Button, "Rebtn"},
        {7, "曲番号指定", 56, KeyTarget::Label, "Label1"},
        {9, "再生オプション", 48, KeyTarget::PlayModeList, "OptionCombo"},
        {12, "音量－", 45, KeyTarget::VolumeBar, "VolumeScr"},
        {13, "ソフト終了", 27, KeyTarget::Window, "Form1"},
        {16, "フォルダにコピー", 13, KeyTarget::MenuCommand, "MnuCpydir"},
        {17, "LIST", 122, KeyTarget::MenuPopup, "Mnufile"},
        {23, "アイコン化", 100, KeyTarget::MenuCommand, "Mnutask"},
    };
    for (const Row& row : rows) {
        const KeySlot& slot = table[row.slot];
        EXPECT_EQ(slot.caption, row.caption) << row.slot;
        EXPECT_EQ(slot.defaultCode, row.code) << row.slot;
        EXPECT_EQ(slot.target, row.target) << row.slot;
        EXPECT_EQ(QString::fromLatin1(slot.objectName), row.objectName) << row.slot;
    }
}

TEST(KeyBindings, DefaultsBindEverySlotToItsOwnKey) {
    const KeyBindings defaults = KeyBindings::defaults();
    ASSERT_EQ(defaults.entries().size(), kKeySlotCount);
    EXPECT_EQ(defaults.entries().mid(0, 4), (QStringList{"49", "50", "51", "52"}));
    for (const KeySlot& slot : keySlots()) {
        EXPECT_EQ(defaults.dispatch(slot.defaultCode), slot.command) << slot.defaultCode;
    }
    EXPECT_EQ(defaults.dispatch(27), KeyCommand::Quit);
    EXPECT_EQ(defaults.dispatch(13), KeyCommand::CopyToFolder);
    // Dispatch compares the exact code with no case folding, so 'z' is bound and 'Z' is not.
    EXPECT_EQ(defaults.dispatch('z'), KeyCommand::PopupList);
    EXPECT_EQ(defaults.dispatch('Z'), std::nullopt);
    EXPECT_EQ(defaults.dispatch('D'), std::nullopt);
}

TEST(KeyBindings, PlayerWrittenFileAndExtraLinesReadBackUnchanged) {
    test::TempFolder dir;
    // The second file has an extra code, a text line and a blank line after the 24 slots; saving
    // must write them back byte for byte.
    const QByteArray files[] = {kDefaultFile, kDefaultFile + "90\r\nnote\r\n\r\n"};
    for (const QByteArray& bytes : files) {
        KeyBindings bindings;
        ASSERT_EQ(bindings.load(dir.write("key.ini", bytes)), KeyBindingsLoad::Loaded);
        ASSERT_TRUE(bindings.save(dir.file("out.ini")));
        EXPECT_EQ(dir.read("out.ini"), bytes);
        // Lines beyond the slots are never matched.
        EXPECT_EQ(bindings.dispatch('Z'), std::nullopt);
    }
}

TEST(KeyBindings, ShortOrMissingFileRequiresFirstRun) {
    test::TempFolder dir;
    // Fewer than 23 lines asks for a first run; 23 lines are already enough.
    const std::pair<int, KeyBindingsLoad> cases[] = {
        {0, KeyBindingsLoad::FirstRunRequired},
        {22, KeyBindingsLoad::FirstRunRequired},
        {23, KeyBindingsLoad::Loaded},
        {24, KeyBindingsLoad::Loaded},
    };
    for (const auto& [lines, expected] : cases) {
        KeyBindings bindings;
        EXPECT_EQ(bindings.load(dir.write("key.ini", firstLines(lines))), expected) << lines;
        // The lines read are kept even when a first run is required.
        EXPECT_EQ(bindings.entries().size(), lines);
    }
    KeyBindings bindings = KeyBindings::defaults();
    // A failed load clears the defaults loaded before it.
    EXPECT_EQ(bindings.load(dir.file("missing.ini")), KeyBindingsLoad::FirstRunRequired);
    EXPECT_TRUE(bindings.entries().isEmpty());
    EXPECT_EQ(bindings.load(dir.path()), KeyBindingsLoad::FirstRunRequired);
    // Saving into a folder that does not exist reports failure.
    EXPECT_FALSE(KeyBindings::defaults().save(dir.file("no/such/key.ini")));
}

TEST(KeyBindings, FileOneLineShortShowsTheDefaultButMatchesNothing) {
    test::TempFolder dir;
    KeyBindings bindings;
    ASSERT_EQ(bindings.load(dir.write("key.ini", firstLines(23))), KeyBindingsLoad::Loaded);
    // Row 23 has no entry in the file but still shows the default code 100 and its character "d".
    EXPECT_EQ(bindings.row(23).codeText, "100");
    EXPECT_EQ(bindings.row(23).character, "d");
    EXPECT_EQ(bindings.row(22).codeText, "115");
    EXPECT_EQ(bindings.dispatch('d'), std::nullopt);
    EXPECT_EQ(bindings.dispatch('s'), KeyCommand::AlwaysOnTop);
    ASSERT_TRUE(bindings.save(dir.file("out.ini")));
    // Save writes back only the 23 lines it read and adds no default for the last slot.
    EXPECT_EQ(dir.read("out.ini"), firstLines(23));
}

TEST(KeyBindings, DispatchTakesTheFirstNumericMatchAndStopsAtAnEntryThatIsNoNumber) {
    struct Case {
        const char* name;
        std::map<int, QString> changes;  // slot -> entry, on top of the defaults
        int code;
        std::optional<KeyCommand> expected;
    };
    // Entries are scanned in slot order and the first one equal to the code wins; blanks around a
    // number are ignored, but an entry that is not a whole number ends the scan, so slots after it
    // cannot match while slots before it still do.
    const Case cases[] = {
        {"duplicate goes to the lower slot", {{22, "49"}}, 49, KeyCommand::FolderStart},
        {"duplicate of a later slot", {{3, "51"}}, 51, KeyCommand::PlayPause},
        {"blank-padded entry", {{0, " 49 "}}, 49, KeyCommand::FolderStart},
        {"padded entry after others", {{13, " 27"}}, 27, KeyCommand::Quit},
        {"letters stop the search", {{4, "abc"}}, 'd', std::nullopt},
        {"empty entry stops the search", {{4, ""}}, 'd', std::nullopt},
        {"a later match cannot pass a bad entry", {{4, "x"}, {20, "90"}}, 'Z', std::nullopt},
        {"slots before a bad entry still match", {{4, "abc"}}, '4', KeyCommand::Stop},
        {"fractions are no number", {{0, "49.0"}}, '2', std::nullopt},
        {"rebound key", {{20, "90"}}, 'Z', KeyCommand::PopupProgram},
        {"key no longer bound", {{20, "90"}}, 'v', std::nullopt},
        {"codes beyond 16 bits match", {{5, "128512"}}, 0x1F600, KeyCommand::Next},
        {"and do not block later slots", {{5, "128512"}}, 'd', KeyCommand::ToTray},
    };
    for (const Case& c : cases) {
        QStringList entries = KeyBindings::defaults().entries();
        for (const auto& [slot, entry] : c.changes) {
            entries[slot] = entry;
        }
        EXPECT_EQ(KeyBindings(entries).dispatch(c.code), c.expected) << c.name;
    }
}

// A row shows the entry as written; its character comes from the trimmed number and is empty when
// the entry is no number.
TEST(KeyBindings, DialogRowsShowEntriesAndOkReplacesAllEntries) {
    QStringList entries = KeyBindings::defaults().entries();
    entries[1] = " 27 ";
    entries[2] = "junk";
    entries << "extra";
    KeyBindings bindings(entries);
    EXPECT_EQ(bindings.row(0).character, "1");
    EXPECT_EQ(bindings.row(1).codeText, " 27 ");
    EXPECT_EQ(bindings.row(1).character, "Esc");
    EXPECT_EQ(bindings.row(2).codeText, "junk");
    EXPECT_EQ(bindings.row(2).character, "");
    // Row 24 lies past the slots and shows an empty code.
    EXPECT_EQ(bindings.row(24).codeText, "");

    std::array<QString, kKeySlotCount> rows;
    for (int i = 0; i < kKeySlotCount; ++i) {
        rows[i] = QString::number(65 + i);
    }
    // The line break is removed from the dialog text, which is why slot 5 reads "70".
    rows[5] = "7\r\n0";
    // The dialog sets all 24 entries and drops the "extra" line.
    bindings.setFromDialog(rows);
    ASSERT_EQ(bindings.entries().size(), kKeySlotCount);
    EXPECT_EQ(bindings.entries().at(0), "65");
    EXPECT_EQ(bindings.entries().at(5), "70");
    EXPECT_EQ(bindings.dispatch('A'), KeyCommand::FolderStart);
    EXPECT_EQ(bindings.dispatch('1'), std::nullopt);
}

TEST(KeyCapture, TypedKeyFillsTheRowAndMovesToTheNext) {
    const std::pair<int, QString> characters[] = {
        {49, "1"},     {'Z', "Z"},   {13, "Enter"},  {27, "Esc"},
        {32, "Space"}, {1, "^A"},    {0x3042, "あ"}, {0x1F600, QString::fromUcs4(U"\U0001F600", 1)},
        {-1, ""},      {0xD800, ""}, {0x110000, ""},
    };
    // Control codes show as ^ and a letter, a character outside 16 bits shows whole, and a
    // negative code, a surrogate or a code past 0x10FFFF shows nothing.
    for (const auto& [code, text] : characters) {
        EXPECT_EQ(keyCharacterText(code), text) << code;
    }
    const KeyCapture enter = captureKey(0, 13);
    EXPECT_EQ(enter.row.codeText, "13");
    EXPECT_EQ(enter.row.character, "Enter");
    // Each capture moves to the next slot; capturing in slot 23, the last, gives no next slot.
    EXPECT_EQ(enter.nextSlot, 1);
    EXPECT_EQ(captureKey(22, 'q').nextSlot, 23);
    const KeyCapture last = captureKey(23, 'q');
    EXPECT_EQ(last.row.codeText, "113");
    EXPECT_EQ(last.nextSlot, std::nullopt);
}

TEST(KeyCommands, PlayModeStepWrapsToTheFirstMode) {
    // The index steps by one and wraps to 0 at the count; -1 also gives 0, and a count of 0 gives
    // no index.
    const std::tuple<int, int, std::optional<int>> cases[] = {
        {0, 11, 1}, {9, 11, 10}, {10, 11, 0}, {-1, 11, 0}, {0, 1, 0}, {-1, 0, std::nullopt},
    };
    for (const auto& [current, count, expected] : cases) {
        EXPECT_EQ(nextPlayModeIndex(current, count), expected) << current << "/" << count;
    }
}

TEST(KeyCommands, VolumeStepThatLeavesTheRangeChangesNothing) {
    // The volume stays within -3000 to 0 and a step is taken whole or not at all; for example -100
    // plus one step would go past 0, so nothing changes.
    const std::tuple<int, int, std::optional<int>> cases[] = {
        {-500, kVolumeKeyStep, 0},
        {0, -kVolumeKeyStep, -500},
        {-2500, -kVolumeKeyStep, -3000},
        {0, kVolumeKeyStep, std::nullopt},
        {-100, kVolumeKeyStep, std::nullopt},
        {-2800, -kVolumeKeyStep, std::nullopt},
        {-3000, -kVolumeKeyStep, std::nullopt},
    };
    for (const auto& [value, step, expected] : cases) {
        EXPECT_EQ(steppedVolume(value, step), expected) << value << " " << step;
    }
}

TEST(KeyBindings, AnyBytesInTheFileAreSurvived) {
    test::TempFolder dir;
    KeyBindings bindings;
    // Shift-JIS text in the first line: read, kept, and it ends every search.
    ASSERT_EQ(bindings.load(dir.write("key.ini", "\x82\xa0\x82\xa2\r\n" + firstLines(24))),
              KeyBindingsLoad::Loaded);
    EXPECT_EQ(bindings.entries().at(0), "あい");
    EXPECT_EQ(bindings.dispatch('1'), std::nullopt);
    EXPECT_EQ(bindings.row(0).character, "");

    // A fixed seed makes the 200 random files the same on every run.
    QRandomGenerator rng(5101);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(int(rng.bounded(1, 400)), '\0');
        for (char& b : bytes) {
            // One byte in three is drawn from line breaks, a blank, digits and signs, so that many
            // lines look like codes.
            b = rng.bounded(3) == 0 ? "\r\n 0123456789-+\x82\xff"[rng.bounded(16)]
                                    : char(rng.bounded(256));
        }
        bindings.load(dir.write("key.ini", bytes));
        for (int code = 0; code < 130; ++code) {
            bindings.dispatch(code);
        }
        for (int slot = 0; slot < kKeySlotCount; ++slot) {
            bindings.row(slot);
        }
        // Load, dispatch and row take any bytes, and save must still succeed afterwards.
        ASSERT_TRUE(bindings.save(dir.file("out.ini")));
    }
}

}  // namespace
}  // namespace orvo
