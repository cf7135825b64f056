#pragma once

#include "player/library/startup_plan.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

namespace orvo {

class ConfigDialog;
class GstMediaEngine;
class HandoffReceiver;
class MainWindow;
class ListWindow;
class MprisService;
class OutsideTools;
class VersionCheck;
class PlaybackWindow;
class PlayerSession;
class Prompts;
class TrackNumberDialog;

// The composition root of the player: creates the engine, the session and the windows, and
// makes every connection between them. start() runs the start-up sequence; the player quits
// through the main window's shut-down.
class PlayerApp : public QObject {
    Q_OBJECT

public:
    PlayerApp(const QString& programFolder, StartupDecision decision, QString commandLine);
    ~PlayerApp() override;

    void start();
    // Saves everything without asking and quits (the session is ending).
    void quitSaving();
    MainWindow& mainWindow() { return *main_; }
    int trackCount() const;

signals:
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toTray();
    void restoreFromTray();
    // The playback and list windows shown beside the main window, which takes the keyboard.
    void showCompanionsAndFocus();
    // Closes every window and the clip and reports that the player has finished.
    void closeAndFinish();
    void runFirstRunConfiguration();
    void openConfiguration();
    void connectWindows();
    void connectListCommands();
    void connectAssociationButtons(ConfigDialog& dialog);

    StartupDecision decision_;
    QString commandLine_;
    std::unique_ptr<Prompts> prompts_;
    std::unique_ptr<GstMediaEngine> engine_;
    std::unique_ptr<PlayerSession> session_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<PlaybackWindow> playback_;
    std::unique_ptr<ListWindow> list_;
    std::unique_ptr<OutsideTools> tools_;
    std::unique_ptr<QMenu> wholeMenu_;  // MnuMENU: every menu, popped up from the list window
    std::unique_ptr<TrackNumberDialog> trackNumber_;
    std::unique_ptr<HandoffReceiver> handoff_;
    std::unique_ptr<MprisService> mpris_;
    std::unique_ptr<VersionCheck> versionCheck_;
    QPointer<ConfigDialog> config_;
    QSystemTrayIcon tray_;
    bool inTray_ = false;
    bool trayMissingExplained_ = false;
};

}  // namespace orvo
