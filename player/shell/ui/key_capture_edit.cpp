#include "player/shell/ui/key_capture_edit.h"

#include <QKeyEvent>

namespace orvo {

KeyCaptureEdit::KeyCaptureEdit(QWidget* parent) : QLineEdit(parent) {
    // The text is only ever set from captured keys: no typing, pasting or input method.
    setReadOnly(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

bool KeyCaptureEdit::event(QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (press || event->type() == QEvent::ShortcutOverride) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty()) {
            // Accepting the shortcut override keeps shortcuts and mnemonics from taking the key.
            event->accept();
            if (press) {
                emit keyTyped(static_cast<int>(text.toUcs4().value(0, text.at(0).unicode())));
            }
            return true;
        }
    }
    return QLineEdit::event(event);
}

}  // namespace orvo
