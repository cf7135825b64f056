#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace orvo {

// The standard dialogs the configuration dialog opens, replaceable so that tests can answer
// them. Every chooser returns nullopt when the user cancels.
struct ConfigDialogPrompts {
    // A message box with only an OK button.
    std::function<void(QWidget* parent, const QString& text)> message;
    // The colour dialog ("Select Color"), starting at `current`.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& current)> colour;
    // The folder browser ("Select the Directory..."), starting at `current` when it exists.
    std::function<std::optional<QString>(QWidget* parent, const QString& current)> folder;
    // The save dialog for a list file ("ADD OVL FILE"): .ovl filter and default suffix.
    std::function<std::optional<QString>(QWidget* parent, const QString& current)> listFile;
};

// The real dialogs of the desktop.
ConfigDialogPrompts standardConfigDialogPrompts();

}  // namespace orvo
