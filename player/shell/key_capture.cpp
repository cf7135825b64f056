/*
 * Turns key codes into the two texts a configuration row shows, and handles a key typed into a
 * row. keyCharacterText() names a code, and keyRowFor() pairs a stored entry with that name when
 * the entry parses. captureKey() builds the row for a typed code and picks the row to focus next.
 */
#include "player/shell/key_capture.h"

#include "common/list_number.h"
#include "player/shell/key_slots.h"

namespace orvo {

QString keyCharacterText(int code) {
    // The named keys are checked first, so codes 8, 9, 13 and 27 show their names rather than a
    // caret form.
    switch (code) {
        case 8:
            return QStringLiteral("BS");
        case 9:
            return QStringLiteral("Tab");
        case 13:
            return QStringLiteral("Enter");
        case 27:
            return QStringLiteral("Esc");
        case 32:
            return QStringLiteral("Space");
        case 127:
            return QStringLiteral("Del");
        default:
            break;
    }
    if (code >= 0 && code < 32) {
        // Example: code 1 gives '@' + 1, shown as ^A, and code 0 gives ^@.
        return u'^' + QChar(u'@' + code);
    }
    // Lone surrogate values and codes past U+10FFFF are not Unicode characters, so they give an
    // empty text.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < 0 || code > 0x10FFFF || surrogate) {
        return {};
    }
    const char32_t character = static_cast<char32_t>(code);
    return QString::fromUcs4(&character, 1);
}

KeyRow keyRowFor(const QString& entry) {
    const std::optional<int> code = parseListNumber(entry);
    return {entry, code ? keyCharacterText(*code) : QString()};
}

KeyCapture captureKey(int slot, int code) {
    KeyCapture capture{{QString::number(code), keyCharacterText(code)}, std::nullopt};
    // Only slots 0 to 22 get a next slot. Slot 23, and any slot outside the table, leaves nextSlot
    // empty.
    if (slot >= 0 && slot + 1 < kKeySlotCount) {
        capture.nextSlot = slot + 1;
    }
    return capture;
}

}  // namespace orvo
