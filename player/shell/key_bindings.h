#pragma once

#include "common/text_file.h"
#include "player/shell/key_capture.h"
#include "player/shell/key_slots.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace orvo {

// The key bindings file in the program folder.
inline const QString kKeyBindingsFile = QStringLiteral("key.ini");

// A bindings file with fewer lines than this sends start-up to the first-run configuration.
// One line short of the full table is still accepted; the missing slot then matches nothing.
inline constexpr int kMinKeyBindingLines = 23;

enum class KeyBindingsLoad { Loaded, FirstRunRequired };

// The key code of every slot, as the text lines of the bindings file: entry i is slot i, the
// decimal character code ("49"). Entries are kept exactly as read, so a file reads back and
// writes out unchanged, lines beyond the last slot included (they are never matched).
class KeyBindings {
public:
    KeyBindings() = default;
    explicit KeyBindings(QStringList entries) : entries_(std::move(entries)) {}

    // The 24 default codes.
    static KeyBindings defaults();

    const QStringList& entries() const { return entries_; }

    // Replaces the entries with the file's lines (none when it cannot be read). FirstRunRequired
    // when the file cannot be read or holds fewer than kMinKeyBindingLines lines.
    KeyBindingsLoad load(const QString& path);

    // Writes every entry as one line, replacing the file atomically.
    WriteResult save(const QString& path) const;

    // The dialog's OK: the 24 row texts, in slot order, become the entries. Line ends in a
    // text are dropped so that each entry stays one line of the file.
    void setFromDialog(const std::array<QString, kKeySlotCount>& rowTexts);

    // What the dialog row of a slot shows: its entry, or the slot's default code when the entry
    // is missing (a file one line short). Empty for a slot outside 0..23.
    KeyRow row(int slot) const;

    // The command bound to a typed character code: the first slot (in slot order) whose entry
    // reads as a blank-tolerant integer equal to the code. An entry that is not a number ends
    // the search with no command; missing entries match nothing.
    std::optional<KeyCommand> dispatch(int code) const;

private:
    QStringList entries_;
};

}  // namespace orvo
