/*
 * Builds the player's objects in dependency order and wires them together. The prompts and the
 * engine come first, then the session that borrows the engine, then the main window that the other
 * windows, dialogs and the tray attach to. start() restores the saved state or runs the first-run
 * configuration, shows the windows, and only then starts the hand-off receiver and desktop media
 * control. Every way out ends in closeAndFinish(), which hides the windows, ends the clip and
 * emits finished; quitSaving() saves first. Tray state is kept in inTray_, which is cleared by
 * restoreFromTray() and by the event filter whenever the main window is shown again.
 */
#include "player/app/player_app.h"

#include "player/app/handoff_receiver.h"
#include "player/app/player_session.h"
#include "player/maintenance/list_file_add.h"
#include "player/maintenance/outside_tools.h"
#include "player/playback/gst/gst_media_engine.h"
#include "player/playback/ui/playback_window.h"
#include "player/playback/ui/track_number_dialog.h"
#include "player/shell/file_associations.h"
#include "player/shell/mpris/mpris_service.h"
#include "player/shell/ui/about_box.h"
#include "player/shell/ui/app_icon.h"
#include "player/shell/ui/config_dialog.h"
#include "player/shell/ui/list_window.h"
#include "player/shell/ui/main_window.h"
#include "player/shell/ui/prompts.h"
#include "player/shell/ui/skin_view.h"
#include "player/shell/version_check.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include <malloc.h>

#include <cstdio>

namespace orvo {

PlayerApp::PlayerApp(const QString& programFolder, StartupDecision decision, QString commandLine)
    : decision_(std::move(decision)),
      commandLine_(std::move(commandLine)),
      prompts_(std::make_unique<Prompts>()),
      engine_(std::make_unique<GstMediaEngine>()) {
    // The lyric display shows pictures in the main window's lyric area, which exists only once
    // the window does; until then there is nothing to show them on.
    auto loadPicture = [this](const QString& path) {
        return main_ ? main_->findChild<SkinView*>()->loadPicture(path) : true;
    };
    auto confirm = [this](const QString& title) {
        return prompts_->question(title, QStringLiteral("Are you sure?"));
    };
    // The session must exist before the main window, which takes *session_. The lambdas capture
    // this, so main_ and prompts_ are read when they are called, not when they are created.
    session_ = std::make_unique<PlayerSession>(programFolder, *engine_, loadPicture, confirm);
    main_ = std::make_unique<MainWindow>(*session_, *prompts_);
    // Prompts opened from here on use the main window as their parent.
    prompts_->setParentWidget(main_.get());
    playback_ = std::make_unique<PlaybackWindow>(*main_, *engine_, [this] {
        main_->activateWindow();
        main_->focusKeyboardBox();
    });
    // The track-number dialog and the list window work on the session's own track list, not on a
    // copy.
    trackNumber_ = std::make_unique<TrackNumberDialog>(session_->tracks, *main_);
    list_ = std::make_unique<ListWindow>(session_->tracks, session_->settings, main_.get());
    tools_ = std::make_unique<OutsideTools>(
        [this](const QString& message) { prompts_->notice(QString(), message); });
    // processEvents() runs pending events during a folder scan, so the windows keep repainting
    // while the scan blocks this thread.
    tools_->setScanProgress([](const QString&) { QCoreApplication::processEvents(); });
    handoff_ = std::make_unique<HandoffReceiver>(*session_);
    // Desktop media control (media keys, playerctl) through the same commands as the window.
    mpris_ = std::make_unique<MprisService>(
        *session_, [this] { restoreFromTray(); }, [this] { main_->close(); });
    versionCheck_ = std::make_unique<VersionCheck>(programFolder);
    // Must run last: the connections use every member above, mpris_ and versionCheck_ among them.
    connectWindows();
}

PlayerApp::~PlayerApp() {
    // config_ is a QPointer, so it is null once a closed dialog has deleted itself
    // (WA_DeleteOnClose). Only a dialog that is still open is deleted here, before the session
    // members it was built on are destroyed.
    if (config_) {
        delete config_.data();
    }
}

void PlayerApp::connectWindows() {
    MainWindow* main = main_.get();
    tray_.setIcon(appIcon());
    tray_.setToolTip(QStringLiteral("Orvo Player Kalo"));
    connect(&tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger) {
                    restoreFromTray();
                } else if (why == QSystemTrayIcon::Context) {
                    main_->activateWindow();
                    main_->action(QStringLiteral("MnuReturn"))->setEnabled(true);
                    main_->menu(QStringLiteral("Mnucmd"))->popup(QCursor::pos());
                }
            });
    main->setCommandHandler(QStringLiteral("Mnutask"), [this] { toTray(); });
    connectListCommands();
    main->setCommandHandler(QStringLiteral("MnuReturn"), [this] { restoreFromTray(); });
    // The filter lets eventFilter() see the main window's Show event and leave the tray however
    // the window came back.
    main->installEventFilter(this);
    PlaybackWindow* playback = playback_.get();
    connect(engine_.get(), &GstMediaEngine::frameReady, playback, &PlaybackWindow::showFrame);
    connect(main, &MainWindow::displaySizeChosen, this, [this, playback](int size) {
        // The engine takes the new size before the playback window lays itself out around it.
        engine_->setDisplaySize(size);
        playback->relayout();
    });
    connect(main, &MainWindow::alwaysOnTopChanged, playback, &PlaybackWindow::setAlwaysOnTop);
    connect(main, &MainWindow::trackNumberRequested, this,
            [this] { trackNumber_->present(main_->alwaysOnTop()); });
    connect(main, &MainWindow::configRequested, this, &PlayerApp::openConfiguration);
    connect(main, &MainWindow::aboutRequested, this, [this] { showAboutBox(*prompts_); });
    main->setCommandHandler(QStringLiteral("Mnucheck"), [this] { versionCheck_->start(); });
    connect(versionCheck_.get(), &VersionCheck::runningChanged, main, [main](bool running) {
        // The answer can take up to a minute; the window stays usable and says it is checking.
        if (running) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
        main->statusBar()->showMessage(running ? QStringLiteral("Checking for a new version...")
                                               : QString());
        main->action(QStringLiteral("Mnucheck"))->setEnabled(!running);
    });
    connect(versionCheck_.get(), &VersionCheck::finished, this,
            [this](VersionCheckResult result) { showVersionCheckAnswer(*prompts_, result); });
    // The volume bar is found by object name. volumeApplied sets the bar, and the resulting
    // valueChanged refreshes the published properties. setValue emits only when the value differs,
    // so the loop stops there.
    auto* volume = main->findChild<QScrollBar*>(QStringLiteral("VolumeScr"));
    connect(volume, &QScrollBar::valueChanged, mpris_.get(), &MprisService::refreshProperties);
    connect(mpris_.get(), &MprisService::volumeApplied, volume, &QScrollBar::setValue);
    // closeAndFinish() saves nothing itself; saving on this path is left to the main window's
    // shut-down.
    connect(main, &MainWindow::quitRequested, this, &PlayerApp::closeAndFinish);
}

void PlayerApp::connectListCommands() {
    MainWindow* main = main_.get();
    // The current path is read each time a command runs, so the commands follow later track
    // changes.
    const auto currentTrack = [this] { return session_->tracks.currentPath(); };
    main->setCommandHandler(QStringLiteral("MnuLW"),
                            [this, main] { list_->openByCommand(main->alwaysOnTop()); });
    main->setCommandHandler(QStringLiteral("Mnuopendir"),
                            [this, currentTrack] { tools_->openFolder(currentTrack()); });
    main->setCommandHandler(QStringLiteral("Mnuopentext"),
                            [this, currentTrack] { tools_->openText(currentTrack()); });
    main->setCommandHandler(QStringLiteral("Mnuopenolr"),
                            [this, currentTrack] { tools_->openLyricFile(currentTrack()); });
    const auto report = [this](const QString& title, const ListAddResult& result) {
        // A failure that carries no error text is not reported.
        if (!result.ok && !result.error.isEmpty()) {
            prompts_->notice(title, result.error);
        }
    };
    main->setCommandHandler(QStringLiteral("Mnuaddovl"), [this, report] {
        report(QStringLiteral("ADD 2 OVL"),
               addCurrentTrackToListFile(session_->tracks, session_->settings.AddovlFOLD));
    });
    main->setCommandHandler(QStringLiteral("Mnuaddcdovl"), [this, report] {
        report(QStringLiteral("ADD CD 2 OVL"),
               addCurrentCdToListFile(session_->tracks, session_->settings.AddovlFOLD));
    });
    // The list window's "Menu" button pops up every menu at once.
    wholeMenu_ = std::make_unique<QMenu>(QStringLiteral("MENU"));
    wholeMenu_->setObjectName(QStringLiteral("MnuMENU"));
    // The five menus are the main window's own QMenu objects, added as submenus, so their enabled
    // states are shared with the main window.
    for (const char* name : {"Mnuoption", "Mnufile", "Mnudir", "Mnupro", "Mnucmd"}) {
        wholeMenu_->addMenu(main->menu(QString::fromLatin1(name)));
    }
    list_->setPopupMenu(wholeMenu_.get());
    connect(list_.get(), &ListWindow::menuAboutToPopUp, this,
            [main] { main->action(QStringLiteral("MnuReturn"))->setEnabled(false); });
    connect(main, &MainWindow::alwaysOnTopChanged, list_.get(), &ListWindow::setAlwaysOnTop);
}

void PlayerApp::toTray() {
    // Without a tray host, hiding the windows would leave no way back, so they are only minimized.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a tray host the icon would be the only way back: minimize instead.
        if (!trayMissingExplained_) {
            // The notice is shown once per run; later calls just minimize.
            trayMissingExplained_ = true;
            prompts_->notice(QStringLiteral("to Task Tray"),
                             QStringLiteral("タスクトレイが見つからないため、最小化します。\n"
                                            "No system tray was found; the windows are minimized "
                                            "instead."));
        }
        main_->showMinimized();
        if (playback_->isCompact()) {
            playback_->hide();
        }
        return;
    }
    // inTray_ is set before the main window hides, so a later Show event tells the event filter to
    // undo the tray state.
    inTray_ = true;
    tray_.show();
    main_->hide();
    list_->hide();
    // A movie keeps playing in its own window; only the docked strip goes with the main window.
    if (playback_->isCompact()) {
        playback_->hide();
    }
}

void PlayerApp::restoreFromTray() {
    inTray_ = false;
    tray_.hide();
    // showNormal() undoes both hide() and showMinimized(), so the same restore works with or
    // without a tray.
    main_->showNormal();
    main_->raise();
    showCompanionsAndFocus();
}

void PlayerApp::showCompanionsAndFocus() {
    playback_->show();
    playback_->relayout();
    list_->showIfWanted(main_->alwaysOnTop());
    // Focus is taken last, so the main window keeps the keyboard after its companions have been
    // shown.
    main_->activateWindow();
    main_->focusKeyboardBox();
}

void PlayerApp::closeAndFinish() {
    if (config_) {
        config_->hide();
    }
    tray_.hide();
    main_->hide();
    // allowClose() is called before close(), in that order.
    playback_->allowClose();
    playback_->close();
    // Opening an empty path ends the clip that is playing.
    engine_->open(QString());
    // main.cpp connects finished to QApplication::exit(0).
    emit finished();
}

bool PlayerApp::eventFilter(QObject* watched, QEvent* event) {
    // The main window shown again by any path (a cancelled quit among them) leaves the tray.
    if (watched == main_.get() && event->type() == QEvent::Show && inTray_) {
        inTray_ = false;
        tray_.hide();
        playback_->show();
    }
    return QObject::eventFilter(watched, event);
}

void PlayerApp::start() {
    // restore() returns false when any saved piece is missing or invalid. The defaults are applied
    // and the modal first-run dialog runs before anything is shown.
    if (!session_->restore(decision_, commandLine_)) {
        session_->applyFirstRunDefaults();
        runFirstRunConfiguration();
    }
    session_->finishStartup();
    main_->applySettingsView();
    main_->show();
    // Always-on-top is set again after show(), once the window exists on screen.
    if (main_->alwaysOnTop()) {
        main_->setAlwaysOnTop(true);
    }
    showCompanionsAndFocus();
    // The hand-off is checked only after the windows are up. A line left by a second start, such
    // as a file kept for adding by loadLibrary's kFile branch, is applied here.
    handoff_->start();
    mpris_->registerOnSessionBus();  // without a session bus the player simply runs without it
    // Reading a large library goes through several whole-file copies (bytes, text, lines) that
    // are freed by now; hand that memory back instead of keeping it for the whole session.
    ::malloc_trim(0);
}

int PlayerApp::trackCount() const {
    return session_->tracks.count();
}

void PlayerApp::quitSaving() {
    // A failed save is printed to stderr and does not stop the shut-down.
    const SaveReport report = session_->save();
    for (const QString& failure : report.failures) {
        std::fprintf(stderr, "orvo_p: not saved: %s\n", qPrintable(failure));
    }
    closeAndFinish();
}

void PlayerApp::connectAssociationButtons(ConfigDialog& dialog) {
    for (int i = 0; i < kAssociationCount; ++i) {
        // Buttons are named Kanren0 to Kanren(kAssociationCount-1). A missing button is skipped,
        // and each one captures its own index i.
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("Kanren%1").arg(i));
        if (!button) {
            continue;
        }
        button->setEnabled(true);
        connect(button, &QPushButton::clicked, this, [this, i] {
            FileAssociations associations(QCoreApplication::applicationFilePath());
            if (!associations.associate(i)) {
                prompts_->notice(QStringLiteral("関連付け"),
                                 QStringLiteral("関連付けを書き込めませんでした。"));
            }
        });
    }
}

void PlayerApp::runFirstRunConfiguration() {
    ConfigDialog dialog(session_->settings, session_->keys, session_->tracks, session_->program,
                        ConfigDialogMode::FirstRun);
    connectAssociationButtons(dialog);
    connect(&dialog, &ConfigDialog::applied, session_.get(), &PlayerSession::applySettings);
    // exec() blocks start() until the first-run dialog closes; each apply in it updates the
    // session straight away.
    dialog.exec();
}

void PlayerApp::openConfiguration() {
    // Only one configuration dialog exists at a time. An open one is brought to the front with its
    // key rows refreshed instead of building a second one.
    if (config_) {
        config_->refreshKeyRows();
        config_->show();
        config_->raise();
        config_->activateWindow();
        return;
    }
    config_ = new ConfigDialog(session_->settings, session_->keys, session_->tracks,
                               session_->program, ConfigDialogMode::Menu, main_.get());
    config_->setAttribute(Qt::WA_DeleteOnClose);
    connectAssociationButtons(*config_);
    config_->setAlwaysOnTop(main_->alwaysOnTop());
    connect(config_, &ConfigDialog::applied, session_.get(), &PlayerSession::applySettings);
    config_->show();
}

}  // namespace orvo
