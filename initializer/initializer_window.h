#pragma once

#include <QWidget>

namespace orvo {

// The window of dudu_zezu ("Orvo Player Kalo Initalizer 0.1"): a warning label and three
// buttons, `Command1` "設定ファイル初期化" (reset the player's settings, "ERROR!" at the first
// file that cannot be deleted), `Command2` "起動して終了" (start the player and end) and
// `Command3` "終了". The focus starts on `Command1`; Tab walks the buttons in that order.
class InitializerWindow : public QWidget {
    Q_OBJECT

public:
    // `programFolder` holds the player's files; `playerFolder` holds the orvo_p executable.
    InitializerWindow(QString programFolder, QString playerFolder, QWidget* parent = nullptr);

private:
    void reset();
    void startPlayerAndEnd();

    QString programFolder_;
    QString playerFolder_;
};

}  // namespace orvo
