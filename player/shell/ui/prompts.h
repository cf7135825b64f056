#pragma once

#include <QString>

class QWidget;

namespace orvo {

// The player's message boxes, behind one interface so that tests can answer them.
class Prompts {
public:
    virtual ~Prompts() = default;
    // OK / Cancel with a warning icon; true only for OK.
    virtual bool question(const QString& title, const QString& text);
    // OK / Cancel with an information icon (the unsaved-list question at exit).
    virtual bool confirm(const QString& title, const QString& text);
    // A notice with only an OK button.
    virtual void notice(const QString& title, const QString& text);

    // The window message boxes are centred on.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

protected:
    QWidget* parent_ = nullptr;
};

}  // namespace orvo
