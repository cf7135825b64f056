#pragma once

// Answers the modal dialogs of widget tests as they open.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace orvo::test {

// While it exists, answers every modal dialog as soon as it is shown: a message box with OK
// when `accept` is set or OK is its only button, else with Cancel; any other dialog (file and
// colour choosers, the program's own dialogs) is closed as cancelled. Remembers the text of
// every message box.
class ModalAnswerer {
public:
    ModalAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    bool accept = false;
    QStringList texts;
    int dialogs = 0;  // every dialog answered, message boxes included

private:
    void answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        ++dialogs;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            texts << box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (ok && (accept || box->standardButtons() == QMessageBox::Ok)) {
                ok->click();
                return;
            }
        }
        dialog->reject();
    }

    QTimer timer_;
};

}  // namespace orvo::test
