#pragma once

#include "player/shell/key_slots.h"

#include <QGroupBox>

#include <array>

class QLineEdit;

namespace orvo {

class KeyBindings;
class KeyCaptureEdit;

// The "キー設定" frame: one row per key slot, `KeyLabel`i (the slot's caption), `KeyText`i (the
// code, set by typing the key) and `KeyNow`i (the character, display only). Slots 0 to 12
// stand in the left column, 13 to 23 in the right one.
class KeyRowsFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit KeyRowsFrame(QWidget* parent = nullptr);

    // Sets every row from the bindings. When the last row comes out empty, every row takes
    // its slot's default key instead.
    void fill(const KeyBindings& keys);
    // The code texts of the 24 rows, in slot order.
    std::array<QString, kKeySlotCount> codeTexts() const;
    QLineEdit* codeBox(int slot) const;

private:
    void capture(int slot, int code);

    std::array<KeyCaptureEdit*, kKeySlotCount> codes_{};
    std::array<QLineEdit*, kKeySlotCount> characters_{};
};

}  // namespace orvo
