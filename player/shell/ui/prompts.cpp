/*
 * Implements the three prompts with QMessageBox, centred on parent_, and turns the pressed button
 * into the returned bool.
 */
#include "player/shell/ui/prompts.h"

#include <QMessageBox>

namespace orvo {

bool Prompts::question(const QString& title, const QString& text) {
    // Cancel is the default button, so pressing Enter declines.
    return QMessageBox::warning(parent_, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Ok;
}

bool Prompts::confirm(const QString& title, const QString& text) {
    // Here OK is the default button, so pressing Enter accepts.
    return QMessageBox::information(parent_, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Ok) == QMessageBox::Ok;
}

void Prompts::notice(const QString& title, const QString& text) {
    QMessageBox::information(parent_, title, text, QMessageBox::Ok);
}

}  // namespace orvo
