/*
 * Builds the desktop versions of the four prompts as lambdas and returns them in one
 * ConfigDialogPrompts value. Each chooser turns the dialog's cancel result into nullopt, so
 * callers only test for a value.
 */
#include "player/shell/ui/config_dialog_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace orvo {

ConfigDialogPrompts standardConfigDialogPrompts() {
    ConfigDialogPrompts prompts;
    prompts.message = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvo Player Kalo"), text,
                        QMessageBox::Ok, parent);
        box.exec();
    };
    prompts.colour = [](QWidget* parent, const QColor& current) -> std::optional<QColor> {
        const QColor chosen =
            QColorDialog::getColor(current, parent, QStringLiteral("Select Color"));
        // QColorDialog::getColor returns an invalid colour when the user cancels, so validity
        // decides between a value and nullopt.
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };
    prompts.folder = [](QWidget* parent, const QString& current) -> std::optional<QString> {
        const QString chosen = QFileDialog::getExistingDirectory(
            parent, QStringLiteral("Select the Directory..."), current, QFileDialog::ShowDirsOnly);
        // getExistingDirectory returns an empty string on cancel, so an empty result means no
        // choice.
        return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
    };
    prompts.listFile = [](QWidget* parent, const QString& current) -> std::optional<QString> {
        QFileDialog dialog(parent, QStringLiteral("ADD OVL FILE"), current,
                           QStringLiteral("OVLファイル(*.ovl)"));
        // AcceptSave with AnyFile lets the user name a file that does not exist yet, and the
        // default suffix adds ".ovl" when the typed name has none.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("ovl"));
        // A rejected dialog and an empty selection both count as cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    };
    return prompts;
}

}  // namespace orvo
