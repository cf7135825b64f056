#pragma once

#include "player/library/handoff_file.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace orvo {

class PlayerSession;

// The running player's side of the hand-off: a second start writes its command line to
// file.ini and ends; this takes the line, leaves the file holding one empty line, and applies
// it to the session. It watches the file and reacts to a change at once; where the file cannot
// be watched it checks every 500 ms instead.
class HandoffReceiver : public QObject {
    Q_OBJECT

public:
    HandoffReceiver(PlayerSession& session, QObject* parent = nullptr);
    void start();
    // Reads file.ini, applies a non-empty line and resets the file.
    void check();

private:
    void watch();

    PlayerSession& session_;
    HandoffFile file_;
    QTimer poll_;   // Timer4
    QTimer retry_;  // the lock was busy
    QFileSystemWatcher watcher_;
    bool probe_ = false;
};

}  // namespace orvo
