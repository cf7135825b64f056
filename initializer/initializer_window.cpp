/*
 * Builds the initializer's small window and wires its three buttons. Reset deletes the player's
 * settings files from the program folder through resetPlayerSettings and shows a message box when
 * one of them stays. Start launches the player from the player folder and then closes the window.
 * End only closes it. Both folders are fixed at construction and shared by the two actions.
 */
#include "initializer/initializer_window.h"

#include "initializer/settings_reset.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvo {

namespace {

const QString kCaption = QStringLiteral("Orvo Player Kalo Initalizer 0.1");

}  // namespace

InitializerWindow::InitializerWindow(QString programFolder, QString playerFolder, QWidget* parent)
    : QWidget(parent),
      programFolder_(std::move(programFolder)),
      playerFolder_(std::move(playerFolder)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setMinimumWidth(380);

    auto* warning =
        new QLabel(QStringLiteral("注意！プレーヤを起動したまま初期化しないでください"), this);
    warning->setObjectName(QStringLiteral("Label1"));
    warning->setWordWrap(true);
    auto* reset = new QPushButton(QStringLiteral("設定ファイル初期化"), this);
    reset->setObjectName(QStringLiteral("Command1"));
    auto* start = new QPushButton(QStringLiteral("起動して終了"), this);
    start->setObjectName(QStringLiteral("Command2"));
    auto* end = new QPushButton(QStringLiteral("終了"), this);
    end->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* button : {reset, start, end}) {
        button->setAutoDefault(true);  // Enter presses the focused button, as Space does
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addWidget(reset);
    layout->addWidget(start);
    layout->addWidget(end);

    // Tab walks reset, start, end. The focus starts on reset, so the first Space or Enter press
    // runs the reset.
    setTabOrder(reset, start);
    setTabOrder(start, end);
    reset->setFocus(Qt::OtherFocusReason);

    connect(reset, &QPushButton::clicked, this, &InitializerWindow::reset);
    connect(start, &QPushButton::clicked, this, &InitializerWindow::startPlayerAndEnd);
    connect(end, &QPushButton::clicked, this, &QWidget::close);
}

void InitializerWindow::reset() {
    // Only the ok flag is read here. When it is false, the files before the one that stayed are
    // already deleted by the time the message appears.
    if (!resetPlayerSettings(programFolder_).ok) {
        QMessageBox::warning(this, kCaption, QStringLiteral("ERROR!"), QMessageBox::Ok);
    }
}

void InitializerWindow::startPlayerAndEnd() {
    startPlayer(playerFolder_, programFolder_);  // a failed start ends this program all the same
    close();
}

}  // namespace orvo
