/*
 * Lays out one row per key slot in a two-column grid and passes each typed key to captureKey,
 * which returns the row's new code text and character and, optionally, the slot to focus next.
 * fill loads the rows from KeyBindings and codeTexts reads the code boxes back in slot order.
 * Slots 0 to 12 go in rows 0 to 12 of columns 0 to 2; slots 13 onward start again at row 0 in
 * columns 4 to 6, with column 3 as a gap.
 */
#include "player/shell/ui/key_rows_frame.h"

#include "player/shell/key_bindings.h"
#include "player/shell/key_capture.h"
#include "player/shell/ui/key_capture_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orvo {

namespace {

// Slot 13 is the first in the right column: slot 15 lands in row 2, column 4.
constexpr int kLeftColumnSlots = 13;

// The width a line edit needs to show `sample` whole, in the current style and font.
int editWidthFor(QLineEdit* edit, const QString& sample) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QFontMetrics metrics = edit->fontMetrics();
    const QMargins margins = edit->textMargins();
    const QSize text(metrics.horizontalAdvance(sample) + margins.left() + margins.right() + 6,
                     metrics.height());
    // sizeFromContents adds the style's frame and padding to the text size, so the width fits the
    // current style.
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width();
}

}  // namespace

KeyRowsFrame::KeyRowsFrame(QWidget* parent) : QGroupBox(QStringLiteral("キー設定"), parent) {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        const bool left = slot < kLeftColumnSlots;
        const int row = left ? slot : slot - kLeftColumnSlots;
        const int column = left ? 0 : 4;

        auto* label = new QLabel(keySlots()[slot].caption.toString(), this);
        label->setObjectName(QStringLiteral("KeyLabel%1").arg(slot));
        auto* code = new KeyCaptureEdit(this);
        code->setObjectName(QStringLiteral("KeyText%1").arg(slot));
        // Sized to show four digits of code.
        code->setFixedWidth(editWidthFor(code, QStringLiteral("0000")));
        auto* character = new QLineEdit(this);
        character->setObjectName(QStringLiteral("KeyNow%1").arg(slot));
        // Disabled because the character is only set from captured keys.
        character->setEnabled(false);
        character->setFixedWidth(editWidthFor(character, QStringLiteral("Space")));
        // The buddy lets the label's mnemonic move focus to the code box.
        label->setBuddy(code);

        grid->addWidget(label, row, column);
        grid->addWidget(code, row, column + 1);
        grid->addWidget(character, row, column + 2);
        codes_[slot] = code;
        characters_[slot] = character;
        connect(code, &KeyCaptureEdit::keyTyped, this,
                [this, slot](int typed) { capture(slot, typed); });
    }
    // A gap between the two columns.
    grid->setColumnMinimumWidth(3, fontMetrics().averageCharWidth() * 2);
    // The stretch sits below the last left-column row, so the rows stay packed at the top.
    grid->setRowStretch(kLeftColumnSlots, 1);
}

void KeyRowsFrame::fill(const KeyBindings& keys) {
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        const KeyRow row = keys.row(slot);
        codes_[slot]->setText(row.codeText);
        characters_[slot]->setText(row.character);
    }
    // An empty last row makes every row, not just the last, take its default key.
    if (codes_.back()->text().isEmpty()) {
        fill(KeyBindings::defaults());
    }
}

std::array<QString, kKeySlotCount> KeyRowsFrame::codeTexts() const {
    std::array<QString, kKeySlotCount> texts;
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        texts[slot] = codes_[slot]->text();
    }
    return texts;
}

QLineEdit* KeyRowsFrame::codeBox(int slot) const {
    // Out-of-range slots give nullptr instead of indexing past the array.
    return slot >= 0 && slot < kKeySlotCount ? codes_[slot] : nullptr;
}

void KeyRowsFrame::capture(int slot, int code) {
    const KeyCapture captured = captureKey(slot, code);
    codes_[slot]->setText(captured.row.codeText);
    characters_[slot]->setText(captured.row.character);
    if (captured.nextSlot) {
        // TabFocusReason makes the move behave like tabbing to the next box.
        codes_[*captured.nextSlot]->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace orvo
