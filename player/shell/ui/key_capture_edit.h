#pragma once

#include <QLineEdit>

namespace orvo {

// A key row's code box: every key that types a character is taken as the row's new key and
// never reaches the text, the focus chain or the dialog, so Enter, Escape and Tab are captured
// like any other key. Keys that type nothing (arrows, function keys) are left to the box.
class KeyCaptureEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit KeyCaptureEdit(QWidget* parent = nullptr);

signals:
    // The code of the typed character (Enter 13, Escape 27).
    void keyTyped(int code);

protected:
    bool event(QEvent* event) override;
};

}  // namespace orvo
