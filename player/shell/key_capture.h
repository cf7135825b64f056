#pragma once

#include <QString>

#include <optional>

namespace orvo {

// What one key row of the configuration dialog shows: the decimal code and, beside it, the
// character itself.
struct KeyRow {
    QString codeText;
    QString character;
};

// The character a code stands for, readable also for keys that print nothing: "Enter", "Esc",
// "Tab", "BS", "Space", "Del", "^A" for other control codes. Empty for a code that is no
// character.
QString keyCharacterText(int code);

// The row for a stored entry: the entry as it stands, and the character of its code when the
// entry reads as a (blank-tolerant) number.
KeyRow keyRowFor(const QString& entry);

// A key typed into row `slot` of the dialog: the row takes the code (the key itself is never
// inserted as text) and the focus moves to the next row; after the last row it stays.
struct KeyCapture {
    KeyRow row;
    std::optional<int> nextSlot;
};
KeyCapture captureKey(int slot, int code);

}  // namespace orvo
