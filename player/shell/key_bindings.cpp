/*
 * Keeps the key bindings as the raw text lines of the bindings file, one decimal code per slot.
 * load() and save() pass the lines through the text-file helpers unchanged, and setFromDialog()
 * rebuilds them from the dialog rows. row() and dispatch() read the lines slot by slot. Where a
 * line is missing, row() falls back to the keySlots() default and dispatch() finds no match.
 */
#include "player/shell/key_bindings.h"

#include "common/list_number.h"

#include <algorithm>

namespace orvo {

KeyBindings KeyBindings::defaults() {
    QStringList entries;
    entries.reserve(kKeySlotCount);
    for (const KeySlot& slot : keySlots()) {
        entries.append(QString::number(slot.defaultCode));
    }
    return KeyBindings(std::move(entries));
}

KeyBindingsLoad KeyBindings::load(const QString& path) {
    std::optional<QStringList> lines = readTextLines(path);
    // A failed read still clears the entries, so a FirstRunRequired load leaves no earlier
    // bindings behind.
    entries_ = lines ? std::move(*lines) : QStringList();
    // Example: a 22-line file keeps its 22 lines but returns FirstRunRequired, while a 23-line
    // file is Loaded.
    return lines && entries_.size() >= kMinKeyBindingLines ? KeyBindingsLoad::Loaded
                                                           : KeyBindingsLoad::FirstRunRequired;
}

WriteResult KeyBindings::save(const QString& path) const {
    return writeTextLines(path, entries_);
}

void KeyBindings::setFromDialog(const std::array<QString, kKeySlotCount>& rowTexts) {
    entries_.clear();
    // text is a copy, so removing its line ends leaves the caller's array untouched.
    for (QString text : rowTexts) {
        text.remove(u'\r');
        text.remove(u'\n');
        entries_.append(text);
    }
}

KeyRow KeyBindings::row(int slot) const {
    if (slot < 0 || slot >= kKeySlotCount) {
        return {};
    }
    if (slot < entries_.size()) {
        return keyRowFor(entries_.at(slot));
    }
    return keyRowFor(QString::number(keySlots()[slot].defaultCode));
}

std::optional<KeyCommand> KeyBindings::dispatch(int code) const {
    // Entries past the last slot are never examined, and a short file simply checks fewer slots.
    const int slotsPresent = std::min<int>(kKeySlotCount, entries_.size());
    for (int slot = 0; slot < slotsPresent; ++slot) {
        const std::optional<int> bound = parseListNumber(entries_.at(slot));
        if (!bound) {
            return std::nullopt;
        }
        if (*bound == code) {
            return keySlots()[slot].command;
        }
    }
    return std::nullopt;
}

}  // namespace orvo
